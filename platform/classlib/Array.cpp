#include "classlib/Array.h"

#include <algorithm>
#include <new>

// The capacity and its growth are the array's rules of what it takes; the
// storage behind them grows by doubling as elements come, so that an array of
// many elements grown by a small delta is not copied at every step and an
// array of few elements holds no room it never uses.
Array::Array(int upper, int lower, int delta)
    : m_lower(lower), m_capacity(std::max(upper - lower + 1, 0)), m_delta(std::max(delta, 0)) {}

Array::~Array() { flush(); }

bool Array::InsertBefore(int slot, Object& object) {
  if (IsZero(object))
    return false;
  int size = static_cast<int>(m_items.size());
  if (size >= m_capacity) {
    if (m_delta == 0)
      return false;
    m_capacity += m_delta;
  }
  slot = std::clamp(slot, 0, size);
  m_items.insert(m_items.begin() + slot, &object);
  return true;
}

void Array::ReserveStorage(int count) {
  if (m_delta == 0)
    count = std::min(count, m_capacity);
  if (count <= static_cast<int>(m_items.size()))
    return;
  // Only a hint: without the memory the array grows as it fills.
  try {
    m_items.reserve(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
  }
}

void Array::add(Object& object) { InsertBefore(static_cast<int>(m_items.size()), object); }

int Array::Slot(const Object& object) const {
  auto found = FindMember(m_items.begin(), m_items.end(), object);
  return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

void Array::detach(Object& object, DeleteType dt) {
  int slot = Slot(object);
  if (slot >= 0)
    detach(slot + m_lower, dt);
}

void Array::detach(int loc, DeleteType dt) {
  int slot = loc - m_lower;
  if (slot < 0 || slot >= static_cast<int>(m_items.size()))
    return;
  Object* element = m_items[slot];
  m_items.erase(m_items.begin() + slot);
  Dispose(element, dt);
}

void Array::flush(DeleteType dt) { DisposeAll(m_items, dt); }

std::unique_ptr<ContainerIterator> Array::initIterator() const { return std::make_unique<ArrayIterator>(*this); }

Object& Array::operator[](int loc) const {
  int slot = loc - m_lower;
  return slot >= 0 && slot < static_cast<int>(m_items.size()) ? *m_items[slot] : ZERO;
}

int Array::find(const Object& object) const {
  int slot = Slot(object);
  return slot >= 0 ? slot + m_lower : m_lower - 1;
}

void InsertArray::addAt(Object& object, int loc) { InsertBefore(loc - lowerBound(), object); }
