#include "IDIndex.h"

#include <new>

ProgramObject* IDIndex::Find(int32_t id) const {
  const IDPointer probe(id, nullptr);
  Object& found = m_entries.findMember(probe);
  return IsZero(found) ? nullptr : static_cast<IDPointer&>(found).GetObject();
}

int IDIndex::Add(int32_t id, ProgramObject* object) {
  if (object == nullptr || Find(id) != nullptr)
    return 0;
  auto* entry = new (std::nothrow) IDPointer(id, object);
  if (entry == nullptr)
    return 0;
  m_entries.add(*entry);
  return 1;
}

int32_t IDIndex::HighestId() const {
  const int count = Count();
  if (count == 0)
    return 0;
  return static_cast<IDPointer&>(m_entries[count - 1]).GetId();
}
