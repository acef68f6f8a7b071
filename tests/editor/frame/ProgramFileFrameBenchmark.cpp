// Not a test: loads the program-file benchmark's program (10,000 blocks, or
// as many as the first argument says) in a started editor beside page
// windows of other programs, and opens programs of 100, 300 and 1,000 blocks
// as File > Open does, and prints the times.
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

namespace {

constexpr int kBlocks = 10000; // or the first argument
constexpr int kOtherPrograms = 6;
constexpr int kOtherBlocks = 20;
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
    double start = Now();
    std::unique_ptr<Program> alone(LoadProgramFile(path.c_str(), nullptr));
    const double load = Now() - start;
    const bool loaded = alone != nullptr;
    alone.reset();
    std::printf("beside %d page windows of other programs: load of %d blocks and %d gotos with the real frame "
                "%.1f ms\n",
                kOtherPrograms, blocks, blocks * kBenchmarkGotosPerBlock, load);
    if (!loaded)
      status = 1;
    // File > Open with its page window and canvas, each program closed again
    // before the next one opens.
    for (int opened : kOpenedBlocks) {
      const std::string file = folder.File("Open" + std::to_string(opened) + ".ed");
      Write(file, GenerateBenchmarkProgram(opened));
      const size_t windows = frame.GetPageWindows().size();
      start = Now();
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
