/*
 * Works a script of steps against modal dialogs from a thread timer, which keeps firing because a
 * modal loop still dispatches messages. Each tick looks for one dialog not yet marked, marks it,
 * records its caption and hands it to the front step. The static helpers let steps press, type and
 * read.
 */
#include "ModalDialogDriver.h"

#include <gtest/gtest.h>

namespace {

const char* const kSeenMark = "ModalDialogDriver.Seen";
// A timer set without a window passes its callback no object, so OnTimer reaches the driver
// through this pointer. It holds one driver at a time.
ModalDialogDriver* g_driver = nullptr;

HWND FindNewDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        // A dialog that has opened another modal one is disabled meanwhile, so the enabled check
        // picks the innermost.
        if (IsWindowVisible(window) && IsWindowEnabled(window) && GetWindowLongPtrA(window, DWLP_DLGPROC) != 0 &&
            GetPropA(window, kSeenMark) == nullptr) {
          *reinterpret_cast<HWND*>(data) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

} // namespace

ModalDialogDriver::ModalDialogDriver() {
  g_driver = this;
  m_timer = SetTimer(nullptr, 0, 1, OnTimer);
}

ModalDialogDriver::~ModalDialogDriver() {
  KillTimer(nullptr, m_timer);
  g_driver = nullptr;
  EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " planned dialogs did not open";
}

ModalDialogDriver& ModalDialogDriver::Then(Step step) {
  m_steps.push_back(std::move(step));
  return *this;
}

void CALLBACK ModalDialogDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (g_driver != nullptr)
    g_driver->Poll();
}

void ModalDialogDriver::Poll() {
  HWND dialog = FindNewDialog();
  if (dialog == nullptr)
    return;
  // Marked before the step runs: a step that pumps messages can re-enter Poll, which must not take
  // this dialog again.
  SetPropA(dialog, kSeenMark, reinterpret_cast<HANDLE>(1));
  m_captions.push_back(Text(dialog));
  if (m_steps.empty()) {
    ADD_FAILURE() << "an unplanned dialog opened: " << Text(dialog);
    Press(dialog, IDCANCEL);
    return;
  }
  // Taken off the queue before it runs, so a nested Poll gets the following step.
  Step step = std::move(m_steps.front());
  m_steps.pop_front();
  step(dialog);
}

void ModalDialogDriver::Press(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void ModalDialogDriver::Type(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

std::string ModalDialogDriver::Text(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

bool ModalDialogDriver::SelectLine(HWND dialog, int listId, const char* start) {
  HWND list = GetDlgItem(dialog, listId);
  const LRESULT index = SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(start));
  if (index == LB_ERR)
    return false;
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // LB_SETCURSEL sends no notification, so the dialog is told by hand.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  return true;
}

std::vector<std::string> ModalDialogDriver::Lines(HWND dialog, int listId) {
  HWND list = GetDlgItem(dialog, listId);
  std::vector<std::string> lines;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char line[256] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
    lines.push_back(line);
  }
  return lines;
}
