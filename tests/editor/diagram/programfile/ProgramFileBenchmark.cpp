// Not a test: loads and saves a generated program of 10,000 PowerBlocks and
// 20,000 gotos (and a quarter of it, to show how the times scale) and prints
// the times next to those of reading and writing the same bytes raw.
#include "ProgramFile.h"
#include "ProgramFileServices.h"

#include <DiagramServices.h>
#include <MessageBoxSeam.h>
#include <PaletteIconTable.h>
#include <Program.h>
#include <vok/VokApi.h>

#include <windows.h>

#include <cstdio>
#include <new>
#include <memory>
#include <string>
#include <vector>

// Counts the editor's heap blocks, to print them per block.
static long long g_allocations = 0;
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size != 0 ? size : 1))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kBlocks = 10000;
constexpr int kGotosPerBlock = 2;
constexpr int kRuns = 3;

class Services : public DiagramServices, public ProgramFileServices {
public:
  Services() {
    IconGroupInfo** storage = CatalogueStorage(vok::kBlockListCurrent);
    vokGetPowerBlockList(storage, vok::kBlockListCurrent, 1, 1, 1, 1);
    m_table = std::make_unique<PaletteIconTable>(storage);
  }
  DiagramFrameServices* GetMainFrame() override { return nullptr; }
  bool IsOptionSet(uint32_t) override { return false; }
  int32_t GetGridStep() override { return kStandardGridStep; }
  PaletteIconTable* GetCurrentIconTable() override { return m_table.get(); }
  void UpdateCommandUI() override {}
  void SetBatchErrorFlag() override {}
  const char* GetServerReleaseText() override { return ""; }
  void ShowDialogHelp(const char*) override {}
  PaletteIconTable* GetObsoleteIconTable() override { return nullptr; }

private:
  std::unique_ptr<PaletteIconTable> m_table;
};

// Any box would wait for ever: it is counted and answered.
class CountingBoxes : public JXMessageBoxAnswerer {
public:
  int Answer(const JXMessageBoxRequest& request) override {
    std::fprintf(stderr, "box: %s\n", request.text);
    ++boxes;
    return IDOK;
  }
  int boxes = 0;
};

int32_t VOKAPI PrintLog(void*, const char* text) {
  std::fprintf(stderr, "log: %s\n", text);
  return 1;
}

// Call Transfer blocks on one page, each with gotos from "No Answer" and
// "Busy" to the next two blocks and one segment per goto. Ids interleave as
// in a program drawn by hand: each block is followed by its gotos.
std::string Generate(int blocks) {
  const int firstId = 3;
  const int idsPerBlock = 1 + kGotosPerBlock;
  const char* outputs[kGotosPerBlock] = {"No Answer", "Busy"};
  auto name = [](int i) { return "B" + std::to_string(i); };
  auto target = [blocks](int i, int k) { return (i + k + 1) % blocks; };
  auto blockId = [&](int i) { return firstId + idsPerBlock * i; };
  auto gotoId = [&](int i, int k) { return blockId(i) + 1 + k; };
  std::string text = "{FileHeader}\n[Kestrane Cadenzo Graphical Editor File,V9.01,]\n{EndofFileHeader}\n";
  text += "{ModelProgram}\nVersion\t1\nPage\tMain\t1\t0\t1\n";
  for (int i = 0; i < blocks; ++i) {
    text += "Block\t" + name(i) + "\t394\t\t0\n";
    for (int k = 0; k < kGotosPerBlock; ++k)
      text += std::string("Connection\t") + outputs[k] + "\t" + name(target(i, k)) + "\n";
  }
  text += "{EndofModelProgram}\n{Program}\n[1,0,0,0,,Bench,0,,,0,,0,0,0,0,0,0,0,0,0,0,,0,0,0,0,,,0,0,0,0,0,,,,,100,]\n";
  text += "{EndofProgram}\n{Pages}\n[2,Main,0,]\n{EndofPages}\n{PowerBlocks}\n";
  for (int i = 0; i < blocks; ++i)
    text += "[" + std::to_string(blockId(i)) + "," + name(i) + ",," + std::to_string(34 + 200 * (i % 50)) + "," +
            std::to_string(34 + 120 * (i / 50)) + ",0,7,0,0,0,2,394,,]\n";
  text += "{EndofPowerBlocks}\n{GotoBlocks}\n";
  for (int i = 0; i < blocks; ++i)
    for (int bit = 1; bit <= 3; ++bit)
      text += "[" + std::to_string(bit) + ",0," + std::to_string(blockId(i)) + ",]\n";
  text += "{EndofGotoBlocks}\n{Gotos}\n";
  for (int i = 0; i < blocks; ++i)
    for (int k = 0; k < kGotosPerBlock; ++k)
      text += "[" + std::to_string(gotoId(i, k)) + "," + std::to_string(k + 1) + ",0,0," + std::to_string(blockId(i)) +
              "," + std::to_string(blockId(target(i, k))) + ",]\n";
  text += "{EndofGotos}\n{Segments}\n";
  for (int i = 0; i < blocks; ++i)
    for (int k = 0; k < kGotosPerBlock; ++k)
      text += "[10,20,10,80," + std::to_string(gotoId(i, k)) + ",]\n";
  text += "{EndofSegments}\n{TextNotes}\n{EndOfTextNotes}\n" + std::to_string(gotoId(blocks - 1, kGotosPerBlock - 1)) +
          "\n";
  return text;
}

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <class F> double Best(F run) {
  double best = 1e300;
  for (int i = 0; i < kRuns; ++i) {
    const double start = Now();
    run();
    best = std::min(best, Now() - start);
  }
  return best;
}

