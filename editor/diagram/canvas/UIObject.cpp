#include "UIObject.h"

#include "DisplayObject.h"

#include <vector>

namespace {

class ViewIterator : public ContainerIterator {
public:
  ViewIterator(const UIObject& owner, DisplayObject* first) : m_owner(owner), m_current(first) {}

  explicit operator bool() const override { return m_current != nullptr; }
  Object& current() const override { return m_current ? static_cast<Object&>(*m_current) : Object::ZERO; }
  // Moves on before the caller gets the view, so that it may delete it.
  Object& operator++(int) override {
    Object& element = current();
    if (m_current)
      m_current = m_current->NextViewOf(&m_owner);
    return element;
  }
  Object& operator++() override {
    if (m_current)
      m_current = m_current->NextViewOf(&m_owner);
    return current();
  }
  void restart() override { m_current = m_owner.FirstView(); }

private:
  const UIObject& m_owner;
  DisplayObject* m_current;
};

} // namespace

int ViewList::getItemsInContainer() const {
  int count = 0;
  for (DisplayObject* view = m_first; view; view = view->NextViewOf(&m_owner))
    ++count;
  return count;
}

std::unique_ptr<ContainerIterator> ViewList::initIterator() const {
  return std::make_unique<ViewIterator>(m_owner, m_first);
}

UIObject::~UIObject() {
  std::vector<DisplayObject*> views;
  ForEachView([&](DisplayObject& view) { views.push_back(&view); });
  // Unlinked first: a view half told must not be walked to from here.
  for (DisplayObject* view : views)
    if (DisplayObject** link = view->LinkFor(this))
      *link = nullptr;
  m_firstView = nullptr;
  for (DisplayObject* view : views)
    view->ShownObjectDestroyed(this);
}

void UIObject::AddDisplayObject(DisplayObject& view) {
  DisplayObject** link = view.LinkFor(this);
  if (!link)
    return;
  *link = m_firstView;
  m_firstView = &view;
}

// The lists are short (the views of one object on a few canvases), so a walk
// finds the link to mend.
void UIObject::RemoveDisplayObject(DisplayObject& view) {
  DisplayObject** own = view.LinkFor(this);
  if (!own)
    return;
  for (DisplayObject** link = &m_firstView; link && *link; link = (*link)->LinkFor(this)) {
    if (*link == &view) {
      *link = *own;
      *own = nullptr;
      return;
    }
  }
}
