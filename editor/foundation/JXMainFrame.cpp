/*
 * Switches the frame between its normal placement and one that fills the screen, and leads callers
 * to the palette's content window. The placement saved on entering full screen is what leaving it
 * restores.
 */
#include "JXMainFrame.h"

#include "JXAppServices.h"
#include "JXInnerWnd.h"
#include "JXPaletteManager.h"

JXMainFrame::~JXMainFrame() {
  // The frame's windows belong to the frame.
  m_hWnd = nullptr;
}

JXWnd* JXMainFrame::GetPaletteWnd() const { return m_pPaletteManager ? m_pPaletteManager->GetInnerWnd() : nullptr; }

void JXMainFrame::ToggleFullScreen() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!m_bFullScreen) {
    m_wpSaved.length = sizeof m_wpSaved;
    ::GetWindowPlacement(m_hWnd, &m_wpSaved);
    if (m_wpSaved.ptMinPosition.x == -1)
      m_wpSaved.ptMinPosition.x = 0;
    if (m_wpSaved.ptMaxPosition.x == -1)
      m_wpSaved.ptMaxPosition.x = 0;
    RECT screen{};
    ::GetWindowRect(::GetDesktopWindow(), &screen);
    // The screen is taken as the wanted client area, so the caption, menu and borders fall outside
    // it.
    DWORD style = static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE));
    ::AdjustWindowRectEx(&screen, style, TRUE, exStyle);
    screen.bottom += ::GetSystemMetrics(SM_CYMENU);
    m_rcFullScreen = screen;
    placement = m_wpSaved;
    // A maximized frame would ignore the normal rectangle, so it is shown as a normal window.
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = screen;
    m_bFullScreen = TRUE;
  } else {
    placement = m_wpSaved;
    m_bFullScreen = FALSE;
  }
  // The flag has already changed, so commands that ask for the mode see the new one.
  JXGetAppServices().UpdateCommandUI();
  ::LockWindowUpdate(m_hWnd);
  if (m_hWndMDIClient)
    ::SendMessageA(m_hWndMDIClient, WM_SETREDRAW, FALSE, 0);
  ::SetWindowPlacement(m_hWnd, &placement);
  JXWnd::UnlockWindowUpdate();
  // Drawing must be on again before the invalidation below, which with a null window repaints all
  // windows.
  if (m_hWndMDIClient)
    ::SendMessageA(m_hWndMDIClient, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(nullptr, nullptr, TRUE);
}
