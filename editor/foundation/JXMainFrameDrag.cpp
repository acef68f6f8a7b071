/*
 * Runs the drag of an icon image over the screen and delivers it to a canvas of the page window
 * that was topmost when the drag began. BeginDrag fixes that target and the data, DragMove snaps
 * the image and remembers the icon's screen position, and EndDrag sends this position to the
 * canvas or tells the user why nothing was dropped.
 */
#include "JXMainFrame.h"

#include "JXAppServices.h"
#include "JXDragCanvas.h"
#include "JXFaultHandler.h"
#include "JXArgList.h"
#include "JXImageList.h"
#include "MessageBoxSeam.h"
#include "PaletteMessages.h"

#include <diagram_ids.h>

namespace {

constexpr int kClassNameChars = 19;

bool IsCanvasWindow(HWND hWnd) {
  char name[kClassNameChars + 1] = "";
  ::GetClassNameA(hWnd, name, sizeof name);
  return lstrcmpA(name, kCanvasWindowClass) == 0;
}

// The drop and snap messages carry pointers: only windows of this thread get them.
bool IsOwnWindow(HWND hWnd) {
  DWORD process = 0;
  return ::GetWindowThreadProcessId(hWnd, &process) == ::GetCurrentThreadId() && process == ::GetCurrentProcessId();
}

// Asks the running drag for its hotspot, so it must be called before the image drag is ended.
POINT DragHotspot() {
  POINT position{}, hotspot{};
  ::ImageList_GetDragImage(&position, &hotspot);
  return hotspot;
}

int DragImageWidth() {
  POINT position{}, hotspot{};
  HIMAGELIST image = ::ImageList_GetDragImage(&position, &hotspot);
  int width = 0, height = 0;
  if (image)
    ::ImageList_GetIconSize(image, &width, &height);
  return width;
}

// Measures the first icon of the resized list; without a list or an image the width counts as 0.
int PaletteIconWidth() {
  IMAGEINFO info{};
  JXImageListEx* icons = JXImageListEx::m_pResizedIconIL;
  if (!icons || !icons->GetImageInfo(0, &info))
    return 0;
  return info.rcImage.right - info.rcImage.left;
}

void ReportCannotMoveBetweenPages() {
  JXFaultHandlerObj* handler = GetFaultHandler();
  if (!handler)
    return;
  JXArgList message(IDS_CANT_MOVE_BETWEEN_PAGES);
  handler->Report(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, &message, nullptr, 0, __FILE__, __LINE__);
}

// A palette drop that lands beside the page says why nothing was added.
void ReportDropOffThePage() {
  char text[256] = "";
  JXAppServices& services = JXGetAppServices();
  if (::LoadStringA(services.GetProgramInstance(), IDS_DROP_OFF_THE_PAGE, text, sizeof text) > 0)
    if (JXFrameServices* frame = services.GetMainFrame())
      frame->SetStatusText(text, TRUE);
}

} // namespace

// Only direct children pass, and none do when the drag began with no page window.
BOOL JXMainFrame::IsTargetChild(HWND hWnd) const {
  return hWnd && m_hWndDragTarget && ::GetAncestor(hWnd, GA_PARENT) == m_hWndDragTarget;
}

BOOL JXMainFrame::IsTargetCanvas(HWND hWnd) const {
  return IsTargetChild(hWnd) && IsCanvasWindow(hWnd) && IsOwnWindow(hWnd);
}

void JXMainFrame::BeginDrag(HIMAGELIST himl, int x, int y, LPARAM dwData, const POINT* pHotspot, int mode) {
  m_nDragMode = mode;
  m_dwDragData = dwData;
  m_ptDragLast = {x, y};
  // The first child in the z-order is the active page; it stays the target for the whole drag.
  m_hWndDragTarget = m_hWndMDIClient ? ::GetWindow(m_hWndMDIClient, GW_CHILD) : nullptr;
  POINT hotspot = pHotspot ? *pHotspot : POINT{0, 0};
  ::ImageList_BeginDrag(himl, 0, hotspot.x, hotspot.y);
  ::ImageList_DragEnter(::GetDesktopWindow(), x, y);
}

void JXMainFrame::DragMove(WPARAM, int x, int y, ObjectChild* pCanvas) {
  POINT hotspot = DragHotspot();
  // The icon sits centred in the drag image, which is as wide as its label.
  int centre = DragImageWidth() / 2 - PaletteIconWidth() / 2;
  // With an image 100 wide, an icon 32 wide and a hotspot at 10, centre is 50 - 16 = 34, so a
  // cursor at x 500 puts the icon at 524. The move below undoes the shift: 524 + 10 - 34 = 500,
  // unless snapping changed the point.
  POINT icon{x - hotspot.x + centre, y - hotspot.y};
  HWND canvas = ::WindowFromPoint(icon);
  if (IsTargetCanvas(canvas)) {
    JXGetAppServices().SetArrowCursor();
    ::ScreenToClient(canvas, &icon);
    // Snapping works in the canvas's client coordinates, hence the conversions on both sides.
    JXGetDragCanvas().SnapPoint(canvas, &icon);
    ::ClientToScreen(canvas, &icon);
  } else if (pCanvas) {
    JXGetDragCanvas().DragAutoScroll(pCanvas, icon);
  } else {
    JXGetAppServices().SetNoCursor();
  }
  // Kept in screen coordinates after any snapping; EndDrag sends this point, not the place of the
  // release.
  m_ptDragLast = icon;
  ::ImageList_DragMove(icon.x + hotspot.x - centre, icon.y + hotspot.y);
}

void JXMainFrame::EndDrag(int x, int y, BOOL bFromPalette) {
  // Read first, because ending the drag discards the image and its hotspot.
  POINT hotspot = DragHotspot();
  JXEndImageDrag();
  POINT corner{x - hotspot.x, y - hotspot.y};
  HWND hWnd = ::WindowFromPoint(corner);
  if (IsTargetCanvas(hWnd)) {
    // Each coordinate is cut to 16 bits: -10, left of the main monitor, travels as 0xFFF6 and must
    // be read back as signed.
    LPARAM point = MAKELPARAM(static_cast<WORD>(m_ptDragLast.x), static_cast<WORD>(m_ptDragLast.y));
    ::SendMessageA(hWnd, WM_UI_DROPICON, static_cast<WPARAM>(m_dwDragData), point);
  } else if (IsTargetChild(hWnd) || bFromPalette) {
    if (bFromPalette)
      ReportDropOffThePage();
    JXMessageBeep(MB_OK);
  } else {
    ReportCannotMoveBetweenPages();
  }
}
