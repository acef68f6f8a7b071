/*
 * Runs the palette's content window: a tab control with a list view inside it. Messages fill the
 * tabs and items, each carrying a value that the window hands back to the main frame when a tab is
 * chosen or an item is dragged. During a drag this window holds the mouse and passes moves and the
 * release to the frame in screen coordinates. The drag flag and the mouse capture must change
 * together, and losing the capture cancels the drag. The palette's image lists must exist before
 * the window is created.
 */
#include "JXInTabWnd.h"

#include "JXAppServices.h"
#include "JXAssert.h"
#include "JXImageList.h"
#include "JXListCtrl.h"
#include "JXMainFrame.h"
#include "JXPalettePBItem.h"
#include "JXTabCtrl.h"
#include "MessageBoxSeam.h"
#include "PaletteMessages.h"
#include "foundation_ids.h"

#include <CString.h>
#include <windowsx.h>

namespace {

constexpr int kTabMargin = 2;
constexpr int kTabFontHeight = -8;
constexpr const char* kTabFontFace = "MS Sans Serif";
constexpr DWORD kTabStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
// LVS_SHAREIMAGELISTS keeps the list view from destroying its image lists with itself; they are
// program-wide and outlive it.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | LVS_SINGLESEL | LVS_SHAREIMAGELISTS | LVS_AUTOARRANGE;

// The list view's rectangle in the tab control: its display area, one pixel
// wider on the left and one shorter on the top.
RECT ListRect(JXTabCtrl* tabs, int width, int height) {
  RECT r{0, 0, width, height};
  tabs->AdjustRect(FALSE, &r);
  r.left -= 1;
  r.top += 1;
  return r;
}

// A control's window goes with its parent; its wrapper must forget it.
template <class T> void DestroyControl(T*& control) {
  if (!control)
    return;
  if (::IsWindow(control->m_hWnd))
    ::DestroyWindow(control->m_hWnd);
  control->m_hWnd = nullptr;
  delete control;
  // The caller's pointer is cleared through the reference, so the destructor finds nothing left to
  // do after DestroyWindow has run.
  control = nullptr;
}

// Mouse positions are signed 16-bit values: 0xFFFB must become -5, not 65531.
POINT SignedPoint(WORD x, WORD y) { return {static_cast<short>(x), static_cast<short>(y)}; }

JXMainFrame* FrameView() { return JXGetAppServices().GetFrameWindow(); }

} // namespace

JXInTabWnd::~JXInTabWnd() {
  DestroyControl(m_pListCtrl);
  DestroyControl(m_pTabCtrl);
  if (m_hTabFont)
    DeleteObject(m_hTabFont);
}

BOOL JXInTabWnd::DestroyWindow() {
  // The list view is a child of the tab control, so it goes first, while its window still exists.
  DestroyControl(m_pListCtrl);
  DestroyControl(m_pTabCtrl);
  BOOL result = JXInnerWnd::DestroyWindow();
  // WM_SETFONT does not hand the font over, so this window deletes it, and only after the tab
  // control that used it is gone.
  if (m_hTabFont) {
    DeleteObject(m_hTabFont);
    m_hTabFont = nullptr;
  }
  return result;
}

LRESULT JXInTabWnd::OnClose() {
  // The content window cannot be closed.
  JXMessageBeep(MB_OK);
  return 0;
}

LRESULT JXInTabWnd::OnCreate(LPARAM) {
  RECT client;
  GetClientRect(&client);
  RECT tabRect{kTabMargin, kTabMargin, client.right - kTabMargin, client.bottom - kTabMargin};
  m_pTabCtrl = new JXTabCtrl;
  m_pTabCtrl->Create(kTabStyle, &tabRect, this, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabControlId)));

  LOGFONTA font{};
  font.lfHeight = kTabFontHeight;
  font.lfWeight = FW_NORMAL;
  lstrcpynA(font.lfFaceName, kTabFontFace, LF_FACESIZE);
  m_hTabFont = CreateFontIndirectA(&font);
  m_pTabCtrl->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hTabFont), FALSE);

  CString loading;
  loading.LoadString(GetModuleHandleA(nullptr), IDS_PALETTE_LOADING);
  TCITEMA placeholder{};
  placeholder.mask = TCIF_TEXT;
  placeholder.pszText = const_cast<char*>(loading.c_str());
  m_pTabCtrl->InsertItem(0, &placeholder);
  // The placeholder is not counted in m_nTabs; the flag makes the first real tab remove it and
  // take index 0.
  m_bPlaceholderTab = TRUE;

  // The list view is created inside the tab control, so its rectangle is in the tab control's
  // coordinates and starts from the tab's size, not the client area's.
  RECT list = ListRect(m_pTabCtrl, tabRect.right - tabRect.left, tabRect.bottom - tabRect.top);
  m_pListCtrl = new JXListCtrl;
  m_pListCtrl->Create(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "ListView", kListStyle, list.left, list.top,
                      list.right - list.left, list.bottom - list.top, m_pTabCtrl->m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListViewId)), nullptr);
  JX_ASSERT(JXImageListEx::m_pResizedIconIL != 0);
  m_pListCtrl->SetImageList(JXImageListEx::m_pResizedIconIL, LVSIL_NORMAL);
  return 0;
}

