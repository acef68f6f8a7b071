// The framework's message box goes through the shared seam, so that a test
// answers it; the caption is the application's name. A library's boxes go
// through the host program's box when the host offers one ("JXHostMessageBox"),
// so that one answerer serves the program and its libraries.

#include "MfcApp.h"

#include <MessageBoxSeam.h>

namespace {
JXMessageBoxAnswerer*& Answerer() {
  static JXMessageBoxAnswerer* answerer = nullptr;
  return answerer;
}
} // namespace

JXMessageBoxAnswerer* AfxSetMessageBoxAnswerer(JXMessageBoxAnswerer* answerer) {
  JXMessageBoxAnswerer* previous = Answerer();
  Answerer() = answerer;
  return previous;
}

int AfxMessageBox(const char* text, UINT type) {
  CWinApp* app = AfxGetApp();
  const char* caption = app && app->m_pszAppName ? app->m_pszAppName : "";
  if (Answerer())
    return Answerer()->Answer({nullptr, text, caption, type});
  using HostBox = int(__cdecl*)(HWND, const char*, const char*, UINT);
  if (auto host = reinterpret_cast<HostBox>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "JXHostMessageBox"))))
    return host(GetActiveWindow(), text, caption, type);
  return MessageBoxA(GetActiveWindow(), text, caption, type);
}

int AfxMessageBoxEx(HWND owner, const char* text, const char* caption, UINT type) {
  if (!caption) {
    CWinApp* app = AfxGetApp();
    caption = app && app->m_pszAppName ? app->m_pszAppName : "";
  }
  if (Answerer())
    return Answerer()->Answer({owner, text, caption, type});
  return MessageBoxA(owner, text, caption, type);
}
