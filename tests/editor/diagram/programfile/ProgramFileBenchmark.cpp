// Not a test: loads and saves a generated program of 10,000 PowerBlocks and
// 20,000 gotos (and a quarter of it, to show how the times scale) and prints
// the times next to those of reading and writing the same bytes raw.
#include "BenchmarkProgram.h"
#include "ProgramFile.h"
#include "ProgramFileServices.h"

#include <DiagramServices.h>
#include <MessageBoxSeam.h>
#include <PaletteIconTable.h>
#include <Program.h>
#include <vok/VokApi.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <memory>
#include <string>
#include <vector>

// Counts the editor's heap blocks, to print them per block.
static long long g_allocations = 0;
// Array new ends up here too, as its standard form calls this one. A size of 0 is raised to 1
// because malloc(0) may return null, which would be taken for a lack of memory and thrown as
// bad_alloc.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size != 0 ? size : 1))
    return p;
  throw std::bad_alloc();
}
// Memory from malloc must go back through free, so both forms are replaced together with new. They
// do not lower the counter: it tells how many blocks were ever asked for, not how many are live.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The large size; main also measures a quarter of it, 2,500 blocks, while the profile runs use
// this size alone.
constexpr int kBlocks = 10000;
// The load and the raw read, and the save and the raw write, take turns this
// many times, so that both meet the same load of the machine; the middle
// ratio of the pairs counts.
constexpr int kPairs = 9;

