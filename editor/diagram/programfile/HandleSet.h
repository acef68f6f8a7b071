#pragma once

// The model twins bound during one load: a set of handles in one table of
// its own, since a node on the heap per block cost more than its record.

#include <cstddef>
#include <vector>

class HandleSet {
public:
  // True when the handle was not in the set yet.
  bool Insert(const void* handle);

private:
  std::size_t SlotOf(const void* handle) const;
  void Grow();

  // Null marks an empty slot; a null handle is kept apart.
  std::vector<const void*> m_slots;
  std::size_t m_count = 0;
  bool m_hasNull = false;
};
