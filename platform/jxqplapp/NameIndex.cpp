#include "NameIndex.h"

#include <algorithm>
#include <new>

namespace vokmodel {

namespace {

constexpr std::size_t kFirstSlots = 64;

uint32_t HashOf(const char* name, std::size_t length) {
  uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < length; ++i)
    hash = (hash ^ static_cast<unsigned char>(name[i])) * 16777619u;
  return hash;
}

// Names are short: a loop beats a call into the C runtime.
bool SameBytes(const char* a, const char* b, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (a[i] != b[i])
      return false;
  return true;
}

} // namespace

void NameIndex::Clear() {
  for (Slot& slot : m_slots)
    slot.at = kEmpty;
  m_text.clear();
  m_count = 0;
}

// The slot of the name, or the empty one where it would go.
std::size_t NameIndex::SlotOf(const char* name, std::size_t length) const {
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t i = HashOf(name, length) & mask;; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.at == kEmpty || (slot.length == length && SameBytes(m_text.data() + slot.at, name, length)))
      return i;
  }
}

void NameIndex::Grow() {
  std::vector<Slot> old(std::max(kFirstSlots, m_slots.size() * 2), Slot{kEmpty, 0, nullptr});
  old.swap(m_slots);
  for (const Slot& slot : old) {
    if (slot.at != kEmpty)
      m_slots[SlotOf(m_text.data() + slot.at, slot.length)] = slot;
  }
}

bool NameIndex::Insert(const char* name, std::size_t length, ModelBlock* block) {
  if ((m_count + 1) * 4 > m_slots.size() * 3)
    Grow();
  Slot& slot = m_slots[SlotOf(name, length)];
  if (slot.at != kEmpty)
    return false;
  if (m_text.size() + length >= kEmpty)
    throw std::bad_alloc();
  slot = Slot{static_cast<uint32_t>(m_text.size()), static_cast<uint32_t>(length), block};
  m_text.append(name, length);
  ++m_count;
  return true;
}

bool NameIndex::Find(const char* name, std::size_t length, ModelBlock*& block) const {
  if (m_count == 0)
    return false;
  const Slot& slot = m_slots[SlotOf(name, length)];
  if (slot.at == kEmpty)
    return false;
  block = slot.block;
  return true;
}

} // namespace vokmodel
