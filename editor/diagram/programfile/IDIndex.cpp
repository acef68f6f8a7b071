#include "IDIndex.h"

#include <algorithm>

namespace {

constexpr std::size_t kFirstSlots = 64;
constexpr std::size_t kFirstDirect = 1024;
// A file numbers each block and then its gotos, so the blocks' section
// alone fills a few ids in many; beyond this spread the table is mostly empty.
constexpr std::size_t kDirectSpread = 16;

// An odd multiplier gives neighbouring ids, which a file holds in runs,
// slots of their own.
std::size_t Hash(int32_t id) { return static_cast<std::size_t>(static_cast<uint32_t>(id) * 2654435769u); }

} // namespace

// The slot of the id, or the empty slot where it would go; the table is
// never more than half full, so an empty slot is always found.
std::size_t IDIndex::SlotOf(int32_t id) const {
  const std::size_t mask = m_slots.size() - 1;
  std::size_t at = Hash(id) & mask;
  while (m_slots[at].object != nullptr && m_slots[at].id != id)
    at = (at + 1) & mask;
  return at;
}

ProgramObject* IDIndex::FindHashed(int32_t id) const {
  if (m_hashed == 0)
    return nullptr;
  return m_slots[SlotOf(id)].object;
}

ProgramObject* IDIndex::Find(int32_t id) const {
  if (id >= 0 && static_cast<std::size_t>(id) < m_direct.size() && m_direct[static_cast<std::size_t>(id)] != nullptr)
    return m_direct[static_cast<std::size_t>(id)];
  return FindHashed(id);
}

// The direct table grows to the spread of the ids registered and a start; a
// larger id goes to the hash table, whose lookups miss the cache every time.
bool IDIndex::FitsDirect(int32_t id) {
  if (id < 0)
    return false;
  const auto index = static_cast<std::size_t>(id);
  if (index < m_direct.size())
    return true;
  const std::size_t limit = kDirectSpread * m_count + kFirstDirect;
  if (index >= limit)
    return false;
  const std::size_t size = std::min(std::max(2 * m_direct.size(), kFirstDirect), limit);
  m_direct.resize(std::max(size, index + 1), nullptr);
  return true;
}

void IDIndex::Grow() {
  std::vector<Slot> old;
  old.swap(m_slots);
  m_slots.resize(old.empty() ? kFirstSlots : old.size() * 2);
  for (const Slot& slot : old)
    if (slot.object != nullptr)
      m_slots[SlotOf(slot.id)] = slot;
}

int IDIndex::Add(int32_t id, ProgramObject* object) {
  if (object == nullptr || Find(id) != nullptr)
    return 0;
  if (FitsDirect(id)) {
    m_direct[static_cast<std::size_t>(id)] = object;
  } else {
    if ((m_hashed + 1) * 2 > m_slots.size())
      Grow();
    Slot& slot = m_slots[SlotOf(id)];
    slot.id = id;
    slot.object = object;
    ++m_hashed;
  }
  if (m_count == 0 || id > m_highest)
    m_highest = id;
  ++m_count;
  return 1;
}

void IDIndex::Empty() {
  m_direct.clear();
  m_direct.shrink_to_fit();
  m_slots.clear();
  m_slots.shrink_to_fit();
  m_hashed = 0;
  m_count = 0;
  m_highest = 0;
}