class Services : public DiagramServices, public ProgramFileServices {
public:
  // The block list is fetched into the catalogue's storage first, as the icon table is then built
  // from that same storage.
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
  // No window opens, so the run goes on, but the count makes main end with status 1.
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

// Milliseconds since an arbitrary start, so only differences mean anything. With a frequency of
// 10,000,000 a counter of 25,000,000 gives 2,500 ms. The counter becomes a double before it is
// multiplied, which rules out an integer overflow.
double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <class F> double TimeOf(F run) {
  const double start = Now();
  run();
  return Now() - start;
}

// FNV-1a of the bytes: a change of the saved form shows as another number.
uint64_t HashOf(const std::string& text) {
  // Each byte is mixed in by exclusive or before the multiplication, which wraps at 64 bits as the
  // hash intends. Reading the bytes as unsigned char keeps those above 127 from being
  // sign-extended. Empty text gives the starting value.
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text)
    hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// In text mode each \n becomes \r\n on disk, so the raw write also pays for that translation.
void WriteRaw(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wt");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

// Shared by both sizes: once one ratio is over the limit it stays false.
struct Verdict {
  bool atDiskSpeed = true;
};

// Returns false only when the program does not load; being too slow is recorded in verdict
// instead. The load and the save each run once outside the clock to count heap blocks, and then
// kPairs times in turn with their raw counterpart.
bool Measure(const std::string& folder, int blocks, Verdict& verdict) {
  const std::string source = folder + "bench-" + std::to_string(blocks) + ".ed";
  const std::string saved = folder + "bench-" + std::to_string(blocks) + "-saved.ed";
  WriteRaw(source, GenerateBenchmarkProgram(blocks));
  vokLineStream log{nullptr, nullptr, PrintLog};
  std::unique_ptr<Program> program;
  const long long beforeLoad = g_allocations;
  program.reset(LoadProgramFile(source.c_str(), &log));
  std::printf("load: %.1f heap blocks per block\n", double(g_allocations - beforeLoad) / blocks);
  if (!program)
    return false;
  std::string text;
  std::vector<double> loads, rawReads, loadRatios;
  for (int i = 0; i < kPairs && program; ++i) {
    // The old program is freed before the clock starts, so the time is that of loading alone.
    program.reset();
    loads.push_back(TimeOf([&] { program.reset(LoadProgramFile(source.c_str(), &log)); }));
    rawReads.push_back(TimeOf([&] { text = ReadRaw(source); }));
    // Each load is divided by the raw read right after it. If the machine slows both from 30 and
    // 10 ms to 60 and 20 ms, the ratio is still 3.
    loadRatios.push_back(loads.back() / rawReads.back());
  }
  if (!program)
    return false;
  const long long beforeSave = g_allocations;
  SaveProgramFile(saved.c_str(), *program, &log);
  std::printf("save: %.1f heap blocks per block\n", double(g_allocations - beforeSave) / blocks);
  // Read in binary, so that the size and the hash cover the bytes exactly as they lie on disk.
  const std::string savedBytes = ReadRaw(saved, "rb");
  std::vector<double> saves, rawWrites, saveRatios;
  for (int i = 0; i < kPairs; ++i) {
    saves.push_back(TimeOf([&] { SaveProgramFile(saved.c_str(), *program, &log); }));
    // The text written is that of the last raw read of the source, under a name of its own so that
    // the saved file is not overwritten.
    rawWrites.push_back(TimeOf([&] { WriteRaw(saved + ".raw", text); }));
    saveRatios.push_back(saves.back() / rawWrites.back());
  }
  // The middle ratio is not the ratio of the middle times. Loads of 10, 20 and 30 ms against reads
  // of 5, 4 and 10 ms have ratios 2, 5 and 3, so 3 in the middle, while the middle times give 20 /
  // 5 = 4.
  const double load = Median(loads), rawRead = Median(rawReads), loadRatio = Median(loadRatios);
  const double save = Median(saves), rawWrite = Median(rawWrites), saveRatio = Median(saveRatios);
  std::printf(
      "%6d blocks %6d gotos %9zu bytes: load %8.1f ms (raw read %6.1f ms, x%.1f to x%.1f in the %d pairs), "
      "save %8.1f ms (raw write %6.1f ms, x%.1f to x%.1f in the %d pairs); per block: load %.1f us, save %.1f "
      "us\n",
      blocks, blocks * kBenchmarkGotosPerBlock, text.size(), load, rawRead,
      *std::min_element(loadRatios.begin(), loadRatios.end()), *std::max_element(loadRatios.begin(), loadRatios.end()),
      kPairs, save, rawWrite, *std::min_element(saveRatios.begin(), saveRatios.end()),
      *std::max_element(saveRatios.begin(), saveRatios.end()), kPairs, load * 1000.0 / blocks, save * 1000.0 / blocks);
  const bool loadFast = loadRatio <= kDiskSpeedFactor;
  const bool saveFast = saveRatio <= kDiskSpeedFactor;
  std::printf("%6d blocks: load x%.2f %s, save x%.2f %s (within x%.0f of raw); saved bytes %zu, FNV-1a %016llx\n",
              blocks, loadRatio, loadFast ? "pass" : "FAIL", saveRatio, saveFast ? "pass" : "FAIL", kDiskSpeedFactor,
              savedBytes.size(), static_cast<unsigned long long>(HashOf(savedBytes)));
  verdict.atDiskSpeed = verdict.atDiskSpeed && loadFast && saveFast;
  program.reset();
  DeleteFileA(source.c_str());
  DeleteFileA(saved.c_str());
  DeleteFileA((saved + ".raw").c_str());
  // Saving over an existing file keeps the former one as a backup, with .BAK in place of .ed.
  DeleteFileA((folder + "bench-" + std::to_string(blocks) + "-saved.BAK").c_str());
  return true;
}

// For a profiler: only the loads or only the saves of the large program,
// many times over, so that the samples show nothing else.
int Profile(const std::string& folder, const std::string& step, int runs) {
  const std::string source = folder + "bench-profile.ed";
  const std::string saved = folder + "bench-profile-saved.ed";
  WriteRaw(source, GenerateBenchmarkProgram(kBlocks));
  vokLineStream log{nullptr, nullptr, PrintLog};
  // Loaded once for either step: the saves need a program to write, and a failure here skips the
  // loop and gives status 1.
  std::unique_ptr<Program> program(LoadProgramFile(source.c_str(), &log));
  for (int i = 0; program && i < runs; ++i) {
    // The new program is loaded before reset frees the old one, so both are in memory for a while.
    // Any step other than "load" runs the saves.
    if (step == "load")
      program.reset(LoadProgramFile(source.c_str(), &log));
    else
      SaveProgramFile(saved.c_str(), *program, &log);
  }
  // Noted before the reset below empties the pointer, since the exit status depends on it.
  const bool loaded = program != nullptr;
  program.reset();
  DeleteFileA(source.c_str());
  DeleteFileA(saved.c_str());
  DeleteFileA((folder + "bench-profile-saved.BAK").c_str());
  return loaded ? 0 : 1;
}

} // namespace

// programfile_benchmark [--profile load|save [runs]]
int main(int argc, char** argv) {
  // Registered by address, so it has to outlive every load and save; the programs are local to
  // Measure and Profile and are gone before it.
  Services services;
  SetDiagramServices(&services);
  SetProgramFileServices(&services);
  CountingBoxes boxes;
  JXSetMessageBoxAnswerer(&boxes);
  char temp[MAX_PATH] = {};
  // The path comes back with a backslash at its end, which is why file names are simply appended
  // to it.
  GetTempPathA(MAX_PATH, temp);
  // Without a number of runs 20 are made. A word that is no number counts as 0, which leaves just
  // the first load.
  if (argc >= 3 && std::string(argv[1]) == "--profile")
    return Profile(temp, argv[2], argc >= 4 ? std::atoi(argv[3]) : 20);
  std::printf("middle ratio of %d alternating pairs each\n", kPairs);
  Verdict verdict;
  for (int blocks : {kBlocks / 4, kBlocks}) {
    if (!Measure(temp, blocks, verdict)) {
      std::fprintf(stderr, "the generated program of %d blocks did not load\n", blocks);
      return 1;
    }
  }
  std::printf("%s\n", verdict.atDiskSpeed ? "load and save at disk speed" : "load or save slower than disk speed");
  // Slowness shows only in the printed line; the status here depends on whether a box came up.
  return boxes.boxes == 0 ? 0 : 1;
}
