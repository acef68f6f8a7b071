/*
 * Creates a tab control inside a parent window and works it through its messages.
 */
#include "JXTabCtrl.h"

#include "JXAssert.h"

BOOL JXTabCtrl::Create(DWORD style, const RECT* rect, JXWnd* pParentWnd, HMENU hMenu) {
  // Registers the tab control's class, without which the creation below could fail.
  InitCommonControls();
  JX_ASSERT(::IsWindow(pParentWnd->m_hWnd));
  m_hWnd = CreateWindowExA(0, WC_TABCONTROLA, "Tab Ctrl", style, rect->left, rect->top, rect->right - rect->left,
                           rect->bottom - rect->top, pParentWnd->m_hWnd, hMenu, GetCreationInstance(), nullptr);
  return m_hWnd != nullptr;
}

void JXTabCtrl::AdjustRect(BOOL bLarger, RECT* rect) {
  // TRUE turns a display area into the window rectangle around it, FALSE the reverse; the result
  // overwrites rect.
  SendMessage(TCM_ADJUSTRECT, bLarger, reinterpret_cast<LPARAM>(rect));
}

int JXTabCtrl::InsertItem(int index, TCITEMA* item) {
  return static_cast<int>(SendMessage(TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(item)));
}
