#pragma once

#include <classlib/Object.h>
#include <owl/owl.h>

class Container;
class DisplayObject;
class ObjectChild;

// The one drag of the process: filled by the canvas a drag starts on and
// read by the canvas it is dragged over, by the palette panes and by the
// drop of a block dragged with the palette's image.
class DragState {
public:
  // The dragged objects are the source canvas's selection, which the drag
  // does not own; point is the logical point where the drag started.
  void Begin(Container* dragged, DisplayObject* pressed, ObjectChild* source, const TPoint& point);
  void Clear();
  // A view that is destroyed is no longer the pressed one.
  void ForgetView(const DisplayObject* view) {
    if (m_pressed == view)
      m_pressed = nullptr;
  }
  bool IsActive() const { return m_source != nullptr; }

  Container* Dragged() const { return m_dragged; }
  DisplayObject* Pressed() const { return m_pressed; }
  ObjectChild* Source() const { return m_source; }
  const TPoint& StartPoint() const { return m_start; }
  // The ClassId of the object the pressed view shows; 0 without one.
  classType DraggedClass() const;
  // Start point minus the top-left corner of the pressed view's anchor;
  // subtracting it from a mouse point gives where that anchor must go.
  TPoint Offset() const;

private:
  Container* m_dragged = nullptr;
  DisplayObject* m_pressed = nullptr;
  ObjectChild* m_source = nullptr;
  TPoint m_start;
};

DragState& GetDragState();
