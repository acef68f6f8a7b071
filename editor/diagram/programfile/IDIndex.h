#pragma once

// The id index of a load: the program object that carries each object id, so
// that records can refer to objects of earlier sections by id.

#include <cstddef>
#include <cstdint>
#include <vector>

class ProgramObject;

// A hash table of its own slots; it does not own the objects. Ids of blocks
// and gotos interleave in a file, so a sorted array made a large load
// quadratic, and a tree's node per id and its walk from node to node cost a
// large load more than its records' text.
class IDIndex {
public:
  // The object registered under the id, or null.
  ProgramObject* Find(int32_t id) const;
  // 1 when registered; 0, changing nothing, when the id is taken (the first
  // object wins) or there is no object.
  int Add(int32_t id, ProgramObject* object);
  // Forgets every entry.
  void Empty();
  int Count() const { return static_cast<int>(m_count); }
  // The highest id registered, 0 when there is none.
  int32_t HighestId() const { return m_count == 0 ? 0 : m_highest; }

private:
  struct Slot {
    int32_t id = 0;
    // Null for an empty slot.
    ProgramObject* object = nullptr;
  };

  std::size_t SlotOf(int32_t id) const;
  void Grow();

  std::vector<Slot> m_slots;
  std::size_t m_count = 0;
  int32_t m_highest = 0;
};
