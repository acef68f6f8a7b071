/*
 * Lets a test act inside a modal loop, drain its message queue, redirect message boxes and write
 * small bitmaps. RunSoon files an action under a thread timer's id; the loop that dispatches the
 * timer calls RunPendingAction, which takes the action out and runs it under a guard that cancels
 * dialogs on failure. The former message box hooks are kept in two file-wide variables, so only
 * one FrameworkBoxesThroughSeam may live at a time. Timers and queue belong to the calling thread,
 * and the action map has no lock.
 */
#include "OwlTestSupport.h"

#include <bwcc/bwcc.h>
#include <owl/msgbox.h>

#include <MessageBoxSeam.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <map>
#include <vector>

namespace {

std::map<UINT_PTR, std::function<void()>>& PendingActions() {
  static std::map<UINT_PTR, std::function<void()>> actions;
  return actions;
}

// An action stopped by a failed ASSERT (or an exception) would leave its
// dialog or sheet open, and the test waiting for it until ctest's timeout:
// leaving the action so cancels every dialog of the thread.
class CancelDialogsOnFailure {
public:
  // The state on entry is kept so that only a failure or exception arising during the action
  // counts, not an earlier one.
  CancelDialogsOnFailure()
      : m_failedBefore(testing::Test::HasFatalFailure()), m_exceptions(std::uncaught_exceptions()) {}
  ~CancelDialogsOnFailure() {
    const bool failed = !m_failedBefore && testing::Test::HasFatalFailure();
    if (!failed && std::uncaught_exceptions() == m_exceptions)
      return;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CancelDialog, 0);
  }
  CancelDialogsOnFailure(const CancelDialogsOnFailure&) = delete;
  CancelDialogsOnFailure& operator=(const CancelDialogsOnFailure&) = delete;

private:
  static BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof name);
    // This is the system's dialog class, which property sheets and message boxes use too. Longer
    // names are cut to 15 characters and cannot match.
    if (lstrcmpA(name, "#32770") == 0)
      ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
  }
  bool m_failedBefore;
  int m_exceptions;
};

// Timers repeat, so this one is killed first. The entry is erased before the action runs, which
// leaves the action free to start a nested loop or call RunSoon again.
void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  auto it = PendingActions().find(id);
  if (it == PendingActions().end())
    return;
  std::function<void()> action = std::move(it->second);
  PendingActions().erase(it);
  CancelDialogsOnFailure guard;
  action();
}

owl::TMessageBoxHook s_previousOwlHook = nullptr;
BWCCMessageBoxHook s_previousBwccHook = nullptr;

} // namespace

void RunSoon(std::function<void()> action) {
  // Without a window, SetTimer chooses the id itself, so the action can be filed only afterwards;
  // the callback waits for a message loop.
  UINT_PTR id = ::SetTimer(nullptr, 0, 1, RunPendingAction);
  PendingActions()[id] = std::move(action);
}

bool PumpMessages(int* quitStatus) {
  bool sawQuit = false;
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      sawQuit = true;
      if (quitStatus != nullptr)
        *quitStatus = static_cast<int>(msg.wParam);
      continue;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return sawQuit;
}

FrameworkBoxesThroughSeam::FrameworkBoxesThroughSeam() {
  s_previousOwlHook = owl::SetMessageBoxHook(JXShowMessageBox);
  s_previousBwccHook = BWCCSetMessageBoxHook(JXShowMessageBox);
}

FrameworkBoxesThroughSeam::~FrameworkBoxesThroughSeam() {
  owl::SetMessageBoxHook(s_previousOwlHook);
  BWCCSetMessageBoxHook(s_previousBwccHook);
}

void WriteSolidBitmap(const std::string& path, int width, int height, COLORREF colour) {
  // Rows are padded to four bytes: width 5 needs 15 bytes, and (120 + 31) / 32 * 4 gives 16.
  const int stride = ((width * 24 + 31) / 32) * 4;
  BITMAPFILEHEADER fileHeader{};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  fileHeader.bfType = 0x4D42;
  fileHeader.bfOffBits = sizeof(fileHeader) + sizeof(header);
  fileHeader.bfSize = fileHeader.bfOffBits + stride * height;
  std::vector<unsigned char> bits(static_cast<size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char* pixel = &bits[static_cast<size_t>(y) * stride + x * 3];
      // Bitmap pixels are stored blue, green, red.
      pixel[0] = GetBValue(colour);
      pixel[1] = GetGValue(colour);
      pixel[2] = GetRValue(colour);
    }
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return;
  std::fwrite(&fileHeader, sizeof(fileHeader), 1, file);
  std::fwrite(&header, sizeof(header), 1, file);
  std::fwrite(bits.data(), 1, bits.size(), file);
  std::fclose(file);
}

std::string ClassNameOf(HWND hWnd) {
  char name[256] = "";
  ::GetClassNameA(hWnd, name, sizeof(name));
  return name;
}

std::string WindowTextOf(HWND hWnd) {
  char text[1024] = "";
  ::GetWindowTextA(hWnd, text, sizeof(text));
  return text;
}
