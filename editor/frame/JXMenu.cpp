/*
 * Wraps one menu handle that the destructor destroys unless Detach has given it away first.
 */
#include "JXMenu.h"

#include <JXAssert.h>

JXMenu::~JXMenu() {
  if (m_hMenu)
    ::DestroyMenu(m_hMenu);
}

BOOL JXMenu::CreatePopup() {
  Attach(::CreatePopupMenu());
  return m_hMenu != nullptr;
}

void JXMenu::Attach(HMENU hMenu) {
  JX_ASSERT(m_hMenu == 0);
  // An occupied wrapper keeps its first handle, since overwriting it would lose the menu that the
  // destructor has to destroy.
  if (m_hMenu)
    return;
  m_hMenu = hMenu;
}

HMENU JXMenu::Detach() {
  HMENU hMenu = m_hMenu;
  // Clearing the member passes ownership to the caller.
  m_hMenu = nullptr;
  return hMenu;
}

DWORD JXMenu::CheckItem(UINT id, UINT flags) { return ::CheckMenuItem(m_hMenu, id, flags); }

BOOL JXMenu::EnableItem(UINT id, UINT flags) { return ::EnableMenuItem(m_hMenu, id, flags); }

BOOL JXMenu::Append(UINT flags, UINT_PTR id, const char* text) {
  JX_ASSERT(::IsMenu(m_hMenu));
  if (!::IsMenu(m_hMenu))
    return FALSE;
  return ::AppendMenuA(m_hMenu, flags, id, text);
}

BOOL JXMenu::TrackPopup(UINT flags, int x, int y, HWND owner, const RECT* rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner, rect);
}
