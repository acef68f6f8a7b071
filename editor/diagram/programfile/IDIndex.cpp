#include "IDIndex.h"

ProgramObject* IDIndex::Find(int32_t id) const {
  const auto found = m_entries.find(id);
  return found == m_entries.end() ? nullptr : found->second;
}

int IDIndex::Add(int32_t id, ProgramObject* object) {
  if (object == nullptr)
    return 0;
  return m_entries.emplace(id, object).second ? 1 : 0;
}
