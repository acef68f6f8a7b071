// Not a test: File > Open of generated programs (100, 300 and 1,000 blocks
// with two gotos each, or the sizes the arguments give) in a started editor,
// each through the frame's open path with its page window and canvas, and
// prints the times. Each program's window is closed before the next opens.
#include "FrameTestSupport.h"

#include <BenchmarkProgram.h>
#include <EditMDI.h>
#include <MessageBoxSeam.h>
#include <frame_ids.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Closing asks whether to save: no.
class AnswerNo : public JXMessageBoxAnswerer {
public:
  int Answer(const JXMessageBoxRequest& request) override {
    return (request.style & MB_TYPEMASK) == MB_OK ? IDOK : IDNO;
  }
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
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i)
    sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty())
    sizes = {100, 300, 1000};
  AnswerNo boxes;
  JXSetMessageBoxAnswerer(&boxes);
  TempFolder folder;
  int status = 0;
  {
    StartedEditor editor(folder.File("MERANDOL.INI"));
    UIMDIFrame& frame = editor.Frame();
    StartedEditor::Pump();
    for (int blocks : sizes) {
      const std::string path = folder.File("Open" + std::to_string(blocks) + ".ed");
      Write(path, GenerateBenchmarkProgram(blocks));
      const double start = Now();
      const int opened = frame.OpenProgramFile(path.c_str());
      StartedEditor::Pump();
      const double open = Now() - start;
      std::printf("File > Open of %d blocks and %d gotos (load, page window and canvas): %.1f ms\n", blocks,
                  blocks * kBenchmarkGotosPerBlock, open);
      std::fflush(stdout);
      if (opened != 0)
        status = 1;
      while (!frame.GetPageWindows().empty()) {
        editor.Command(CM_FILE_CLOSE);
        StartedEditor::Pump();
      }
    }
  }
  StartedEditor::Pump();
  return status;
}
