// Not a test: runs the program diagnostics on generated programs of 1,000
// and 10,000 PowerBlocks and prints their times next to a plain graph walk
// (adjacency lists, one depth-first walk from "Begin", incoming counts) over
// the same blocks and gotos.
#include "BenchmarkDoubles.h"

#include <BlockSettings.h>
#include <DiagramServices.h>
#include <Goto.h>
#include <ListWalk.h>
#include <MessageBoxSeam.h>
#include <Page.h>
#include <PaletteIconTable.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <Program.h>
#include <UserAppChecker.h>
#include <vok/VokApi.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Timing starts at construction, so a Clock is declared directly before the step it measures.
// Reading it does not stop it. The tick difference times 1000 over the frequency gives
// milliseconds: 50,000 ticks at 10 MHz are 5 ms.
class Clock {
public:
  Clock() { QueryPerformanceCounter(&m_start); }
  double Milliseconds() const {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - m_start.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
  }

private:
  LARGE_INTEGER m_start;
};

// Decides only the word printed at the end of a measurement; the exit code does not depend on it.
constexpr double kGoalFactor = 3.0;

const char* const kMenuOutputs[] = {"1", "2", "3", "No Response", "Invalid Choice"};

// A main page of Begin and blocks-1 Menu and Announcement blocks: most gotos
// lead forward, about one in ten back, and some blocks get none.
std::unique_ptr<Program> Generate(BenchmarkServices& services, int blocks, int& gotoCount) {
  auto program = std::make_unique<Program>("Benchmark.ed", Program::kForEditing);
  auto* page = new Page(program.get(), "Main", Page::kMainPage, Page::kProgramPage);
  program->AddPage(*page);
  PowerBlockIcon* begin = services.table->FindIconByType(vok::kBlockBegin);
  PowerBlockIcon* menu = services.table->FindIconByType(vok::kBlockMenu);
  PowerBlockIcon* announcement = services.table->FindIconByType(vok::kBlockAnnouncement);
  std::vector<PowerBlock*> placed;
  for (int i = 0; i < blocks; ++i) {
    // Block 0 is Begin, every third one after it a menu and the rest announcements: 1,000 blocks
    // give 333 menus and 666 announcements.
    PowerBlockIcon* icon = i == 0 ? begin : (i % 3 == 0 ? menu : announcement);
    const std::string name = i == 0 ? std::string("Begin") : "Block" + std::to_string(i);
    int32_t refused = 0;
    // The blocks stand in rows of 40: number 85 is in column 5 of row 2, at 1500, 400.
    auto* block = new PowerBlock(page, name.c_str(), icon->GetInfo(), icon, (i % 40) * 300, (i / 40) * 200, &refused);
    // A null handle means the model did not accept the block. It is not on the page yet, so it is
    // deleted here, and the null result makes Measure skip this size.
    if (block->GetHandle() == nullptr) {
      std::fprintf(stderr, "the model refused %s\n", name.c_str());
      delete block;
      return nullptr;
    }
    page->AddPowerBlock(*block);
    placed.push_back(block);
  }
  // The fixed seed repeats the same draws in each run. Adding, removing or reordering a draw
  // changes all gotos after it, and the times no longer compare with earlier ones.
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> percent(0, 99), ahead(1, 50);
  gotoCount = 0;
  auto link = [&](int from, const char* output) {
    int to = percent(random) < 10 ? std::uniform_int_distribution<int>(1, from)(random) : from + ahead(random);
    // A forward goto reaches up to 50 blocks ahead, so near the end many fall past the last block
    // and are dropped. Three in a hundred of the others are dropped too.
    if (to >= blocks || percent(random) < 3)
      return;
    // Only gotos that ConnectOutput really made are counted, as the comparison adds 1 or 0.
    gotoCount += placed[static_cast<std::size_t>(from)]->ConnectOutput(placed[static_cast<std::size_t>(to)], output,
                                                                       false) != nullptr;
  };
  // A second pass, because a forward goto needs its target block to be placed already.
  for (int i = 0; i < blocks; ++i) {
    const int32_t type = placed[static_cast<std::size_t>(i)]->GetBlockType();
    if (type == vok::kBlockBegin)
      link(i, "Start");
    else if (type == vok::kBlockMenu)
      for (const char* output : kMenuOutputs)
        link(i, output);
    else
      link(i, "Done");
  }
  return program;
}

