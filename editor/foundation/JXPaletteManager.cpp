/*
 * Builds, lays out and tears down the palette's two nested windows: a caption window owned by the
 * frame's palette manager and the content window inside it. Switching between docked and floating
 * replaces the caption window but moves the content across, so its tabs and items survive. While
 * docked, the MDI client's rectangle gives the palette its top and height, and the palette's width
 * in turn sets the client's left edge.
 */
#include "JXPaletteManager.h"

#include "JXAppServices.h"
#include "JXAssert.h"
#include "JXDragWnd.h"
#include "JXInTabWnd.h"
#include "JXMainFrame.h"
#include "MessageBoxes.h"
#include "PaletteWindowClass.h"
#include "foundation_ids.h"

namespace {

CString PaletteTitle() {
  CString title;
  title.LoadString(GetModuleHandleA(nullptr), IDS_BLOCK_PALETTE_TITLE);
  return title;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

} // namespace

JXPaletteManager::JXPaletteManager(JXMainFrame* pMainFrame) : m_pMainFrame(pMainFrame) {}

JXPaletteManager::~JXPaletteManager() {
  // Unhooked first, so the frame cannot reach the content window while it is being destroyed.
  if (m_pMainFrame && m_pMainFrame->m_pPaletteManager == this)
    m_pMainFrame->m_pPaletteManager = nullptr;
  DestroyWindows();
  // DestroyWindows has just parked the caption object here; no later retirement will delete it.
  delete m_pRetiredPalette;
}

JXInnerWnd* JXPaletteManager::CreateInnerWnd() {
  JX_ASSERT(0);
  return nullptr;
}

JXInnerWnd* JXTabPaletteMgr::CreateInnerWnd() { return new JXInTabWnd; }

void JXPaletteManager::RegisterPaletteClass() {
  // A filled name marks the class as registered, so repeated calls of Show do it once.
  if (!m_pClassName.IsEmpty())
    return;
  // The windows are made with the frame's instance (JXWnd::Create).
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_pMainFrame->m_hWnd, GWLP_HINSTANCE));
  ATOM a = RegisterPaletteWindowClass(instance, kPaletteClassName, IDC_SIZEALL);
  JX_ASSERT(a != 0);
  m_pClassName = kPaletteClassName;
}