LRESULT JXInTabWnd::OnSize(WPARAM, WORD cx, WORD cy) {
  // A size message may come while the controls do not exist, and then there is nothing to lay out.
  if (!m_pTabCtrl || !m_pListCtrl)
    return 0;
  // Takes the margin off both sides: a client width of 200 gives a tab control 196 wide. Positions
  // stay as OnCreate set them.
  int width = cx - 2 * kTabMargin, height = cy - 2 * kTabMargin;
  m_pTabCtrl->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  RECT list = ListRect(m_pTabCtrl, width, height);
  m_pListCtrl->SetWindowPos(nullptr, 0, 0, list.right - list.left, list.bottom - list.top, SWP_NOMOVE | SWP_NOZORDER);
  return 0;
}

// Must be paired with EndUpdate, which turns drawing on again and puts the resized icons back.
void JXInTabWnd::BeginUpdate() {
  SendMessage(WM_SETREDRAW, FALSE, 0);
  if (m_pListCtrl)
    m_pListCtrl->SetImageList(JXImageListEx::m_pBaseIconIL, LVSIL_NORMAL);
}

void JXInTabWnd::EndUpdate() {
  if (m_pListCtrl)
    m_pListCtrl->SetImageList(JXImageListEx::m_pResizedIconIL, LVSIL_NORMAL);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  // Changes made while drawing was off were not painted, so the whole list view is marked for
  // repainting.
  if (m_pListCtrl)
    m_pListCtrl->InvalidateRect(TRUE);
}

int JXInTabWnd::GetCurSel() { return m_pTabCtrl ? static_cast<int>(m_pTabCtrl->SendMessage(TCM_GETCURSEL, 0, 0)) : -1; }

// Appends at m_nItems, which OnClearPaletteItems and OnResetPalette set back to 0 together with
// the control. The item's data is stored in the row, where OnBeginDrag reads it back.
LRESULT JXInTabWnd::OnAddPaletteItem(LPARAM lParam) {
  auto* item = reinterpret_cast<JXPalettePBItem*>(lParam);
  if (!item || !m_pListCtrl)
    return 0;
  LVITEMA lvItem{};
  lvItem.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  lvItem.iItem = m_nItems;
  lvItem.pszText = const_cast<char*>(item->GetName());
  lvItem.iImage = item->GetImage();
  lvItem.lParam = item->GetData();
  m_pListCtrl->SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lvItem));
  ++m_nItems;
  return 0;
}

LRESULT JXInTabWnd::OnClearPaletteItems() {
  if (m_pListCtrl)
    m_pListCtrl->SendMessage(LVM_DELETEALLITEMS, 0, 0);
  m_nItems = 0;
  return 0;
}

// The text pointer comes in wParam and the tab's value in lParam; OnSelChange later sends that
// value to the frame. Answers the new tab's index, or -1 without a tab control.
LRESULT JXInTabWnd::OnAddPaletteTab(WPARAM wParam, LPARAM lParam) {
  if (!m_pTabCtrl)
    return -1;
  if (m_bPlaceholderTab) {
    m_pTabCtrl->SendMessage(TCM_DELETEALLITEMS, 0, 0);
    m_bPlaceholderTab = FALSE;
  }
  TCITEMA tab{};
  tab.mask = TCIF_TEXT | TCIF_PARAM;
  tab.pszText = reinterpret_cast<char*>(wParam);
  tab.lParam = lParam;
  int index = m_pTabCtrl->InsertItem(m_nTabs, &tab);
  ++m_nTabs;
  return index;
}

// TCM_SETCURSEL sends no selection notification, so selecting a tab this way does not tell the
// main frame.
LRESULT JXInTabWnd::OnSelectPaletteTab(WPARAM wParam) {
  if (m_pTabCtrl)
    m_pTabCtrl->SendMessage(TCM_SETCURSEL, wParam, 0);
  return 0;
}

LRESULT JXInTabWnd::OnResetPalette() {
  if (m_pListCtrl)
    m_pListCtrl->SendMessage(LVM_DELETEALLITEMS, 0, 0);
  if (m_pTabCtrl)
    m_pTabCtrl->SendMessage(TCM_DELETEALLITEMS, 0, 0);
  // The placeholder flag may still be set here; the next OnAddPaletteTab then merely clears an
  // empty control.
  m_nItems = 0;
  m_nTabs = 0;
  return 0;
}

