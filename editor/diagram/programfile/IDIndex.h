#pragma once

// The id index of a load: the program object that carries each object id, so
// that records can refer to objects of earlier sections by id.

#include <classlib/Btree.h>
#include <classlib/Sortable.h>

#include <cstdint>

class ProgramObject;

// One entry: equal and ordered by id; it does not own the object.
class IDPointer : public Sortable {
public:
  IDPointer(int32_t id, ProgramObject* object) : m_id(id), m_object(object) {}

  const char* ClassName() const override { return "IDPointer"; }
  int isEqual(const Object& other) const override { return m_id == static_cast<const IDPointer&>(other).m_id; }
  int Precedes(const Object& other) const override { return m_id < static_cast<const IDPointer&>(other).m_id; }

  int32_t GetId() const { return m_id; }
  ProgramObject* GetObject() const { return m_object; }

private:
  int32_t m_id;
  ProgramObject* m_object;
};

class IDIndex {
public:
  // The ordered index of the class library, of order 3; it owns its entries.
  static constexpr int kOrder = 3;

  IDIndex() : m_entries(kOrder) {}

  // The object registered under the id, or null.
  ProgramObject* Find(int32_t id) const;
  // 1 when registered; 0, changing nothing, when the id is taken (the first
  // object wins) or there is no object.
  int Add(int32_t id, ProgramObject* object);
  // Deletes every entry.
  void Empty() { m_entries.flush(Container::Delete); }
  int Count() const { return m_entries.getItemsInContainer(); }
  // The highest id registered, 0 when there is none.
  int32_t HighestId() const;

private:
  Btree m_entries;
};