RECT JXPaletteManager::MDIClientRect() const {
  RECT rect{};
  HWND client = m_pMainFrame->m_hWndMDIClient;
  if (!client)
    return rect;
  GetWindowRect(client, &rect);
  // Both corners are mapped from screen to frame client coordinates, the ones MoveWindow expects
  // for a child.
  MapWindowPoints(nullptr, m_pMainFrame->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void JXPaletteManager::MoveMDIClient(const RECT& rect) {
  HWND client = m_pMainFrame->m_hWndMDIClient;
  if (!client)
    return;
  MoveWindow(client, rect.left, rect.top, Width(rect), Height(rect), TRUE);
  InvalidateRect(client, nullptr, TRUE);
}

void JXPaletteManager::Show() {
  RegisterPaletteClass();
  JX_ASSERT(m_pPalette == 0);
  if (m_pPalette)
    return;
  m_pPalette = new JXDragWnd(this);
  RECT rect;
  // The floating rectangle is in screen coordinates, the docked one in the frame's client
  // coordinates.
  if (m_bFloating) {
    rect = {m_ptFloat.x, m_ptFloat.y, m_ptFloat.x + m_sizeFloat.cx, m_ptFloat.y + m_sizeFloat.cy};
  } else {
    RECT client = MDIClientRect();
    m_sizeDock.cy = Height(client);
    m_ptDock = {0, client.top};
    rect = {0, client.top, m_sizeDock.cx, client.top + m_sizeDock.cy};
  }
  if (!m_pPalette->Create(PaletteTitle().c_str(), rect.left, rect.top, Width(rect), Height(rect), m_pMainFrame->m_hWnd,
                          m_bFloating) ||
      !m_pPalette->m_hWnd) {
    delete m_pPalette;
    m_pPalette = nullptr;
    MessageBoxById(IDS_PALETTE_NOT_SHOWN, MB_OK | MB_ICONWARNING);
    JXGetAppServices().UpdateCommandUI();
    return;
  }

  RECT inner;
  if (m_bFloating)
    m_pPalette->GetClientRect(&inner);
  else
    GetInnerRect(m_pPalette, &inner);
  // Content left from a former caption window is adopted; otherwise the derived manager makes it.
  if (m_pInnerWnd) {
    m_pInnerWnd->SetParent(m_pPalette);
    m_pInnerWnd->MoveWindow(&inner, TRUE);
  } else {
    m_pInnerWnd = CreateInnerWnd();
    if (m_pInnerWnd)
      m_pInnerWnd->Create(inner.left, inner.top, inner.right, inner.bottom, m_pPalette->m_hWnd);
  }
  JXGetAppServices().UpdateCommandUI();
}

void JXPaletteManager::Hide() {
  DestroyWindows();
  JXGetAppServices().UpdateCommandUI();
}

void JXPaletteManager::DestroyWindows() {
  // Comes first, since ending a move still needs m_pPalette to give the mouse back.
  CancelTrack();
  if (m_pInnerWnd) {
    if (m_pInnerWnd->m_hWnd)
      m_pInnerWnd->DestroyWindow();
    delete m_pInnerWnd;
    m_pInnerWnd = nullptr;
  }
  JXDragWnd* palette = m_pPalette;
  // Cleared before the window goes, so messages sent during its destruction find no palette.
  m_pPalette = nullptr;
  RetirePalette(palette);
}

// Destroys the window at once but keeps its object until the next retirement or the destructor. At
// most one object waits here.
void JXPaletteManager::RetirePalette(JXDragWnd* palette) {
  delete m_pRetiredPalette;
  m_pRetiredPalette = palette;
  if (palette && palette->m_hWnd)
    palette->DestroyWindow();
}

void JXPaletteManager::Close() { Hide(); }

void JXPaletteManager::ToggleDock() {
  m_bFloating = !m_bFloating;
  Recreate();
}

void JXPaletteManager::Recreate() {
  CancelTrack();
  JXDragWnd* old = m_pPalette;
  // Show requires an empty m_pPalette. The old window must outlive that call, because destroying
  // it earlier would take its child, the content, along.
  m_pPalette = nullptr;
  Show();
  RetirePalette(old);
  RECT client = MDIClientRect();
  // With a dock width of 213, floating turns a client of 213..1000 into 213..1213 and shifts it to
  // 0..1000. Docking turns 0..1000 into 0..787 and shifts it to 213..1000.
  if (m_bFloating) {
    client.right += m_sizeDock.cx;
    OffsetRect(&client, -client.left, 0);
  } else {
    client.right -= m_sizeDock.cx;
    OffsetRect(&client, m_sizeDock.cx - client.left, 0);
  }
  MoveMDIClient(client);
}

void JXPaletteManager::OnFrameSize(int cx, int cy) {
  if (m_bFloating || !m_pPalette)
    return;
  // The vertical extent comes from the MDI client as it stands, so that must be laid out before
  // this call; cy is not read.
  RECT client = MDIClientRect();
  m_sizeDock.cy = Height(client);
  m_ptDock = {0, client.top};
  m_pPalette->InvalidateRect(TRUE);
  m_pPalette->MoveWindow(0, client.top, m_sizeDock.cx, m_sizeDock.cy, TRUE);
  MoveMDIClient({m_sizeDock.cx, client.top, cx, client.bottom});
  if (m_pInnerWnd && m_pInnerWnd->m_hWnd) {
    RECT inner;
    GetInnerRect(m_pPalette, &inner);
    m_pInnerWnd->MoveWindow(&inner, TRUE);
  }
}

void JXPaletteManager::OnCaptionSize(int cx, int cy) {
  if (!m_pPalette || !m_pPalette->m_hWnd)
    return;
  RECT inner;
  if (m_bFloating) {
    RECT window;
    // The outer size is stored, not cx and cy, because Show and ApplyMove pass it as the window's
    // full size.
    m_pPalette->GetWindowRect(&window);
    m_sizeFloat = {Width(window), Height(window)};
    m_pPalette->GetClientRect(&inner);
  } else {
    SIZE old = m_sizeDock;
    m_sizeDock = {cx, cy};
    m_pPalette->InvalidateRect(TRUE);
    if (old.cx != cx || old.cy != cy) {
      // The MDI client stays beside the palette.
      RECT client = MDIClientRect();
      // Widening the palette from 213 to 250 moves the client's left edge by 37 and leaves its
      // right edge in place.
      client.left += cx - old.cx;
      client.bottom += cy - old.cy;
      MoveMDIClient(client);
    }
    GetInnerRect(m_pPalette, &inner);
  }
  // During a switch the content may still belong to the former caption window; then it is not
  // resized here.
  if (m_pInnerWnd && m_pInnerWnd->m_hWnd && GetParent(m_pInnerWnd->m_hWnd) == m_pPalette->m_hWnd)
    m_pInnerWnd->MoveWindow(&inner, TRUE);
}

void JXPaletteManager::GetInnerRect(JXWnd* pWnd, RECT* rect) {
  pWnd->GetClientRect(rect);
  // With edges of 2 pixels, a client area of 213 by 400 shrinks to 6..207 by 6..394, loses the
  // grip to end at 202, and finishes as 8..200 by 8..392.
  InflateRect(rect, -kInnerInset, -kInnerInset);
  rect->right -= kGripWidth;
  InflateRect(rect, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
}
