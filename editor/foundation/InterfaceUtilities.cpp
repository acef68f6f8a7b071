#include "InterfaceUtilities.h"

#include "AppMainWindow.h"
#include "JXAppServices.h"
#include "MessageBoxSeam.h"

#include <cstdlib>
#include <cstring>

void CentreRect(const RECT* src, int width, int height, RECT* dst) {
  int W = src->right - src->left;
  int H = src->bottom - src->top;
  int horizontal = (width != 0 && width < W) ? (W - width) / 2 : 0;
  int vertical = (height != 0 && height < H) ? (H - height) / 2 : 0;
  if (dst != src)
    *dst = *src;
  InflateRect(dst, -horizontal, -vertical);
}

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

} // namespace

const char* SplitCaption(const char* caption, int minPart) {
  if (!caption)
    return nullptr;
  int n = static_cast<int>(std::strlen(caption));
  int middle = n / 2;
  int best = n;
  int chosen = -1;
  for (int i = 1; i < n; ++i) {
    bool candidate = caption[i] == ' ' || (IsUpper(caption[i]) && IsLower(caption[i - 1]));
    if (!candidate)
      continue;
    int distance = std::abs(i - middle);
    if (distance <= best) {
      best = distance;
      chosen = i;
    }
  }
  if (chosen < 0 || chosen <= minPart || n - chosen <= minPart)
    return nullptr;
  return caption + chosen;
}

void ShowStatusMessage(const char* text, BOOL warn) {
  if (JXFrameServices* frame = JXGetAppServices().GetMainFrame())
    frame->SetStatusText(text, warn);
  if (warn)
    JXMessageBeep(MB_ICONEXCLAMATION);
}

int SetBusyCursor(int, int, int) { return 1; }

void EnableMainWindow(BOOL disable) {
  if (HWND main = JXGetMainWindow())
    EnableWindow(main, !disable);
}

BOOL PumpAndCheckEscape() {
  // The main window's thread, once it is known.
  static DWORD mainThread = 0;
  if (!mainThread)
    if (HWND main = JXGetMainWindow())
      mainThread = GetWindowThreadProcessId(main, nullptr);

  BOOL answer = TRUE;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return FALSE;
    }
    if (mainThread && msg.hwnd && GetWindowThreadProcessId(msg.hwnd, nullptr) == mainThread &&
        msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
      answer = FALSE;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return answer;
}

void DebugTrace(const char*, ...) {}
