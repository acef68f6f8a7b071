/*
 * Follows the mouse while the user moves the palette, showing an outline instead of moving the
 * window. TrackMove takes the mouse, each TrackMouseMove proposes a docked or floating outline,
 * and TrackRelease ends the tracking and applies the last proposal. Cancelling takes the same way
 * out through EndTracking but applies nothing.
 */
#include "JXPaletteManager.h"

#include "JXAssert.h"
#include "JXDC.h"
#include "JXDragWnd.h"
#include "JXInnerWnd.h"
#include "JXMainFrame.h"

namespace {

constexpr int kOutlineWidth = 3;

} // namespace

void JXPaletteManager::TrackMove() {
  if (!m_pPalette || m_bTracking)
    return;
  m_pPalette->GetWindowRect(&m_rcStart);
  // No lock on the desktop's updates: a window laid out during the move
  // would take it or release it, and the move has no need of it.
  m_pDragDC = JXWnd::GetDesktopWindow()->GetDCEx(nullptr, DCX_CACHE | DCX_WINDOW);
  m_bFirstDraw = TRUE;
  m_bFloatTarget = m_bFloating;
  // A press and release without a move leaves the palette where it is.
  m_bMoved = FALSE;
  m_bTracking = TRUE;
  SetCapture(m_pPalette->m_hWnd);
  // Without the mouse the release would never be seen, so the move ends at once.
  if (GetCapture() != m_pPalette->m_hWnd)
    EndTracking();
}

void JXPaletteManager::TrackMouseMove(POINT cursor) {
  if (!m_bTracking)
    return;
  if (!m_bMoved) {
    // The offset leads from the cursor to the window's corner: a window at 300 held at 340 gives
    // -40.
    m_ptOffset = {m_rcStart.left - cursor.x, m_rcStart.top - cursor.y};
    m_bMoved = TRUE;
  }
  ProposeOutline(cursor, m_rcStart);
}

void JXPaletteManager::TrackRelease(POINT cursor) {
  if (!m_bTracking)
    return;
  // The outline and the mouse are given up before ApplyMove may replace the window. EndTracking
  // leaves m_bMoved and the offset for it.
  EndTracking();
  if (m_bMoved)
    ApplyMove(cursor);
}

void JXPaletteManager::CancelTrack() {
  if (m_bTracking)
    EndTracking();
}

void JXPaletteManager::CancelMode() {
  CancelTrack();
  if (m_pInnerWnd && m_pInnerWnd->m_hWnd)
    m_pInnerWnd->SendMessage(WM_CANCELMODE, 0, 0);
}

void JXPaletteManager::ProposeOutline(POINT cursor, const RECT& start) {
  int left = cursor.x + m_ptOffset.x;
  RECT client{};
  if (m_pMainFrame->m_hWndMDIClient)
    GetWindowRect(m_pMainFrame->m_hWndMDIClient, &client);
  RECT outline;
  // Docking is proposed while a third of the starting width does not reach the MDI client. At
  // width 526 and a client edge of 213, the third is 175, so a left edge below 38 docks.
  if (left + MulDiv(start.right - start.left, 1, 3) < client.left) {
    m_bFloatTarget = FALSE;
    outline = {cursor.x, cursor.y, cursor.x + m_sizeDock.cx, cursor.y + (client.bottom - client.top)};
  } else {
    m_bFloatTarget = TRUE;
    outline = {cursor.x, cursor.y, cursor.x + m_sizeFloat.cx, cursor.y + m_sizeFloat.cy};
    // The cursor stays inside the floating outline.
    if (m_sizeFloat.cx < -m_ptOffset.x)
      m_ptOffset.x = -(m_sizeFloat.cx / 2);
    // Held 400 down a tall docked palette, a floating height of 244 would miss the cursor, so the
    // offset becomes -122. ApplyMove uses the changed offset too.
    if (m_sizeFloat.cy < -m_ptOffset.y)
      m_ptOffset.y = -(m_sizeFloat.cy / 2);
  }
  OffsetRect(&outline, m_ptOffset.x, m_ptOffset.y);
  if (!m_bFirstDraw && EqualRect(&outline, &m_rcDrag))
    return;
  // The old outline must be erased before the new one is drawn, as both use the same inverting
  // call.
  if (!m_bFirstDraw)
    DrawOutline(m_rcDrag);
  DrawOutline(outline);
  m_rcDrag = outline;
  m_bFirstDraw = FALSE;
}

void JXPaletteManager::DrawOutline(const RECT& outline) {
  if (!m_pDragDC)
    return;
  for (int inset = 0; inset < kOutlineWidth; ++inset) {
    RECT r = outline;
    InflateRect(&r, -inset, -inset);
    // DrawFocusRect inverts pixels, so drawing the same rectangle again removes it; three nested
    // ones make the thick line.
    DrawFocusRect(m_pDragDC->m_hDC, &r);
  }
}

void JXPaletteManager::EndTracking() {
  // Cleared first: giving the mouse back reports a capture change.
  m_bTracking = FALSE;
  if (!m_bFirstDraw)
    DrawOutline(m_rcDrag);
  m_bFirstDraw = TRUE;
  if (m_pPalette && GetCapture() == m_pPalette->m_hWnd)
    ReleaseCapture();
  if (m_pDragDC)
    JXWnd::GetDesktopWindow()->ReleaseDC(m_pDragDC);
  m_pDragDC = nullptr;
}

void JXPaletteManager::ApplyMove(POINT cursor) {
  POINT position{cursor.x + m_ptOffset.x, cursor.y + m_ptOffset.y};
  if (m_bFloatTarget != m_bFloating) {
    m_bFloating = m_bFloatTarget;
    // Stored before Recreate, because Show places the new window from it.
    if (m_bFloating)
      m_ptFloat = position;
    Recreate();
  } else if (m_bFloating && m_pPalette) {
    m_ptFloat = position;
    m_pPalette->MoveWindow(position.x, position.y, m_sizeFloat.cx, m_sizeFloat.cy, TRUE);
  }
}