// The yardstick: names to numbers in a hash map, adjacency lists, one
// depth-first walk from Begin and the incoming count of every block.
void PlainWalk(Program& program, int& reached, int& withoutIncoming) {
  std::unordered_map<std::string, int> numbers;
  std::vector<std::vector<int>> next;
  auto number = [&](const char* name) {
    // The offered number is the current row count, and a row is added only for a new name, so
    // numbers and rows stay in step. Blocks of one name share a number.
    auto it = numbers.emplace(name, static_cast<int>(next.size()));
    if (it.second)
      next.emplace_back();
    return it.first->second;
  };
  ForEachOf<Page>(program.Pages(), [&](Page& page) {
    ForEachOf<PowerBlock>(page.PowerBlocks(), [&](PowerBlock& block) {
      const int v = number(block.GetName());
      ForEachOf<Goto>(block.Gotos(), [&](Goto& gotoLine) {
        if (gotoLine.GetTarget() != nullptr) {
          // The target is numbered before its row is used, because a new name grows the outer
          // vector and may move the rows.
          const int w = number(gotoLine.GetTarget()->GetName());
          next[static_cast<std::size_t>(v)].push_back(w);
        }
      });
    });
  });
  std::vector<int> incoming(next.size(), 0);
  for (const auto& row : next)
    for (int w : row)
      ++incoming[static_cast<std::size_t>(w)];
  std::vector<char> seen(next.size(), 0);
  // This throws when there is no Begin; Generate always places one as its first block.
  std::vector<int> open{numbers.at("Begin")};
  reached = 0;
  while (!open.empty()) {
    const int v = open.back();
    open.pop_back();
    // A block can be pushed several times before it is first taken off the stack, so the mark is
    // tested again here and each block counts once.
    if (seen[static_cast<std::size_t>(v)])
      continue;
    seen[static_cast<std::size_t>(v)] = 1;
    ++reached;
    for (int w : next[static_cast<std::size_t>(v)])
      if (!seen[static_cast<std::size_t>(w)])
        open.push_back(w);
  }
  // Begin gets no exemption here, so this figure can differ from the checker's unreachable count.
  withoutIncoming = 0;
  for (int count : incoming)
    withoutIncoming += count == 0;
}

// The checker is timed in its working order: construction, loop analysis, then the unreachable
// search with both texts. The plain walk then runs over the same program, and the time for
// generating it stays out of both sums.
void Measure(BenchmarkServices& services, int blocks) {
  int gotos = 0;
  Clock making;
  std::unique_ptr<Program> program = Generate(services, blocks, gotos);
  if (!program)
    return;
  const double made = making.Milliseconds();

  Clock building;
  CUserAppChecker checker(*program);
  const double built = building.Milliseconds();
  Clock loops;
  checker.RunLoopAnalysis();
  const double looped = loops.Milliseconds();
  Clock unreachable;
  checker.FindUnreachable();
  std::string text;
  checker.FormatLoops(text);
  checker.FormatUnreachable(text);
  const double found = unreachable.Milliseconds();

  Clock walking;
  int reached = 0, withoutIncoming = 0;
  PlainWalk(*program, reached, withoutIncoming);
  const double walked = walking.Milliseconds();

  std::size_t inLoops = 0;
  for (const auto& loop : checker.Loops())
    inLoops += loop.size();
  std::printf("%d blocks, %d gotos (generated in %.0f ms)\n", blocks, gotos, made);
  std::printf("  diagnostics: graph %.1f ms, loops %.1f ms, unreachable and texts %.1f ms, total %.1f ms\n", built,
              looped, found, built + looped + found);
  // Written out, the matrix would take one bit for each pair of nodes: 10,000 nodes need
  // 12,500,000 bytes, about 11.9 MB. The first factor is a double, so the product cannot overflow
  // an integer.
  std::printf("  %zu loops over %zu blocks, %zu unreachable blocks, matrix %.2f MB (%.1f MB written out)\n",
              checker.Loops().size(), inLoops, checker.Unreachable().size(),
              static_cast<double>(checker.MatrixBytes()) / (1024.0 * 1024.0),
              static_cast<double>(checker.NodeCount()) * checker.NodeCount() / 8.0 / (1024.0 * 1024.0));
  std::printf("  plain walk: %.1f ms, %d blocks reached from Begin, %d without incoming goto\n", walked, reached,
              withoutIncoming);
  const double total = built + looped + found;
  std::printf("  goal: the diagnostics at most %.0f times the plain walk: x%.2f: %s\n", kGoalFactor, total / walked,
              total <= kGoalFactor * walked ? "pass" : "FAIL");
}

} // namespace

// The answerer, services and settings are installed before the first program is built, and as
// locals of main they outlive both measurements.
int main() {
  PrintedBoxes boxes;
  JXSetMessageBoxAnswerer(&boxes);
  BenchmarkServices services;
  BenchmarkSettings settings;
  SetDiagramServices(&services);
  SetBlockSettingsRecords(&settings);
  for (int blocks : {1000, 10000})
    Measure(services, blocks);
  return 0;
}
