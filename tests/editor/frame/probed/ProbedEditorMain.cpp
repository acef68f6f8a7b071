// The editor as the tests and the start-up benchmark start it. Switches read
// from the environment: every message box is written to the file
// JX_MESSAGE_BOX_LOG names and answered at once; with JX_STARTUP_PROBE the
// editor writes the milliseconds from its process's creation to its first
// painted frame into that file and closes. The shipped program has neither.

#include <EditorMain.h>
#include <MessageBoxSeam.h>
#include <UIApp.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string Environment(const char* name) {
  char value[MAX_PATH] = "";
  DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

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

int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int) {
  std::unique_ptr<LoggingAnswerer> answerer;
  std::string boxLog = Environment("JX_MESSAGE_BOX_LOG");
  if (!boxLog.empty()) {
    answerer = std::make_unique<LoggingAnswerer>(boxLog);
    JXSetMessageBoxAnswerer(answerer.get());
  }
  g_probePath = Environment("JX_STARTUP_PROBE");
  if (!g_probePath.empty())
    g_probeHook = SetWindowsHookExA(WH_GETMESSAGE, ProbeHook, nullptr, GetCurrentThreadId());

  int status = RunEditor(instance, prevInstance, cmdLine);

  if (g_probeHook)
    UnhookWindowsHookEx(g_probeHook);
  if (answerer)
    JXSetMessageBoxAnswerer(nullptr);
  return status;
}
