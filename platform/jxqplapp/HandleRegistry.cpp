#include "HandleRegistry.h"

namespace vokmodel {

namespace {
constexpr int kKindBits = 3;
constexpr uintptr_t kKindMask = (uintptr_t(1) << kKindBits) - 1;
constexpr int kRunBits = 12;
constexpr uintptr_t kRunLength = uintptr_t(1) << kRunBits;
} // namespace

vokHandleType HandleRegistry::Issue(ObjectKind kind, void* object) {
  const uintptr_t serial = m_nextSerial++;
  const std::size_t run = serial >> kRunBits;
  if (run >= m_runs.size())
    m_runs.resize(run + 1);
  // The run before is done issuing; all its objects may be gone already.
  if ((serial & (kRunLength - 1)) == 0 && run > 0 && m_runs[run - 1].live == 0)
    m_runs[run - 1].objects.reset();
  Run& entries = m_runs[run];
  if (!entries.objects)
    entries.objects.reset(new void*[kRunLength]());
  entries.objects[serial & (kRunLength - 1)] = object;
  ++entries.live;
  return reinterpret_cast<vokHandleType>(serial << kKindBits | static_cast<uintptr_t>(kind));
}

void HandleRegistry::Revoke(vokHandleType handle) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  const uintptr_t serial = value >> kKindBits;
  const std::size_t run = serial >> kRunBits;
  if (run >= m_runs.size() || !m_runs[run].objects)
    return;
  Run& entries = m_runs[run];
  void*& object = entries.objects[serial & (kRunLength - 1)];
  if (object == nullptr)
    return;
  object = nullptr;
  // The run that still issues serials stays, however empty.
  if (--entries.live == 0 && run != (m_nextSerial >> kRunBits))
    entries.objects.reset();
}

void* HandleRegistry::Lookup(vokHandleType handle, ObjectKind kind) const {
  const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  if (value == 0 || (value & kKindMask) != static_cast<uintptr_t>(kind))
    return nullptr;
  const uintptr_t serial = value >> kKindBits;
  const std::size_t run = serial >> kRunBits;
  if (run >= m_runs.size() || !m_runs[run].objects)
    return nullptr;
  return m_runs[run].objects[serial & (kRunLength - 1)];
}

HandleRegistry& Handles() {
  // Never destroyed: model objects revoke their handles in their destructors,
  // which may run at unload after any static of this module.
  static HandleRegistry* registry = new HandleRegistry;
  return *registry;
}

} // namespace vokmodel
