/*
 * Turns the mouse and window messages of a palette's caption window into calls on its manager,
 * which does the moving, docking and hiding. OnNcHitTest prepares the way: it reports the title as
 * client area, so that presses and double clicks there arrive as ordinary mouse messages. A press
 * then starts the track, moves and the release pass on screen points, and a cancelled mode or lost
 * capture ends it.
 */
#include "JXDragWnd.h"

#include "JXDC.h"
#include "JXPaletteManager.h"

namespace {

constexpr DWORD kFloatingExStyle = WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW;
constexpr DWORD kFloatingStyle =
    WS_POPUPWINDOW | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_DLGFRAME | WS_THICKFRAME;
constexpr DWORD kDockedStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kRaisedEdgeWiden = 2;
constexpr int kSunkenEdgeNarrow = 3;

} // namespace

// Floating makes a framed popup with a title, docked a plain child window, which needs a parent.
BOOL JXDragWnd::Create(const char* title, int x, int y, int width, int height, HWND hwndParent, BOOL bFloating) {
  return JXWnd::Create(bFloating ? kFloatingExStyle : 0, kPaletteClassName, title,
                       bFloating ? kFloatingStyle : kDockedStyle, x, y, width, height, hwndParent, nullptr, nullptr);
}

LRESULT JXDragWnd::OnClose() {
  // Destroys this window; nothing may follow.
  m_pManager->Hide();
  return 0;
}

LRESULT JXDragWnd::OnLButtonDown(WPARAM, WORD, WORD) {
  m_pManager->TrackMove();
  return 0;
}

POINT JXDragWnd::ScreenPoint(WORD x, WORD y) const {
  // Held by the mouse, the caption hears points left of and above itself.
  POINT p{static_cast<short>(x), static_cast<short>(y)};
  ::ClientToScreen(m_hWnd, &p);
  return p;
}

LRESULT JXDragWnd::OnMouseMove(WPARAM, WORD x, WORD y) {
  m_pManager->TrackMouseMove(ScreenPoint(x, y));
  return 0;
}

LRESULT JXDragWnd::OnLButtonUp(WPARAM, WORD x, WORD y) {
  // The move may re-create the palette; this object stays until later.
  m_pManager->TrackRelease(ScreenPoint(x, y));
  return 0;
}

LRESULT JXDragWnd::OnLButtonDblClk(WPARAM, WORD, WORD) {
  m_pManager->ToggleDock();
  return 0;
}

LRESULT JXDragWnd::OnNcHitTest(WORD x, WORD y) {
  LRESULT hit = JXWnd::OnNcHitTest(x, y);
  // A press on the title starts the palette's own move.
  if (hit == HTCAPTION)
    return HTCLIENT;
  if (hit == HTCLIENT) {
    RECT window;
    GetWindowRect(&window);
    // Screen coordinates are signed: on a monitor left of the primary one, 0xFFF6 means -10.
    int screenX = static_cast<short>(x);
    // A strip at the right edge is reported as the sizing border, so the system itself handles the
    // resizing there.
    if (screenX >= window.right - JXPaletteManager::kGripWidth)
      return HTRIGHT;
  }
  return hit;
}

LRESULT JXDragWnd::OnPaint() {
  JXPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  RECT raised = client;
  raised.right += kRaisedEdgeWiden;
  DrawEdge(dc.m_hDC, &raised, EDGE_RAISED, BF_RIGHT);
  RECT sunken = client;
  // In a client area 100 wide the frame ends at 97 and leaves three columns free beside it.
  sunken.right -= kSunkenEdgeNarrow;
  DrawEdge(dc.m_hDC, &sunken, EDGE_SUNKEN, BF_TOP | BF_RIGHT | BF_BOTTOM);
  return 0;
}

LRESULT JXDragWnd::OnSize(WPARAM, WORD cx, WORD cy) {
  m_pManager->OnCaptionSize(cx, cy);
  return 0;
}

LRESULT JXDragWnd::OnCancelMode() {
  m_pManager->CancelMode();
  return JXWnd::OnCancelMode();
}

LRESULT JXDragWnd::OnCaptureChanged(HWND hwndNew) {
  // Capture passing to this same window is no loss, so the track goes on.
  if (hwndNew != m_hWnd)
    m_pManager->CancelTrack();
  return JXWnd::OnCaptureChanged(hwndNew);
}
