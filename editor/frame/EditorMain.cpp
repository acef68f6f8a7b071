/*
 * Runs the editor from the startup event to the exit code: it stops with 1 when the event is not
 * acquired, shows a splash window if its bitmap exists and loads, then builds and runs the
 * application.
 */
#include "EditorMain.h"

#include "StartupEvent.h"
#include "UIApp.h"

#include <bwcc/bwcc.h>
#include <vok/VokApi.h>

#include <memory>

namespace {

constexpr const char* kSplashFile = "splash.bmp";
constexpr int kSplashWidth = 800;
constexpr int kSplashHeight = 600;
constexpr unsigned kSplashTimeOut = 2000;
constexpr int kProgressShown = 5;
constexpr int kProgressBuilt = 35;
constexpr int kProductShowFlag = SW_SHOW;

} // namespace

int RunEditor(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine) {
  HANDLE startupEvent = nullptr;
  if (!AcquireStartupEvent(&startupEvent))
    return 1;

  std::unique_ptr<TSplashWindow> splash;
  if (GetFileAttributesA(kSplashFile) != INVALID_FILE_ATTRIBUTES) {
    TDib dib(kSplashFile);
    if (dib.IsOK()) {
      splash = std::make_unique<TSplashWindow>(
          dib, kSplashWidth, kSplashHeight,
          TSplashWindow::ShrinkToFit | TSplashWindow::MakeGauge | TSplashWindow::CaptureMouse, kSplashTimeOut);
      if (splash->Create()) {
        SetSplashWindow(splash.get());
        splash->Show(SW_SHOW);
        splash->SetText("");
        SetSplashProgress(kProgressShown);
        splash->UpdateWindow();
      }
    }
  }

  BWCCRegister(instance);
  SetProductName(vokGetProductName());
  SetSplashProgress(kProgressBuilt);

  int status;
  {
    // The inner scope destroys the application while the splash object is still alive.
    UIApp app(GetProductName(), instance, prevInstance, cmdLine, kProductShowFlag);
    status = app.Run();
    SetErrorMode(SEM_NOGPFAULTERRORBOX);
  }
  // The registered pointer is cleared first, since the splash window is destroyed when this
  // function returns.
  SetSplashWindow(nullptr);
  return status;
}
