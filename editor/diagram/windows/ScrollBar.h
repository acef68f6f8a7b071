#pragma once

#include "ChildWindow.h"

class ObjectChild;

// A pane holding one scroll bar control that fills it. In set-up it binds to
// the canvas of its window that its entry's related type names; the canvas
// scrolls when a scroll action ends on a new position, so a dragged thumb
// scrolls when it is released.
class ScrollBar : public ChildWindow {
public:
  static constexpr int kControlId = 1;

  ScrollBar(TWindow* parent, const ChildLayout* entry, bool horizontal);

  void SetupWindow() override;
  void Rebuild() override {}
  int GetLayoutType() override;

  // Null when the control could not be made.
  TScrollBar* Control() const { return m_control; }
  bool IsHorizontal() const { return m_horizontal; }
  ObjectChild* BoundCanvas() const { return m_canvas; }
  int Position() const;
  // The canvas scrolled to the position: a later action that ends there is no change.
  void NotePosition(int position) { m_lastPosition = position; }
  // Moves the thumb to the position the canvas scrolled to.
  void ShowPosition(int position);

protected:
  void EvSize(unsigned sizeType, TSize& size);
  void EvHScroll(unsigned scrollCode, unsigned thumbPos, HWND hWndCtl);
  void EvVScroll(unsigned scrollCode, unsigned thumbPos, HWND hWndCtl);

private:
  void Scrolled(unsigned scrollCode);

  ObjectChild* m_canvas = nullptr;
  TScrollBar* m_control = nullptr;
  bool m_horizontal;
  int m_lastPosition = -1;

  DECLARE_RESPONSE_TABLE(ScrollBar);
};
