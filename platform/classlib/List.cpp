#include "classlib/List.h"

#include <vector>

List::~List() { flush(); }

void List::add(Object& object) {
  if (!IsZero(object))
    m_items.push_front(&object);
}

void List::detach(Object& object, DeleteType dt) {
  auto found = m_items.end();
  for (auto it = m_items.begin(); it != m_items.end() && found == m_items.end(); ++it)
    if (*it == &object)
      found = it;
  for (auto it = m_items.begin(); it != m_items.end() && found == m_items.end(); ++it)
    if (IsSameMember(**it, object))
      found = it;
  if (found == m_items.end())
    return;
  Object* element = *found;
  m_items.erase(found);
  if (ShouldDelete(dt))
    delete element;
}

void List::flush(DeleteType dt) {
  // Emptied first, so that an element whose destructor detaches itself finds
  // nothing left to change.
  std::vector<Object*> elements(m_items.begin(), m_items.end());
  m_items.clear();
  if (ShouldDelete(dt))
    for (Object* element : elements)
      delete element;
}

std::unique_ptr<ContainerIterator> List::initIterator() const { return std::make_unique<ListIterator>(*this); }

Object& List::peekHead() const { return m_items.empty() ? ZERO : *m_items.front(); }
