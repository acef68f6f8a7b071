#include "GridCells.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t kSmallestRoom = 2;
// A grid of a few palette icons takes little; a page's grid soon takes chunks of the largest size.
constexpr std::size_t kFirstChunkSlots = 256;
constexpr std::size_t kLargestChunkSlots = 8192;

// Rooms 2, 3, 4, 6, 8, 12, 16, ...: each half again or a third more than the one before.
uint32_t RoomOfIndex(int index) {
  const uint32_t power = uint32_t{1} << (index / 2 + 1);
  return index % 2 == 0 ? power : power + power / 2;
}

} // namespace

int GridCells::SizeIndex(uint32_t room) {
  for (int index = 0; index < kSizes; ++index)
    if (RoomOfIndex(index) >= room)
      return index;
  return kSizes - 1;
}

uint32_t GridCells::RoomFor(uint32_t count) {
  return RoomOfIndex(SizeIndex(count < kSmallestRoom ? kSmallestRoom : count));
}

GridCells::Slot* GridCells::Take(uint32_t room) {
  const int index = SizeIndex(room);
  if (Slot* slots = m_free[index]) {
    m_free[index] = reinterpret_cast<Slot*>(slots[0]);
    return slots;
  }
  if (m_left < room) {
    m_nextChunkSlots = m_nextChunkSlots == 0 ? kFirstChunkSlots : std::min(2 * m_nextChunkSlots, kLargestChunkSlots);
    const std::size_t slots = std::max<std::size_t>(m_nextChunkSlots, room);
    std::unique_ptr<Slot[]> chunk(new (std::nothrow) Slot[slots]);
    if (!chunk)
      return nullptr;
    try {
      m_chunks.push_back(std::move(chunk));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    // What is left of the chunk before is not cut any more.
    m_next = m_chunks.back().get();
    m_left = slots;
  }
  Slot* slots = m_next;
  m_next += room;
  m_left -= room;
  return slots;
}

void GridCells::Give(Slot* slots, uint32_t room) {
  if (!slots)
    return;
  const int index = SizeIndex(room);
  slots[0] = reinterpret_cast<Slot>(m_free[index]);
  m_free[index] = slots;
}

void GridCells::Clear() {
  m_chunks.clear();
  m_nextChunkSlots = 0;
  m_next = nullptr;
  m_left = 0;
  for (Slot*& list : m_free)
    list = nullptr;
}
