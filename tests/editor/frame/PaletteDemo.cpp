// Not a test: the editor's real application object and frame with a small
// program file opened on its page, beside the block palette
// (tools/screenshot-palette takes its picture).
#include "FrameProgramSample.h"

#include <UIApp.h>
#include <UIMDIFrame.h>

#include <string>

namespace {

// The demo's program lies in a folder of its own under the temporary folder.
std::string SampleFolder() {
  char temp[MAX_PATH] = "";
  GetTempPathA(sizeof temp, temp);
  std::string folder = std::string(temp) + "palette_demo";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\";
}

class DemoApp : public UIApp {
public:
  using UIApp::UIApp;
  void InitInstance() override {
    UIApp::InitInstance();
    UIMDIFrame* frame = GetMainFrame();
    const std::string path = SampleFolder() + "Holidays.ed";
    if (frame && WriteSampleProgram(path))
      frame->OpenProgramFile(path.c_str());
  }
};

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int) {
  DemoApp app("Cadenzo", instance, prevInstance, cmdLine, SW_SHOWMAXIMIZED);
  return app.Run();
}
