#pragma once

#include <classlib/List.h>
#include <classlib/Object.h>

class DisplayObject;

// Base of everything a canvas or a palette shows. It keeps the list of the
// display objects that show it; the list does not own them: a display object
// adds itself when it is built and removes itself when it is destroyed.
class UIObject : public Object {
public:
  UIObject();
  // Views that still show the object forget it and are taken off their
  // canvases, so no view on a canvas outlives what it shows.
  ~UIObject() override;
  UIObject(const UIObject&) = delete;
  UIObject& operator=(const UIObject&) = delete;

  const char* ClassName() const override { return "VOKOBJECT"; }

  // A canvas selects the object only when it answers true.
  virtual bool IsSelectable() const { return true; }
  // A canvas starts a drag on mouse-down only when it answers true.
  virtual bool IsDraggable() const { return true; }
  // Palettes list only the icons and groups that answer true.
  virtual bool IsShown() const { return true; }
  virtual bool IsProgramObject() const { return false; }

  void AddDisplayObject(DisplayObject& view);
  void RemoveDisplayObject(DisplayObject& view);
  // Display objects, newest first.
  const List& DisplayObjects() const { return m_views; }

private:
  List m_views;
};
