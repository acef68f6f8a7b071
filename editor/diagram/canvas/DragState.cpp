/*
 * Records what is being dragged, from which canvas and by which view, in one object shared by the
 * whole process.
 */
#include "DragState.h"

#include "DisplayObject.h"
#include "UIObject.h"

void DragState::Begin(Container* dragged, DisplayObject* pressed, ObjectChild* source, const TPoint& point) {
  m_dragged = dragged;
  m_pressed = pressed;
  m_source = source;
  m_start = point;
}

void DragState::Clear() { *this = DragState(); }

classType DragState::DraggedClass() const {
  if (!m_pressed || !m_pressed->GetObject())
    return 0;
  return m_pressed->GetObject()->ClassId();
}

TPoint DragState::Offset() const {
  if (!m_pressed)
    return TPoint(0, 0);
  const RECT anchor = m_pressed->AnchorRect();
  // Pressed at (130, 75) on an anchor at (100, 60), this gives (30, 15); a mouse at (200, 100)
  // then puts the anchor at (170, 85).
  return TPoint(m_start.x - anchor.left, m_start.y - anchor.top);
}

DragState& GetDragState() {
  static DragState state;
  return state;
}
