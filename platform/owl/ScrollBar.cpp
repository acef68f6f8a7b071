/*
 * Keeps a scroll bar's range and position in the object and copies them to the control while its
 * window exists. They can be set before creation; SetupWindow then applies them, range first,
 * because Windows holds a position within the range. HandleScroll receives the notifications from
 * TWindow's scroll handlers and calls one method for each known code.
 */
#include <owl/scrollbar.h>

namespace owl {

TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), m_horizontal(isHScrollBar) {
  Attr.Style |= isHScrollBar ? SBS_HORZ : SBS_VERT;
  // A thickness of zero asks for the system's standard one.
  if (isHScrollBar && h == 0)
    Attr.H = ::GetSystemMetrics(SM_CYHSCROLL);
  if (!isHScrollBar && w == 0)
    Attr.W = ::GetSystemMetrics(SM_CXVSCROLL);
}

void TScrollBar::SetupWindow() {
  TControl::SetupWindow();
  ::SetScrollRange(HWindow, SB_CTL, m_min, m_max, FALSE);
  ::SetScrollPos(HWindow, SB_CTL, m_position, TRUE);
}

void TScrollBar::SetRange(int minValue, int maxValue, bool redraw) {
  // A reversed range collapses to its minimum: 10 to 5 becomes 10 to 10.
  if (maxValue < minValue)
    maxValue = minValue;
  m_min = minValue;
  m_max = maxValue;
  if (HWindow != nullptr)
    ::SetScrollRange(HWindow, SB_CTL, m_min, m_max, redraw);
  // Fits the old position into the new range: 80 becomes 50 when the range shrinks to 0 to 50.
  SetPosition(m_position, redraw);
}

void TScrollBar::GetRange(int& minValue, int& maxValue) const {
  minValue = m_min;
  maxValue = m_max;
}

void TScrollBar::SetPosition(int position, bool redraw) {
  if (position < m_min)
    position = m_min;
  if (position > m_max)
    position = m_max;
  m_position = position;
  if (HWindow != nullptr)
    ::SetScrollPos(HWindow, SB_CTL, m_position, redraw);
}

void TScrollBar::HandleScroll(unsigned scrollCode, unsigned thumbPos) {
  switch (scrollCode) {
  case SB_LINEUP:
    SBLineUp();
    break;
  case SB_LINEDOWN:
    SBLineDown();
    break;
  case SB_PAGEUP:
    SBPageUp();
    break;
  case SB_PAGEDOWN:
    SBPageDown();
    break;
  case SB_THUMBPOSITION:
    SBThumbPosition(static_cast<int>(thumbPos));
    break;
  case SB_THUMBTRACK:
    SBThumbTrack(static_cast<int>(thumbPos));
    break;
  case SB_TOP:
    SBTop();
    break;
  case SB_BOTTOM:
    SBBottom();
    break;
  case SB_ENDSCROLL:
    SBEndScroll();
    break;
  default:
    break;
  }
}

} // namespace owl
