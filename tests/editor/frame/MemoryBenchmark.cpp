// Not a test: the peak working set of a started editor that opens the
// program-file benchmark's program (10,000 blocks and 20,000 gotos) in a page
// window, less that of the same editor before the program opened, per block,
// against its goal. The program file is written by a run of its own
// ("--write FILE"), so that making it adds nothing to either peak. Beside the
// figure it names what the growth is made of that lies outside the C heap:
// the modules the opening loaded, since their code and the libraries they
// bring in count in the working set too.
#include "FrameTestSupport.h"

#include <BenchmarkProgram.h>
#include <MessageBoxSeam.h>
#include <ProcessMemory.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kBlocks = 10000;
constexpr double kGoalBytesPerBlock = 2048;

class AnswerNo : public JXMessageBoxAnswerer {
public:
  int Answer(const JXMessageBoxRequest& request) override {
    return (request.style & MB_TYPEMASK) == MB_OK ? IDOK : IDNO;
  }
};

// Bytes in use in the C heap that the program's own code allocates from.
double HeapInUse() {
  const HANDLE heap = reinterpret_cast<HANDLE>(_get_heap_handle());
  double busy = 0;
  PROCESS_HEAP_ENTRY entry{};
  if (!HeapLock(heap))
    return 0;
  while (HeapWalk(heap, &entry))
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
      busy += entry.cbData;
  HeapUnlock(heap);
  return busy;
}

std::set<std::string> ModuleNames() {
  std::vector<HMODULE> modules(1024);
  DWORD needed = 0;
  std::set<std::string> names;
  if (!EnumProcessModules(GetCurrentProcess(), modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                          &needed))
    return names;
  modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
  for (HMODULE module : modules) {
    char name[MAX_PATH] = "";
    if (GetModuleBaseNameA(GetCurrentProcess(), module, name, MAX_PATH))
      names.insert(name);
  }
  return names;
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    std::ofstream(argv[2], std::ios::binary) << GenerateBenchmarkProgram(kBlocks);
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: memory_benchmark --write FILE | memory_benchmark FILE\n");
    return 2;
  }
  char path[MAX_PATH];
  if (GetFullPathNameA(argv[1], MAX_PATH, path, nullptr) == 0)
    return 2;
  AnswerNo boxes;
  JXSetMessageBoxAnswerer(&boxes);
  TempFolder folder;
  int status = 0;
  {
    StartedEditor editor(folder.File("MERANDOL.INI"));
    StartedEditor::Pump();
    const double empty = PeakWorkingSetBytes();
    const double emptyHeap = HeapInUse();
    const std::set<std::string> emptyModules = ModuleNames();
    const size_t windows = editor.Frame().GetPageWindows().size();
    if (editor.Frame().OpenProgramFile(path) != 0 || editor.Frame().GetPageWindows().size() == windows)
      status = 1;
    StartedEditor::Pump();
    const double peak = PeakWorkingSetBytes();
    const double perBlock = (peak - empty) / kBlocks;
    std::printf("empty editor: peak working set %.1f MB\n", empty / (1024.0 * 1024.0));
    std::printf("with %d blocks and %d gotos in a page window: peak working set %.1f MB (now %.1f MB)\n", kBlocks,
                kBlocks * kBenchmarkGotosPerBlock, peak / (1024.0 * 1024.0), WorkingSetBytes() / (1024.0 * 1024.0));
    std::printf("C heap in use grew %.1f MB; modules the opening loaded:",
                (HeapInUse() - emptyHeap) / (1024.0 * 1024.0));
    for (const std::string& name : ModuleNames())
      if (emptyModules.count(name) == 0)
        std::printf(" %s", name.c_str());
    std::printf("\n");
    std::printf("goal: at most %.0f bytes a block above the empty editor: %.0f bytes a block: %s\n", kGoalBytesPerBlock,
                perBlock, status == 0 && perBlock <= kGoalBytesPerBlock ? "pass" : "FAIL");
  }
  StartedEditor::Pump();
  return status;
}