std::string ReadRaw(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rt");
  std::string text;
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, got);
  std::fclose(file);
  return text;
}

void WriteRaw(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wt");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

bool Measure(const std::string& folder, int blocks) {
  const std::string source = folder + "bench-" + std::to_string(blocks) + ".ed";
  const std::string saved = folder + "bench-" + std::to_string(blocks) + "-saved.ed";
  WriteRaw(source, Generate(blocks));
  vokLineStream log{nullptr, nullptr, PrintLog};
  std::unique_ptr<Program> program;
  double load = 1e300;
  for (int i = 0; i < kRuns; ++i) {
    program.reset();
    const long long before = g_allocations;
    const double start = Now();
    program.reset(LoadProgramFile(source.c_str(), &log));
    load = std::min(load, Now() - start);
    if (i == 0)
      std::printf("load: %.1f heap blocks per block\n", double(g_allocations - before) / blocks);
  }
  if (!program)
    return false;
  const long long beforeSave = g_allocations;
  SaveProgramFile(saved.c_str(), *program, &log);
  std::printf("save: %.1f heap blocks per block\n", double(g_allocations - beforeSave) / blocks);
  const double save = Best([&] { SaveProgramFile(saved.c_str(), *program, &log); });
  std::string text;
  const double rawRead = Best([&] { text = ReadRaw(source); });
  const double rawWrite = Best([&] { WriteRaw(saved + ".raw", text); });
  std::printf("%6d blocks %6d gotos %9zu bytes: load %8.1f ms (raw read %6.1f ms, x%.0f), "
              "save %8.1f ms (raw write %6.1f ms, x%.0f); per block: load %.1f us, save %.1f us\n",
              blocks, blocks * kGotosPerBlock, text.size(), load, rawRead, load / rawRead, save, rawWrite,
              save / rawWrite, load * 1000.0 / blocks, save * 1000.0 / blocks);
  program.reset();
  DeleteFileA(source.c_str());
  DeleteFileA(saved.c_str());
  DeleteFileA((saved + ".raw").c_str());
  DeleteFileA((folder + "bench-" + std::to_string(blocks) + "-saved.BAK").c_str());
  return true;
}

} // namespace

int main() {
  Services services;
  SetDiagramServices(&services);
  SetProgramFileServices(&services);
  CountingBoxes boxes;
  JXSetMessageBoxAnswerer(&boxes);
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::printf("best of %d runs each\n", kRuns);
  for (int blocks : {kBlocks / 4, kBlocks}) {
    if (!Measure(temp, blocks)) {
      std::fprintf(stderr, "the generated program of %d blocks did not load\n", blocks);
      return 1;
    }
  }
  return boxes.boxes == 0 ? 0 : 1;
}
