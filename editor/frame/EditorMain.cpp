#include "EditorMain.h"

#include "StartupEvent.h"
#include "UIApp.h"

#include <MessageBoxSeam.h>
#include <bwcc/bwcc.h>
#include <vok/VokApi.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr const char* kSplashFile = "splash.bmp";
constexpr int kSplashWidth = 800;
constexpr int kSplashHeight = 600;
constexpr unsigned kSplashTimeOut = 2000;
constexpr int kProgressShown = 5;
constexpr int kProgressBuilt = 35;
constexpr int kProductShowFlag = SW_SHOW;

std::string Environment(const char* name) {
  char value[MAX_PATH] = "";
  DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// Answers every box at once and writes "caption|text" lines to a file.
class LoggingAnswerer : public JXMessageBoxAnswerer {
public:
  explicit LoggingAnswerer(std::string path) : m_path(std::move(path)) {}
  int Answer(const JXMessageBoxRequest& request) override {
    if (FILE* file = std::fopen(m_path.c_str(), "a")) {
      std::fprintf(file, "%s|%s\n", request.caption ? request.caption : "", request.text ? request.text : "");
      std::fclose(file);
    }
    UINT buttons = request.style & MB_TYPEMASK;
    return buttons == MB_OK ? IDOK : buttons == MB_YESNO ? IDNO : IDCANCEL;
  }

private:
  std::string m_path;
};

std::string g_probePath;
HHOOK g_probeHook = nullptr;

LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  UIApp* app = GetUIApp();
  HWND frame = app && app->GetMainWindow() ? app->GetMainWindow()->HWindow : nullptr;
  if (code == HC_ACTION && msg->message == WM_PAINT && frame &&
      (msg->hwnd == frame || GetAncestor(msg->hwnd, GA_ROOT) == frame) && g_probeHook) {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER a{{created.dwLowDateTime, created.dwHighDateTime}};
    ULARGE_INTEGER b{{now.dwLowDateTime, now.dwHighDateTime}};
    if (FILE* file = std::fopen(g_probePath.c_str(), "w")) {
      std::fprintf(file, "%.1f\n", static_cast<double>(b.QuadPart - a.QuadPart) / 10000.0);
      std::fclose(file);
    }
    UnhookWindowsHookEx(g_probeHook);
    g_probeHook = nullptr;
    PostMessageA(frame, WM_CLOSE, 0, 0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

int RunEditor(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine) {
  std::unique_ptr<LoggingAnswerer> answerer;
  std::string boxLog = Environment(kMessageBoxLogVariable);
  if (!boxLog.empty()) {
    answerer = std::make_unique<LoggingAnswerer>(boxLog);
    JXSetMessageBoxAnswerer(answerer.get());
  }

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

  g_probePath = Environment(kStartupProbeVariable);
  if (!g_probePath.empty())
    g_probeHook = SetWindowsHookExA(WH_GETMESSAGE, ProbeHook, nullptr, GetCurrentThreadId());

  int status;
  {
    UIApp app(GetProductName(), instance, prevInstance, cmdLine, kProductShowFlag);
    status = app.Run();
    SetErrorMode(SEM_NOGPFAULTERRORBOX);
  }
  if (g_probeHook)
    UnhookWindowsHookEx(g_probeHook);
  SetSplashWindow(nullptr);
  if (answerer)
    JXSetMessageBoxAnswerer(nullptr);
  return status;
}
