#include <owl/mdi.h>
#include <owl/mdichild.h>

namespace owl {

namespace {
// First id of the children listed in the window menu; above every command id.
constexpr UINT kFirstChildMenuId = 0xFF00;
constexpr int kMdiClientId = 0xFEFF;
} // namespace

DEFINE_RESPONSE_TABLE1(TMDIClient, TWindow)
EV_COMMAND(CM_TILECHILDREN, CmTileChildren),
    EV_COMMAND(CM_CASCADECHILDREN, CmCascadeChildren), EV_WM_SIZE, EV_WM_MOVE, EV_WM_DESTROY, END_RESPONSE_TABLE;

TMDIClient::TMDIClient(TModule* module) : TWindow(nullptr, nullptr, module) {
  Attr.Style =
      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL | MDIS_ALLCHILDSTYLES;
  Attr.ExStyle = WS_EX_CLIENTEDGE;
  Attr.X = Attr.Y = Attr.W = Attr.H = 0;
  Attr.Id = kMdiClientId;
  ClientAttr.idFirstChild = kFirstChildMenuId;
}

TMDIClient::~TMDIClient() {
  if (HWindow != nullptr && GetWindowPtr(HWindow) == this)
    DestroyChildWindows();
}

bool TMDIClient::Create() {
  Attr.Param = &ClientAttr;
  return TWindow::Create();
}

TMDIChild* TMDIClient::GetActiveMDIChild() {
  if (HWindow == nullptr)
    return nullptr;
  HWND active = reinterpret_cast<HWND>(::SendMessageA(HWindow, WM_MDIGETACTIVE, 0, 0));
  return dynamic_cast<TMDIChild*>(GetWindowPtr(active));
}

void TMDIClient::TileChildren(int tile) { SendMessage(WM_MDITILE, static_cast<TParam1>(tile)); }

void TMDIClient::CascadeChildren() { SendMessage(WM_MDICASCADE); }

void TMDIClient::EvSize(unsigned sizeType, TSize& size) {
  if (sizeType != SIZE_MINIMIZED) {
    Attr.W = size.cx;
    Attr.H = size.cy;
  }
  DefaultProcessing();
}

void TMDIClient::EvMove(TPoint& origin) {
  Attr.X = origin.x;
  Attr.Y = origin.y;
  DefaultProcessing();
}

// The system client frees its list of children when it gets WM_DESTROY, and a
// child destroyed after that refreshes the window menu from the freed list:
// under Wine it then gives MDI child ids to whatever windows the freed memory
// names, such as a tool bar's buttons. So the children go while the list holds.
void TMDIClient::EvDestroy() {
  DestroyChildWindows();
  TWindow::EvDestroy();
}

void TMDIClient::DestroyChildWindows() {
  HWND child = ::GetWindow(HWindow, GW_CHILD);
  while (child != nullptr) {
    HWND next = ::GetWindow(child, GW_HWNDNEXT);
    ::DestroyWindow(child);
    child = next;
  }
}

} // namespace owl
