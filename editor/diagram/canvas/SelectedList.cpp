#include "SelectedList.h"

#include "ObjectChange.h"
#include "ObjectChild.h"
#include "UIObject.h"

#include <vector>

SelectedList::SelectedList(ObjectChild* owner) : m_owner(owner) { ownsElements(0); }

// The canvas is going too: nothing is redrawn.
SelectedList::~SelectedList() { List::flush(NoDelete); }

void SelectedList::Redraw(Object& object) {
  if (m_owner)
    m_owner->ObjectChanged(static_cast<UIObject*>(&object), kChangeRedraw, 0);
}

void SelectedList::add(Object& object) {
  List::add(object);
  Redraw(object);
}

void SelectedList::detach(Object& object, DeleteType) {
  List::detach(object, NoDelete);
  Redraw(object);
}

void SelectedList::flush(DeleteType) {
  std::vector<Object*> members;
  for (auto it = initIterator(); *it;)
    members.push_back(&(*it)++);
  for (Object* member : members)
    detach(*member);
  List::flush(NoDelete);
}

bool SelectedList::Holds(const UIObject* object) const {
  for (auto it = initIterator(); *it;)
    if (&(*it)++ == object)
      return true;
  return false;
}
