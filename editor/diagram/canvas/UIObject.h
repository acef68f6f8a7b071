#pragma once

#include <classlib/Container.h>
#include <classlib/List.h>
#include <classlib/Object.h>

class DisplayObject;
class UIObject;

// The display objects that show one object, newest first, as a container to
// walk. The views link themselves (a routed page has tens of thousands of
// them, and a node apiece doubled their memory); this only reads the links.
class ViewList : public Container {
public:
  ViewList(const UIObject& owner, DisplayObject* first) : m_owner(owner), m_first(first) { ownsElements(0); }

  const char* ClassName() const override { return "List"; }
  // The views belong to their canvases: nothing to flush here.
  void flush(DeleteType) override {}
  int getItemsInContainer() const override;
  int isEmpty() const override { return m_first == nullptr; }
  std::unique_ptr<ContainerIterator> initIterator() const override;

private:
  const UIObject& m_owner;
  DisplayObject* m_first;
};

// Base of everything a canvas or a palette shows. It keeps the list of the
// display objects that show it; the list does not own them: a display object
// adds itself when it is built and removes itself when it is destroyed.
class UIObject : public Object {
public:
  UIObject() = default;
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

  // Only a view that shows this object or is related to it joins its list.
  void AddDisplayObject(DisplayObject& view);
  void RemoveDisplayObject(DisplayObject& view);
  // Display objects, newest first.
  ViewList DisplayObjects() const { return ViewList(*this, m_firstView); }
  // Walks the views, newest first, without an iterator on the heap; the
  // action may delete the view it was given.
  template <class F> void ForEachView(F action) const;
  DisplayObject* FirstView() const { return m_firstView; }

private:
  DisplayObject* m_firstView = nullptr;
};
