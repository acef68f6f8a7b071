#pragma once

// The id index of a load: the program object that carries each object id, so
// that records can refer to objects of earlier sections by id.

#include <cstddef>
#include <cstdint>
#include <vector>

class ProgramObject;

// It does not own the objects. The ids of a file run from 1 without many
// gaps, so they index a table directly, which a load fills front to back;
// ids far beyond the objects registered (a damaged or edited file) go to a
// hash table of its own slots instead. Ids of blocks and gotos interleave in
// a file, so a sorted array made a large load quadratic, and a tree's node
// per id cost a large load more than its records' text.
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
  // Whether the id is, or may now become, an index of the direct table.
  bool FitsDirect(int32_t id);
  ProgramObject* FindHashed(int32_t id) const;

  std::vector<ProgramObject*> m_direct;
  std::vector<Slot> m_slots;
  std::size_t m_hashed = 0;
  std::size_t m_count = 0;
  int32_t m_highest = 0;
};
