#include "HandleRegistry.h"

namespace vokmodel {

namespace {
constexpr int kKindBits = 3;
}

vokHandleType HandleRegistry::Issue(ObjectKind kind, void* object) {
  const uintptr_t value = (m_nextSerial++ << kKindBits) | static_cast<uintptr_t>(kind);
  m_entries[value] = Entry{kind, object};
  return reinterpret_cast<vokHandleType>(value);
}

void HandleRegistry::Revoke(vokHandleType handle) { m_entries.erase(reinterpret_cast<uintptr_t>(handle)); }

void* HandleRegistry::Lookup(vokHandleType handle, ObjectKind kind) const {
  if (handle == nullptr)
    return nullptr;
  auto it = m_entries.find(reinterpret_cast<uintptr_t>(handle));
  if (it == m_entries.end() || it->second.kind != kind)
    return nullptr;
  return it->second.object;
}

HandleRegistry& Handles() {
  // Never destroyed: model objects revoke their handles in their destructors,
  // which may run at unload after any static of this module.
  static HandleRegistry* registry = new HandleRegistry;
  return *registry;
}

} // namespace vokmodel
