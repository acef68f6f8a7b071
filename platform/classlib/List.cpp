/*
 * Keeps object pointers in a linked list, newest first, with its nodes drawn from a pool shared by
 * all lists.
 */
#include "classlib/List.h"

namespace {

// The node of a list of object pointers: two links and the pointer.
constexpr std::size_t kListNodeSize = 3 * sizeof(void*);

} // namespace

// Built on first call, so a list filled during static initialization finds the pool ready.
FixedSizePool& ListNodePool() {
  static FixedSizePool pool(kListNodeSize, alignof(void*));
  return pool;
}

List::~List() { flush(); }

void List::add(Object& object) {
  if (!IsZero(object))
    m_items.push_front(&object);
}

void List::detach(Object& object, DeleteType dt) {
  auto found = FindMember(m_items.begin(), m_items.end(), object);
  if (found == m_items.end())
    return;
  // Saved first because erase frees the node; disposal follows once the element is unlinked.
  Object* element = *found;
  m_items.erase(found);
  Dispose(element, dt);
}

void List::flush(DeleteType dt) { DisposeAll(m_items, dt); }

std::unique_ptr<ContainerIterator> List::initIterator() const { return std::make_unique<ListIterator>(*this); }

Object& List::peekHead() const { return m_items.empty() ? ZERO : *m_items.front(); }
