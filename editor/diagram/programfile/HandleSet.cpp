/*
 * A hash set of pointers with open addressing and linear probing. Insert keeps null as a flag,
 * because null marks a free slot, grows the table when needed and only then looks for the handle's
 * slot. Nothing is removed, so probe runs never break.
 */
#include "HandleSet.h"

#include <cstdint>

namespace {

constexpr std::size_t kFirstSlots = 64;

std::size_t Hash(const void* handle) {
  const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
  return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32);
}

} // namespace

// The table is never more than half full, so an empty slot is always found.
std::size_t HandleSet::SlotOf(const void* handle) const {
  // The size is 64 doubled some number of times, so size - 1 works as a bit mask and probing wraps
  // from the last slot to slot 0.
  const std::size_t mask = m_slots.size() - 1;
  std::size_t at = Hash(handle) & mask;
  while (m_slots[at] != nullptr && m_slots[at] != handle)
    at = (at + 1) & mask;
  return at;
}

void HandleSet::Grow() {
  std::vector<const void*> old;
  old.swap(m_slots);
  m_slots.assign(old.empty() ? kFirstSlots : old.size() * 2, nullptr);
  for (const void* handle : old)
    if (handle != nullptr)
      m_slots[SlotOf(handle)] = handle;
}

bool HandleSet::Insert(const void* handle) {
  if (handle == nullptr) {
    const bool added = !m_hasNull;
    m_hasNull = true;
    return added;
  }
  // An empty table grows here too (2 > 0), so SlotOf never sees size zero. With 64 slots, the 33rd
  // handle doubles the table: 66 > 64.
  if ((m_count + 1) * 2 > m_slots.size())
    Grow();
  const void*& slot = m_slots[SlotOf(handle)];
  if (slot != nullptr)
    return false;
  slot = handle;
  ++m_count;
  return true;
}
