#pragma once

#include "Container.h"
#include "SmallBlockAllocator.h"

#include <vector>

// An array of objects in the order they were added, indexed from its lower
// bound. It starts with room for the slots lower..upper and grows by delta
// slots whenever it is full; with a delta of 0 a full array takes nothing more.
// Detaching closes the gap.
class Array : public Collection {
public:
  using Items = std::vector<Object*, SmallBlockAllocator<Object*>>;

  Array(int upper, int lower = 0, int delta = 0);
  ~Array() override;

  const char* ClassName() const override { return "Array"; }

  void add(Object& object) override;
  void detach(Object& object, DeleteType dt = NoDelete) override;
  void detach(int loc, DeleteType dt = NoDelete);
  void destroy(int loc) { detach(loc, Delete); }
  using Collection::destroy;
  void flush(DeleteType dt = DefDelete) override;
  int getItemsInContainer() const override { return static_cast<int>(m_items.size()); }
  std::unique_ptr<ContainerIterator> initIterator() const override;

  // The element at that index, or the null object.
  Object& operator[](int loc) const;
  // The index of the member (the very object, else the first equal one), or
  // lowerBound() - 1 when it is none.
  int find(const Object& object) const;

  int lowerBound() const { return m_lower; }
  int upperBound() const { return m_lower + m_capacity - 1; }
  int arraySize() const { return m_capacity; }
  int delta() const { return m_delta; }
  // Gives back the storage beyond the elements held, for an array that will
  // not grow for a while: many small arrays grown by doubling hold much room.
  void ShrinkStorage() { m_items.shrink_to_fit(); }
  // Makes room in the storage for that many elements in all, for an array
  // about to take many: it is not copied as it fills. What the array takes
  // stays as its capacity and delta say.
  void ReserveStorage(int count);

protected:
  // Inserts at the 0-based slot, moving the rest up and growing when full;
  // false when the array cannot grow.
  bool InsertBefore(int slot, Object& object);

private:
  friend class ArrayIterator;
  int Slot(const Object& object) const;

  int m_lower;
  int m_capacity;
  int m_delta;
  Items m_items;
};

// An array that also inserts at an index, moving the elements behind it up.
class InsertArray : public Array {
public:
  using Array::Array;

  const char* ClassName() const override { return "InsertArray"; }

  // An index past the last element appends.
  void addAt(Object& object, int loc);
};

class ArrayIterator : public SequenceIterator<Array::Items> {
public:
  explicit ArrayIterator(const Array& array) : SequenceIterator(array.m_items) {}
};
