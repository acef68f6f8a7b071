/*
 * Goes through a fixed list of command ids, asks whether each is enabled and passes the answer to
 * the button with that id. Buttons are looked up at each update, so no handles are stored.
 */
#include "JXToolBar.h"

#include "BitButton.h"
#include "JXAssert.h"

const unsigned short JXToolBar::kCommands[12] = {4130, 4138, 4139, 4140, 4142, 4143,
                                                 4135, 4165, 4141, 4202, 4174, 4221};
const int JXToolBar::kCommandCount = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);

void JXToolBar::UpdateButtons() {
  for (unsigned short id : kCommands)
    UpdateButton(id);
}

void JXToolBar::UpdateButton(unsigned short id) {
  HWND button = GetButton(id);
  if (!button)
    return;
  bool enabled = IsEnabled(id);
  if (SetBitButtonDisabled(button, !enabled)) {
    InvalidateRect(button, nullptr, TRUE);
    // Paints at once instead of waiting for the message loop.
    UpdateWindow(button);
  }
}

HWND JXToolBar::GetButton(unsigned short id) const {
  JX_ASSERT(::IsWindow(m_hWnd));
  if (!::IsWindow(m_hWnd))
    return nullptr;
  HWND button = ::GetDlgItem(m_hWnd, id);
  JX_ASSERT(::IsWindow(button));
  // A missing button gives null, and UpdateButton then skips that command.
  return ::IsWindow(button) ? button : nullptr;
}
