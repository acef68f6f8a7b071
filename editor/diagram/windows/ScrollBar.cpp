/*
 * Ties a scroll bar control to the canvas pane that the layout entry names. The constructor makes
 * the control, and SetupWindow finds the canvas and hands this bar to it. Scroll messages then end
 * in Scrolled, which moves the canvas, while ShowPosition moves the thumb for the canvas. Both
 * record the last position, so a position already shown is not sent to the canvas again.
 */
#include "ScrollBar.h"

#include "ObjectChild.h"
#include "UIMDIChild.h"
#include "WindowLayout.h"

#include <InterfaceUtilities.h>
#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <new>

namespace {
// The control is no stop of the dialog keys.
constexpr DWORD kClearedControlStyles = WS_GROUP | WS_TABSTOP;
} // namespace

DEFINE_RESPONSE_TABLE1(ScrollBar, ChildWindow)
EV_WM_SIZE, EV_WM_HSCROLL, EV_WM_VSCROLL, END_RESPONSE_TABLE;

ScrollBar::ScrollBar(TWindow* parent, const ChildLayout* entry, bool horizontal)
    : ChildWindow(parent, entry), m_horizontal(horizontal) {
  m_control = new (std::nothrow) TScrollBar(this, kControlId, 0, 0, Attr.W, Attr.H, horizontal);
  if (!m_control) {
    MessageBoxById(IDS_OOM_SCROLL_BAR, MB_OK | MB_ICONWARNING);
    return;
  }
  m_control->Attr.Style &= ~kClearedControlStyles;
}

int ScrollBar::GetLayoutType() { return kLayoutHorizontalScrollBar; }

void ScrollBar::SetupWindow() {
  ChildWindow::SetupWindow();
  const ChildLayout* entry = GetLayoutEntry();
  auto* window = dynamic_cast<UIMDIChild*>(Parent);
  if (!entry || !window)
    return;
  // The lookup waits for set-up because a derived window such as EditMDI makes its canvas only
  // after the base constructor has made this bar.
  m_canvas = dynamic_cast<ObjectChild*>(window->FindPaneOfLayoutType(entry->relatedType));
  if (m_canvas)
    m_canvas->SetScrollBar(this, m_horizontal);
}

int ScrollBar::Position() const { return m_control ? m_control->GetPosition() : 0; }

void ScrollBar::ShowPosition(int position) {
  if (!m_control)
    return;
  m_control->SetPosition(position);
  // Read back because the control limits the position to its range; the requested value could make
  // a later action look like a move.
  m_lastPosition = m_control->GetPosition();
}

void ScrollBar::EvSize(unsigned sizeType, TSize& size) {
  TWindow::EvSize(sizeType, size);
  if (m_control)
    m_control->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void ScrollBar::EvHScroll(unsigned scrollCode, unsigned thumbPos, HWND hWndCtl) {
  TWindow::EvHScroll(scrollCode, thumbPos, hWndCtl);
  Scrolled(scrollCode);
}

void ScrollBar::EvVScroll(unsigned scrollCode, unsigned thumbPos, HWND hWndCtl) {
  TWindow::EvVScroll(scrollCode, thumbPos, hWndCtl);
  Scrolled(scrollCode);
}

void ScrollBar::Scrolled(unsigned scrollCode) {
  DebugTrace("Received scroll message %d\n", static_cast<int>(scrollCode));
  if (!m_canvas || !m_control || scrollCode == SB_THUMBTRACK || scrollCode == SB_ENDSCROLL)
    return;
  const int position = m_control->GetPosition();
  // A line-down at the end of the range leaves 5 at 5 and stops here; the initial -1 lets a first
  // action through even at position 0.
  if (position == m_lastPosition)
    return;
  m_canvas->ScrollTo(position, m_horizontal);
  m_lastPosition = position;
}
