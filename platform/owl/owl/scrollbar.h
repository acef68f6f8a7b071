#pragma once

// A scroll bar control. Its range and position live in the object, so they
// may be set before the control exists; the notifications that reach its
// parent (WM_HSCROLL/WM_VSCROLL from this control) move the thumb by the line
// or page magnitude, or to the thumb's position.

#include <owl/control.h>

namespace owl {

class TScrollBar : public TControl {
public:
  TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar, TModule* module = nullptr);

  int LineMagnitude = 1;
  int PageMagnitude = 10;

  const char* GetClassName() override { return "SCROLLBAR"; }
  void SetupWindow() override;

  void SetRange(int minValue, int maxValue, bool redraw = true);
  void GetRange(int& minValue, int& maxValue) const;
  // Clamped to the range.
  void SetPosition(int position, bool redraw = true);
  int GetPosition() const { return m_position; }
  void DeltaPos(int delta) { SetPosition(m_position + delta); }
  bool IsHorizontal() const { return m_horizontal; }

  // One SB_* notification of this control.
  void HandleScroll(unsigned scrollCode, unsigned thumbPos);

  virtual void SBLineUp() { DeltaPos(-LineMagnitude); }
  virtual void SBLineDown() { DeltaPos(LineMagnitude); }
  virtual void SBPageUp() { DeltaPos(-PageMagnitude); }
  virtual void SBPageDown() { DeltaPos(PageMagnitude); }
  virtual void SBThumbPosition(int thumbPos) { SetPosition(thumbPos); }
  virtual void SBThumbTrack(int thumbPos) { SetPosition(thumbPos); }
  virtual void SBTop() { SetPosition(m_min); }
  virtual void SBBottom() { SetPosition(m_max); }
  virtual void SBEndScroll() {}

private:
  bool m_horizontal;
  int m_min = 0;
  int m_max = 100;
  int m_position = 0;
};

} // namespace owl
