// Not a test: copies a page of 250 and of 1,000 PowerBlocks in a chain of
// gotos, pastes them onto an empty page and moves every pasted block, and
// prints the time of each step.
#include "BenchmarkDoubles.h"

#include <ClipboardProgram.h>
#include <ListWalk.h>
#include <Page.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <Program.h>
#include <vok/VokApi.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kColumns = 25;
constexpr int32_t kColumnStep = 320;
constexpr int32_t kRowStep = 200;

double Milliseconds(const LARGE_INTEGER& from) {
  // Both readings are tick counts; the difference times 1e3 over the ticks per second gives
  // milliseconds. At 10,000,000 ticks per second, 25,000 ticks come out as 2.5.
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart - from.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

// One round for one block count. Building the source page stays outside the timed spans, so only
// the clipboard calls and the moves are measured.
void Run(BenchmarkServices& services, int count) {
  ClipboardProgram clipboard;
  auto program = std::make_unique<Program>("Benchmark.ed", Program::kForEditing);
  auto* page = new Page(program.get(), "Main", Page::kMainPage, Page::kProgramPage);
  program->AddPage(*page);
  PowerBlockIcon* icon = services.table->FindIconByType(vok::kBlockAnnouncement);
  std::vector<PowerBlock*> blocks;
  char name[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "Say%d", i + 1);
    int32_t refused = 0;
    // Blocks fill a grid row by row: i = 26 gives column 1 and row 1, so x = 320 and y = 200.
    // 1,000 blocks make 40 rows.
    auto* block = new PowerBlock(page, name, icon->GetInfo(), icon, (i % kColumns) * kColumnStep,
                                 (i / kColumns) * kRowStep, &refused);
    // Each block is on the page before the previous one is connected to it, so a chain of n blocks
    // holds n - 1 gotos.
    page->AddPowerBlock(*block);
    if (!blocks.empty())
      blocks.back()->ConnectOutput(block, "Done", false);
    blocks.push_back(block);
  }
  auto* target = new Page(program.get(), "Sub", Page::kSuperBlockPage, Page::kProgramPage);
  program->AddPage(*target);

  LARGE_INTEGER start = Now();
  clipboard.CopyBlocks(blocks, *page);
  const double copy = Milliseconds(start);
  start = Now();
  clipboard.SetPasteOrigin(0, 0);
  clipboard.Paste(*target, nullptr, ClipboardProgram::kPasteBlocks);
  const double paste = Milliseconds(start);
  // The list is copied into a vector before the next clock reading, which keeps the walk out of
  // the move time.
  const std::vector<PowerBlock*> pasted = ElementsOf<PowerBlock>(target->PowerBlocks());
  // The printed count can be held against the chain: 250 source blocks are joined by 249 gotos.
  int gotos = 0;
  for (PowerBlock* block : pasted)
    gotos += block->Gotos().getItemsInContainer();
  start = Now();
  for (PowerBlock* block : pasted)
    block->MoveTo(block->GetX() + 34, block->GetY() + 34);
  const double move = Milliseconds(start);
  std::printf("%5d blocks: copy %8.1f ms, paste %8.1f ms (%d blocks, %d gotos), move %8.1f ms\n", count, copy, paste,
              static_cast<int>(pasted.size()), gotos, move);
  program.reset();
}

} // namespace

int main() {
  PrintedBoxes boxes;
  JXSetMessageBoxAnswerer(&boxes);
  BenchmarkServices services;
  BenchmarkSettings settings;
  SetDiagramServices(&services);
  SetBlockSettingsRecords(&settings);
  for (int count : {250, 1000})
    Run(services, count);
  // The doubles are locals of main, so these registrations are cleared while the objects still
  // exist.
  SetDiagramServices(nullptr);
  SetBlockSettingsRecords(nullptr);
  return 0;
}
