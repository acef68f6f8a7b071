/*
 * Replaces the global new and delete so that deleted blocks can be held back in a table of
 * pointers. A delete passes through Release to Keep, which records the block or counts it as a
 * double; only a block that Keep turns down is freed. The constructor of DeleteQuarantine sets up
 * the table and switches it on, the destructor switches it off and frees what was held. All of
 * this shares one state, so only one quarantine may live at a time.
 */
#include "DeleteQuarantine.h"

#include <windows.h>

#include <cstdlib>
#include <new>

namespace {

// Open addressing over a table from the system heap: the table itself must
// not come through operator new.
constexpr std::size_t kSlots = std::size_t(1) << 20;

struct Quarantine {
  CRITICAL_SECTION lock;
  void** slots = nullptr;
  std::size_t kept = 0;
  std::size_t doubles = 0;
  volatile LONG active = 0;
  Quarantine() { InitializeCriticalSection(&lock); }
};

// Built on first use, so a delete that runs before other statics are set up still finds a working
// lock.
Quarantine& State() {
  static Quarantine state;
  return state;
}

// The shift drops the low four address bits, which alignment leaves alike, and the mask needs
// kSlots to be a power of two. Address 0x20 gives 2, times the factor, masked to slot 979810.
std::size_t SlotOf(void* p) { return (reinterpret_cast<std::size_t>(p) >> 4) * 2654435761u & (kSlots - 1); }

// True when the block is now kept (or was kept already); false when it has
// to be freed as usual.
bool Keep(void* p) {
  Quarantine& q = State();
  // A quick way out without the lock; active is tested again under the lock because the quarantine
  // may end in between.
  if (q.active == 0)
    return false;
  EnterCriticalSection(&q.lock);
  bool kept = false;
  // At most half the slots are filled, so the probe below is sure to meet an empty one and end.
  if (q.active != 0 && q.slots != nullptr && q.kept < kSlots / 2) {
    std::size_t slot = SlotOf(p);
    while (q.slots[slot] != nullptr && q.slots[slot] != p)
      slot = (slot + 1) & (kSlots - 1);
    if (q.slots[slot] == p) {
      ++q.doubles;
    } else {
      q.slots[slot] = p;
      ++q.kept;
    }
    kept = true;
  }
  LeaveCriticalSection(&q.lock);
  return kept;
}

void Release(void* p) {
  // Null stands for an empty slot in the table, so it must not reach Keep.
  if (p != nullptr && !Keep(p))
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
  // malloc may return null for size 0, which would look like a failure, so one byte is asked for.
  if (void* p = std::malloc(size != 0 ? size : 1))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

DeleteQuarantine::DeleteQuarantine() {
  Quarantine& q = State();
  EnterCriticalSection(&q.lock);
  // Zeroed memory makes every slot empty. If the allocation fails, active stays 0 and deletes free
  // their blocks as usual.
  q.slots = static_cast<void**>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, kSlots * sizeof(void*)));
  q.kept = 0;
  q.doubles = 0;
  q.active = q.slots != nullptr ? 1 : 0;
  LeaveCriticalSection(&q.lock);
}

DeleteQuarantine::~DeleteQuarantine() {
  Quarantine& q = State();
  EnterCriticalSection(&q.lock);
  q.active = 0;
  // The table is detached under the lock, so no delete can add to it while the loop below frees
  // the blocks.
  void** slots = q.slots;
  q.slots = nullptr;
  LeaveCriticalSection(&q.lock);
  if (slots == nullptr)
    return;
  for (std::size_t i = 0; i < kSlots; ++i)
    if (slots[i] != nullptr)
      std::free(slots[i]);
  HeapFree(GetProcessHeap(), 0, slots);
}

std::size_t DeleteQuarantine::DoubleDeletes() const { return State().doubles; }

std::size_t DeleteQuarantine::Kept() const { return State().kept; }
