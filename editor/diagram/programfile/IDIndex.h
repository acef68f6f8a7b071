#pragma once

// The id index of a load: the program object that carries each object id, so
// that records can refer to objects of earlier sections by id.

#include <cstdint>
#include <map>

class ProgramObject;

// Ordered by id; it does not own the objects. A map rather than a sorted
// array: ids of blocks and gotos interleave in a file, and inserting into the
// middle of an array made a large load quadratic.
class IDIndex {
public:
  // The object registered under the id, or null.
  ProgramObject* Find(int32_t id) const;
  // 1 when registered; 0, changing nothing, when the id is taken (the first
  // object wins) or there is no object.
  int Add(int32_t id, ProgramObject* object);
  // Forgets every entry.
  void Empty() { m_entries.clear(); }
  int Count() const { return static_cast<int>(m_entries.size()); }
  // The highest id registered, 0 when there is none.
  int32_t HighestId() const { return m_entries.empty() ? 0 : m_entries.rbegin()->first; }

private:
  std::map<int32_t, ProgramObject*> m_entries;
};
