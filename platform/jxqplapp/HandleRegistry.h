#pragma once

// The handles that the library gives out. A handle names one object for that
// object's life and is never given out again, so a stale handle is refused.

#include <vok/VokTypes.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vokmodel {

enum class ObjectKind : uint8_t { Program = 1, Page = 2, Block = 3, Symbol = 4 };

class HandleRegistry {
public:
  vokHandleType Issue(ObjectKind kind, void* object);
  void Revoke(vokHandleType handle);

  template <class T> T* Find(vokHandleType handle, ObjectKind kind) const {
    return static_cast<T*>(Lookup(handle, kind));
  }

private:
  void* Lookup(vokHandleType handle, ObjectKind kind) const;

  // Serials are issued in order, so the objects lie in runs of consecutive
  // serials; a run whose objects are all gone is freed.
  struct Run {
    std::unique_ptr<void*[]> objects;
    std::size_t live = 0;
  };
  std::vector<Run> m_runs;
  uintptr_t m_nextSerial = 1;
};

HandleRegistry& Handles();

} // namespace vokmodel
