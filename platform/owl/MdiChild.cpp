/*
 * Creates, destroys and serves an MDI child through the MDI client window instead of directly.
 * TWindow::Create calls PerformCreate, which sends WM_MDICREATE, and Destroy sends WM_MDIDESTROY,
 * so the client can keep its own record of children and activation right. Messages that no handler
 * takes end in DefMDIChildProcA.
 */
#include <owl/mdi.h>
#include <owl/mdichild.h>

namespace owl {

TMDIChild::TMDIChild(TMDIClient& parent, const char* title, TModule* module)
    : TFrameWindow(&parent, title, nullptr, false, module) {
  Attr.Style = WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE;
  Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
  // Created on request, never with the client.
  DisableAutoCreate();
}

TMDIChild::~TMDIChild() {
  // Destroyed through the client while the child's own default procedure still serves it.
  Destroy();
}

// The menu or id argument goes unused, because the MDI client numbers its children itself.
HWND TMDIChild::PerformCreate(HMENU) {
  if (Parent == nullptr || Parent->HWindow == nullptr)
    return nullptr;
  MDICREATESTRUCTA create{};
  create.szClass = GetClassName();
  create.szTitle = m_title.c_str();
  create.hOwner = ModuleInstance();
  create.x = Attr.X;
  create.y = Attr.Y;
  create.cx = Attr.W;
  create.cy = Attr.H;
  create.style = Attr.Style;
  create.lParam = reinterpret_cast<LPARAM>(Attr.Param);
  return reinterpret_cast<HWND>(::SendMessageA(Parent->HWindow, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
}

void TMDIChild::Destroy(int retVal) {
  if (HWindow == nullptr)
    return;
  // Without a client window nobody can take the request, so the ordinary path is used.
  if (Parent != nullptr && Parent->HWindow != nullptr)
    ::SendMessageA(Parent->HWindow, WM_MDIDESTROY, reinterpret_cast<WPARAM>(HWindow), 0);
  else
    TFrameWindow::Destroy(retVal);
}

TResult TMDIChild::DefWindowProc(TMsgId msg, TParam1 param1, TParam2 param2) {
  if (HWindow == nullptr)
    return 0;
  return ::DefMDIChildProcA(HWindow, msg, param1, param2);
}

} // namespace owl