LRESULT JXInTabWnd::OnSelChange() {
  JXMainFrame* frame = FrameView();
  if (!m_pTabCtrl || !frame || !frame->m_hWnd)
    return 0;
  // Zeroed first, so with no tab selected the lookup fails and the frame receives 0.
  TCITEMA tab{};
  tab.mask = TCIF_PARAM;
  m_pTabCtrl->SendMessage(TCM_GETITEMA, GetCurSel(), reinterpret_cast<LPARAM>(&tab));
  ::SendMessageA(frame->m_hWnd, WM_UI_SELECTGROUP, 0, tab.lParam);
  return 0;
}

LRESULT JXInTabWnd::OnBeginDrag(NMHDR* pnmh) {
  auto* notify = reinterpret_cast<NMLISTVIEW*>(pnmh);
  JX_ASSERT(m_bDragging == 0);
  JXMainFrame* frame = FrameView();
  if (m_bDragging || !notify || !frame || !m_pListCtrl)
    return 0;
  if (frame->m_hWnd)
    ::SendMessageA(frame->m_hWnd, WM_UI_GETCANVAS, 0, 0);
  // Only one image-list drag can run at a time, so any left over is ended before a new one starts.
  JXEndImageDrag();
  m_bDragging = TRUE;
  POINT imageTopLeft{};
  auto image = reinterpret_cast<HIMAGELIST>(
      m_pListCtrl->SendMessage(LVM_CREATEDRAGIMAGE, notify->iItem, reinterpret_cast<LPARAM>(&imageTopLeft)));
  // The capture goes to this window and not to the list view, so the moves and the release reach
  // the handlers below even outside the palette.
  SetCapture(m_hWnd);
  // The hotspot is the cursor's place within the image: a press at (50, 30) on an image whose
  // corner is at (40, 20) gives (10, 10).
  POINT hotspot{notify->ptAction.x - imageTopLeft.x, notify->ptAction.y - imageTopLeft.y};
  POINT cursor = notify->ptAction;
  // The notification's point is relative to the list view, while the frame expects screen
  // coordinates.
  m_pListCtrl->ClientToScreen(&cursor);
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = notify->iItem;
  m_pListCtrl->SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  frame->BeginDrag(image, cursor.x, cursor.y, item.lParam, &hotspot, JXMainFrame::kDragImageMode);
  // The drag keeps its own copy of the image.
  if (image)
    ImageList_Destroy(image);
  return 0;
}

LRESULT JXInTabWnd::OnMouseMove(WPARAM keys, WORD x, WORD y) {
  if (!m_bDragging) {
    // Without a drag of its own, a move over this window takes down any drag image still on the
    // screen.
    JXEndImageDrag();
    return JXInnerWnd::OnMouseMove(keys, x, y);
  }
  // Past the window's left or top edge the words are negative.
  POINT cursor = SignedPoint(x, y);
  ClientToScreen(&cursor);
  if (JXMainFrame* frame = FrameView())
    frame->DragMove(keys, cursor.x, cursor.y, nullptr);
  return 0;
}

LRESULT JXInTabWnd::OnLButtonUp(WPARAM keys, WORD x, WORD y) {
  if (!m_bDragging)
    return JXInnerWnd::OnLButtonUp(keys, x, y);
  POINT cursor = SignedPoint(x, y);
  ClientToScreen(&cursor);
  // Cleared first: releasing the capture is no loss of the mouse.
  m_bDragging = FALSE;
  ReleaseCapture();
  if (JXMainFrame* frame = FrameView())
    frame->EndDrag(cursor.x, cursor.y, TRUE);
  else
    JXEndImageDrag();
  return 0;
}

// Ends the drag without a drop. The flag is cleared before the release because ReleaseCapture
// sends WM_CAPTURECHANGED at once, which would otherwise come back here. The capture is released
// only if still held, since OnCaptureChanged calls this after it has been lost.
void JXInTabWnd::CancelDrag() {
  m_bDragging = FALSE;
  if (GetCapture() == m_hWnd)
    ReleaseCapture();
  JXEndImageDrag();
}

LRESULT JXInTabWnd::OnCancelMode() {
  if (m_bDragging)
    CancelDrag();
  return JXInnerWnd::OnCancelMode();
}

LRESULT JXInTabWnd::OnCaptureChanged(HWND hwndNew) {
  // Capture passing to this same window is no loss, so it does not cancel the drag.
  if (m_bDragging && hwndNew != m_hWnd)
    CancelDrag();
  return JXInnerWnd::OnCaptureChanged(hwndNew);
}
