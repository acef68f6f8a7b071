// Not a test: loads the program-file benchmark's program (10,000 blocks, or
// as many as the first argument says) in a started editor beside page
// windows of other programs, with the editor's own settings records deciding
// every block, next to a raw read of the same bytes; then opens programs of
// 100, 300 and 1,000 blocks as File > Open does, and prints the times.
#include "FrameTestSupport.h"

#include <BenchmarkProgram.h>
#include <MessageBoxSeam.h>
#include <Program.h>
#include <ProgramFile.h>
#include <frame_ids.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBlocks = 10000; // or the first argument
constexpr int kOtherPrograms = 6;
constexpr int kOtherBlocks = 20;
// The load and the raw read take turns this many times; the middle ratio counts.
constexpr int kPairs = 5;
const int kOpenedBlocks[] = {100, 300, 1000};

// Closing asks whether to save: no.
class AnswerNo : public JXMessageBoxAnswerer {
public:
  int Answer(const JXMessageBoxRequest& request) override {
    ++boxes;
    return (request.style & MB_TYPEMASK) == MB_OK ? IDOK : IDNO;
  }
  int boxes = 0;
};

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

} // namespace

int main(int argc, char** argv) {
  const int blocks = argc > 1 ? std::atoi(argv[1]) : kBlocks;
  AnswerNo boxes;
  JXSetMessageBoxAnswerer(&boxes);
  TempFolder folder;
  int status = 0;
  {
    StartedEditor editor(folder.File("MERANDOL.INI"));
    UIMDIFrame& frame = editor.Frame();
    for (int i = 0; i < kOtherPrograms; ++i) {
      const std::string path = folder.File("Other" + std::to_string(i) + ".ed");
      Write(path, GenerateBenchmarkProgram(kOtherBlocks));
      frame.OpenProgramFile(path.c_str());
    }
    StartedEditor::Pump();
    const std::string path = folder.File("Bench.ed");
    Write(path, GenerateBenchmarkProgram(blocks));
    std::vector<double> loads, ratios;
    bool loaded = true;
    for (int i = 0; i < kPairs && loaded; ++i) {
      double start = Now();
      std::unique_ptr<Program> alone(LoadProgramFile(path.c_str(), nullptr));
      loads.push_back(Now() - start);
      loaded = alone != nullptr;
      alone.reset();
      start = Now();
      const size_t bytes = ReadRaw(path).size();
      ratios.push_back(loads.back() / (Now() - start));
      loaded = loaded && bytes > 0;
    }
    if (!loaded)
      status = 1;
    const double ratio = Median(ratios);
    std::printf("beside %d page windows of other programs: load of %d blocks and %d gotos with the real frame "
                "%.1f ms (middle of %d), x%.1f a raw read of the same bytes\n",
                kOtherPrograms, blocks, blocks * kBenchmarkGotosPerBlock, Median(loads), kPairs, ratio);
    std::printf("goal: the load with the real frame within x%.0f of the raw read: x%.1f: %s\n", kDiskSpeedFactor, ratio,
                status == 0 && ratio <= kDiskSpeedFactor ? "pass" : "FAIL");
    // File > Open with its page window and canvas, each program closed again
    // before the next one opens.
    for (int opened : kOpenedBlocks) {
      const std::string file = folder.File("Open" + std::to_string(opened) + ".ed");
      Write(file, GenerateBenchmarkProgram(opened));
      const size_t windows = frame.GetPageWindows().size();
      const double start = Now();
      const int result = frame.OpenProgramFile(file.c_str());
      StartedEditor::Pump();
      const double open = Now() - start;
      std::printf("File > Open of %d blocks and %d gotos (load, page window and canvas) %.1f ms\n", opened,
                  opened * kBenchmarkGotosPerBlock, open);
      std::fflush(stdout);
      if (result != 0)
        status = 1;
      while (frame.GetPageWindows().size() > windows) {
        editor.Command(CM_FILE_CLOSE);
        StartedEditor::Pump();
      }
    }
  }
  StartedEditor::Pump();
  return status;
}
