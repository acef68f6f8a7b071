/*
 * Connects a frame window to its MDI client. Unhandled messages go to DefFrameProcA together with
 * the client's handle, and MDI shortcut keys are translated before normal dispatch. Commands are
 * aimed at the active MDI child first, or at the client when no child is active.
 */
#include <owl/mdi.h>

namespace owl {

namespace {

// The popup of the menu bar that holds the arrange commands: the MDI client
// lists its children there.
HMENU FindWindowMenu(HMENU menuBar) {
  if (menuBar == nullptr)
    return nullptr;
  const int count = ::GetMenuItemCount(menuBar);
  for (int i = 0; i < count; ++i) {
    HMENU popup = ::GetSubMenu(menuBar, i);
    if (popup == nullptr)
      continue;
    // GetMenuState answers -1 when the popup has no item with that id, so either arrange command
    // is enough.
    if (::GetMenuState(popup, CM_CASCADECHILDREN, MF_BYCOMMAND) != static_cast<UINT>(-1) ||
        ::GetMenuState(popup, CM_TILECHILDREN, MF_BYCOMMAND) != static_cast<UINT>(-1))
      return popup;
  }
  return nullptr;
}

} // namespace

TMDIFrame::TMDIFrame(const char* title, TResId menuResId, TMDIClient& clientWnd, TModule* module)
    : TFrameWindow(nullptr, title, &clientWnd, false, module), m_mdiClient(&clientWnd) {
  Attr.Menu = menuResId;
}

void TMDIFrame::SetupWindow() {
  // Must come before the base call, which creates the client window with ClientAttr as its
  // creation data.
  if (HWindow != nullptr && m_mdiClient->ClientAttr.hWindowMenu == nullptr)
    m_mdiClient->ClientAttr.hWindowMenu = FindWindowMenu(::GetMenu(HWindow));
  TFrameWindow::SetupWindow();
}

TResult TMDIFrame::DefWindowProc(TMsgId msg, TParam1 param1, TParam2 param2) {
  if (HWindow == nullptr)
    return 0;
  return ::DefFrameProcA(HWindow, m_mdiClient->HWindow, msg, param1, param2);
}

bool TMDIFrame::PreProcessMsg(MSG& msg) {
  return m_mdiClient->HWindow != nullptr && ::TranslateMDISysAccel(m_mdiClient->HWindow, &msg);
}

HWND TMDIFrame::GetCommandTarget() {
  if (m_mdiClient->HWindow == nullptr)
    return nullptr;
  HWND active = reinterpret_cast<HWND>(::SendMessageA(m_mdiClient->HWindow, WM_MDIGETACTIVE, 0, 0));
  return active != nullptr ? active : m_mdiClient->HWindow;
}

} // namespace owl
