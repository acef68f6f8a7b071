// Not a test: loads the program-file benchmark's program (10,000 blocks, or
// as many as the first argument says) in a started editor beside page
// windows of other programs, and opens a small one as File > Open does, and
// prints the times.
#include "FrameTestSupport.h"

#include <BenchmarkProgram.h>
#include <MessageBoxSeam.h>
#include <Program.h>
#include <ProgramFile.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kBlocks = 10000; // or the first argument
constexpr int kOtherPrograms = 6;
constexpr int kOtherBlocks = 20;
constexpr int kOpenedBlocks = 100;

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
    double start = Now();
    std::unique_ptr<Program> alone(LoadProgramFile(path.c_str(), nullptr));
    const double load = Now() - start;
    const bool loaded = alone != nullptr;
    alone.reset();
    // Making the page window of a program costs far more than reading it:
    // File > Open is timed on a small one.
    const std::string small = folder.File("Small.ed");
    Write(small, GenerateBenchmarkProgram(kOpenedBlocks));
    start = Now();
    const int opened = frame.OpenProgramFile(small.c_str());
    StartedEditor::Pump();
    const double open = Now() - start;
    std::printf("beside %d page windows of other programs: load of %d blocks and %d gotos with the real frame "
                "%.1f ms; File > Open of %d blocks (load and page window) %.1f ms\n",
                kOtherPrograms, blocks, blocks * kBenchmarkGotosPerBlock, load, kOpenedBlocks, open);
    if (!loaded || opened != 0)
      status = 1;
  }
  StartedEditor::Pump();
  return status;
}
