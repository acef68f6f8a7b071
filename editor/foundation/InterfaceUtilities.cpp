/*
 * Offers geometry, caption and status helpers, and keeps windows responsive during long work. The
 * first LongComputation disables the main window; while the count is above zero,
 * PumpAndCheckEscape dispatches what it may, stores closes and commands in g_waiting and drops
 * input to the main window. The last destructor undoes the disabling and posts the stored messages
 * in their old order. The count, the flag and the queue are globals that tie the two together.
 */
#include "InterfaceUtilities.h"

#include "AppMainWindow.h"
#include "JXAppServices.h"
#include "MessageBoxSeam.h"

#include <cstdlib>
#include <cstring>
#include <vector>

void CentreRect(const RECT* src, int width, int height, RECT* dst) {
  int W = src->right - src->left;
  int H = src->bottom - src->top;
  // A source 100 wide and a width of 40 give an inset of 30 on both sides. An odd difference
  // rounds down: 101 and 40 also give 30, leaving 41.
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
    // In "ab cde fg" the middle is 4 and the blanks at 2 and 6 are both 2 away, so the equality
    // lets 6 win.
    if (distance <= best) {
      best = distance;
      chosen = i;
    }
  }
  // Only the nearest break is tested; if it leaves a part too short, no other is tried. A blank at
  // the break counts towards the second part.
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

// TRUE disables, the reverse of EnableWindow's own flag.
void EnableMainWindow(BOOL disable) {
  if (HWND main = JXGetMainWindow())
    EnableWindow(main, !disable);
}

namespace {

int g_computations = 0;
// A main window that a modal dialog had disabled already stays as it was.
bool g_disabledHere = false;
std::vector<MSG> g_waiting;

// Without a focus window keys come to the active window as system keys.
bool IsEscapePress(const MSG& msg) {
  return (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE;
}

bool MustWait(const MSG& msg) {
  if (g_computations == 0 || msg.hwnd == nullptr)
    return false;
  // Windows uses the low four bits of a system command itself, so they are masked off before the
  // comparison.
  return msg.message == WM_CLOSE || msg.message == WM_COMMAND ||
         (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE);
}

// Keys and clicks for the disabled main window and its children go nowhere,
// although the child with the focus keeps it.
bool IsInputToMainWindow(const MSG& msg) {
  if (g_computations == 0 || msg.hwnd == nullptr)
    return false;
  const bool keys = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
  // The strict comparison leaves out WM_MOUSEMOVE, which equals WM_MOUSEFIRST, so moves are still
  // dispatched.
  const bool clicks = msg.message > WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
  if (!keys && !clicks)
    return false;
  HWND main = JXGetMainWindow();
  return main && (msg.hwnd == main || IsChild(main, msg.hwnd));
}

} // namespace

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
      // Posted again so that the message loop outside this one sees the quit too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return FALSE;
    }
    // Escape only changes the answer: the loop goes on emptying the queue, and the key still takes
    // the path below.
    if (mainThread && msg.hwnd && GetWindowThreadProcessId(msg.hwnd, nullptr) == mainThread && IsEscapePress(msg))
      answer = FALSE;
    if (MustWait(msg)) {
      g_waiting.push_back(msg);
      continue;
    }
    if (IsInputToMainWindow(msg))
      continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return answer;
}

LongComputation::LongComputation() {
  if (g_computations++ > 0)
    return;
  HWND main = JXGetMainWindow();
  g_disabledHere = main && IsWindowEnabled(main);
  if (g_disabledHere)
    EnableMainWindow(TRUE);
}

LongComputation::~LongComputation() {
  if (--g_computations > 0)
    return;
  if (g_disabledHere)
    EnableMainWindow(FALSE);
  g_disabledHere = false;
  // The count is already zero here, so a later pump dispatches these messages instead of storing
  // them again. Messages whose window has gone are dropped.
  std::vector<MSG> waiting;
  waiting.swap(g_waiting);
  for (const MSG& msg : waiting)
    if (IsWindow(msg.hwnd))
      PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

bool LongComputation::IsRunning() { return g_computations > 0; }

void DebugTrace(const char*, ...) {}
