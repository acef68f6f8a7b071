/*
 * Keeps the selection as a list for its order and as a set of addresses for quick membership
 * tests; both must change together. Additions and detachments ask the canvas for a redraw, while
 * the quiet route goes straight to Remove.
 */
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
  if (!IsZero(object))
    m_members.insert(&object);
  Redraw(object);
}

void SelectedList::detach(Object& object, DeleteType) {
  Remove(object);
  Redraw(object);
}

void SelectedList::Remove(Object& object) {
  const auto member = m_members.find(&object);
  if (member == m_members.end())
    return;
  // Erasing by iterator takes out one entry, matching the one list entry detached below.
  m_members.erase(member);
  List::detach(object, NoDelete);
}

void SelectedList::flush(DeleteType) {
  // Works from a snapshot, since each detach changes the list being walked.
  std::vector<Object*> members;
  for (auto it = initIterator(); *it;)
    members.push_back(&(*it)++);
  for (Object* member : members)
    detach(*member);
  List::flush(NoDelete);
  m_members.clear();
}

bool SelectedList::Holds(const UIObject* object) const {
  return m_members.count(static_cast<const Object*>(object)) != 0;
}
