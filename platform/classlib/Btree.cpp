/*
 * Keeps object pointers in a sorted vector and finds them by binary search; the order given to the
 * constructor is only stored. Adding and locating share one comparison, so an element's sort key
 * must not change while it is held.
 */
#include "classlib/Btree.h"

#include <algorithm>

namespace {

// The unchecked cast relies on add and Locate turning away objects that are not sortable.
bool Before(const Object* a, const Object* b) { return static_cast<const Sortable*>(a)->Precedes(*b) != 0; }

} // namespace

Btree::Btree(int order) : m_order(order) {}

Btree::~Btree() { flush(); }

void Btree::add(Object& object) {
  if (IsZero(object) || !object.isSortable())
    return;
  // upper_bound lands behind equal elements: a second 5 added to 3, 5, 8 goes to slot 2.
  m_items.insert(std::upper_bound(m_items.begin(), m_items.end(), &object, Before), &object);
}

Btree::Items::const_iterator Btree::Locate(const Object& object) const {
  if (!object.isSortable())
    return m_items.end();
  // Binary search narrows the members to those ordering as equal; only among these does FindMember
  // look.
  auto range = std::equal_range(m_items.cbegin(), m_items.cend(), &object, Before);
  auto found = FindMember(range.first, range.second, object);
  return found == range.second ? m_items.end() : found;
}

void Btree::detach(Object& object, DeleteType dt) {
  auto found = Locate(object);
  if (found == m_items.end())
    return;
  Object* element = *found;
  m_items.erase(found);
  Dispose(element, dt);
}

void Btree::flush(DeleteType dt) { DisposeAll(m_items, dt); }

std::unique_ptr<ContainerIterator> Btree::initIterator() const { return std::make_unique<BtreeIterator>(*this); }

Object& Btree::findMember(const Object& probe) const {
  auto found = Locate(probe);
  return found == m_items.end() ? ZERO : **found;
}

Object& Btree::operator[](long rank) const {
  return rank >= 0 && static_cast<size_t>(rank) < m_items.size() ? *m_items[rank] : ZERO;
}

long Btree::rank(const Object& object) const {
  auto found = Locate(object);
  return found == m_items.end() ? -1 : static_cast<long>(found - m_items.begin());
}
