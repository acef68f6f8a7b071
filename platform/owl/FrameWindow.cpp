/*
 * Keeps a client window filling the frame and routes menu and accelerator commands to the window
 * in use. A command starts at the window GetCommandTarget names and climbs the parent chain until
 * a response table has an entry for it. If none has, or a real control sent it, TWindow's own
 * handling takes over.
 */
#include <owl/framewin.h>

namespace owl {

DEFINE_RESPONSE_TABLE1(TFrameWindow, TWindow)
EV_WM_SIZE, END_RESPONSE_TABLE;

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd, bool, TModule* module)
    : TWindow(parent, title, module), m_clientWnd(clientWnd) {
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
  // This makes the client one of the frame's children, which TWindow's destructor deletes.
  if (m_clientWnd != nullptr)
    m_clientWnd->SetParent(this);
}

void TFrameWindow::SetupWindow() { TWindow::SetupWindow(); }

bool TFrameWindow::IdleAction(long idleCount) { return TWindow::IdleAction(idleCount); }

HWND TFrameWindow::GetCommandTarget() {
  HWND focus = ::GetFocus();
  if (focus != nullptr && focus != HWindow && ::IsChild(HWindow, focus))
    return focus;
  return m_clientWnd != nullptr ? m_clientWnd->HWindow : nullptr;
}

TResult TFrameWindow::EvCommand(unsigned id, HWND hWndCtl, unsigned notifyCode) {
  // Menus and accelerators carry no control; a child that relays a command may pass a non-window value.
  const bool isCommand = hWndCtl == nullptr || !::IsWindow(hWndCtl);
  if (isCommand && HWindow != nullptr) {
    // Windows without a framework object are stepped over; the frame's own table comes last, in
    // the base call.
    for (HWND target = GetCommandTarget(); target != nullptr && target != HWindow; target = ::GetParent(target)) {
      TWindow* window = GetWindowPtr(target);
      TEventInfo eventInfo(WM_COMMAND, id);
      if (window != nullptr && window->Find(eventInfo))
        return window->HandleMessage(WM_COMMAND, MAKEWPARAM(id, notifyCode), 0);
    }
  }
  return TWindow::EvCommand(id, isCommand ? nullptr : hWndCtl, notifyCode);
}

void TFrameWindow::EvSize(unsigned sizeType, TSize&) {
  DefaultProcessing();
  if (m_clientWnd != nullptr && m_clientWnd->HWindow != nullptr && sizeType != SIZE_MINIMIZED)
    m_clientWnd->SetWindowPos(nullptr, GetClientRect(), SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace owl
