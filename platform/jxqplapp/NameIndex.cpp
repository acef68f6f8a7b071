#include "NameIndex.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vokmodel {

namespace {

constexpr std::size_t kFirstSlots = 64;

uint64_t Word(const char* bytes) {
  uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

uint32_t HalfWord(const char* bytes) {
  uint32_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

uint64_t Mix(uint64_t hash) {
  hash ^= hash >> 32;
  hash *= 0xD6E8FEB86659FD93ull;
  hash ^= hash >> 32;
  return hash;
}

// Every bit of the result depends on every bit of the words: names that
// differ in one digit must still fall into different slots.
uint64_t Finish(uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDull;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ull;
  hash ^= hash >> 33;
  return hash;
}

// Eight bytes a step, the last step overlapping the one before: a program's
// load hashes every block's name more than once.
uint32_t HashOf(const char* name, std::size_t length) {
  uint64_t hash = 0x9E3779B97F4A7C15ull * (length + 1);
  if (length >= 8) {
    for (std::size_t i = 0; i + 8 < length; i += 8)
      hash = Mix(hash ^ Word(name + i));
    hash ^= Word(name + length - 8);
  } else if (length >= 4) {
    hash ^= static_cast<uint64_t>(HalfWord(name)) << 32 | HalfWord(name + length - 4);
  } else if (length > 0) {
    const auto byte = [name](std::size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(name[i])); };
    hash ^= byte(0) << 16 | byte(length / 2) << 8 | byte(length - 1);
  }
  return static_cast<uint32_t>(Finish(hash));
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
  m_texts.Clear();
  m_count = 0;
}

// The slot of the name, or the empty one where it would go.
std::size_t NameIndex::SlotOf(const char* name, std::size_t length, uint32_t hash) const {
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.at == kEmpty ||
        (slot.hash == hash && m_texts.LengthAt(slot.at) == length && SameBytes(m_texts.At(slot.at), name, length)))
      return i;
  }
}

void NameIndex::Reserve(std::size_t names) {
  std::size_t slots = std::max(kFirstSlots, m_slots.size());
  while (names * 4 > slots * 3)
    slots *= 2;
  if (slots > m_slots.size())
    Rehash(slots);
}

void NameIndex::Grow() { Rehash(std::max(kFirstSlots, m_slots.size() * 2)); }

void NameIndex::Rehash(std::size_t slots) {
  std::vector<Slot> old(slots, Slot{kEmpty, 0, nullptr});
  old.swap(m_slots);
  const std::size_t mask = m_slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.at == kEmpty)
      continue;
    std::size_t i = slot.hash & mask;
    while (m_slots[i].at != kEmpty)
      i = (i + 1) & mask;
    m_slots[i] = slot;
  }
}

ModelBlock** NameIndex::Add(const char* name, std::size_t length) {
  if ((m_count + 1) * 4 > m_slots.size() * 3)
    Grow();
  const uint32_t hash = HashOf(name, length);
  Slot& slot = m_slots[SlotOf(name, length, hash)];
  if (slot.at != kEmpty)
    return nullptr;
  slot = Slot{m_texts.Add(name, length), hash, nullptr};
  ++m_count;
  return &slot.block;
}

bool NameIndex::Insert(const char* name, std::size_t length, ModelBlock* block) {
  ModelBlock** room = Add(name, length);
  if (room == nullptr)
    return false;
  *room = block;
  return true;
}

bool NameIndex::Find(const char* name, std::size_t length, ModelBlock*& block) const {
  if (m_count == 0)
    return false;
  const Slot& slot = m_slots[SlotOf(name, length, HashOf(name, length))];
  if (slot.at == kEmpty)
    return false;
  block = slot.block;
  return true;
}

} // namespace vokmodel
