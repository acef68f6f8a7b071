#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The slots of a grid's cells: arrays of a few sizes cut from large chunks,
// each size with its own list of arrays that cells grew out of, so that
// growing cells reuse each other's old arrays and a cell holds little room
// it does not use. The chunks go when the store is cleared.
class GridCells {
public:
  // A display object's address with its layer in the low bits.
  using Slot = std::uintptr_t;

  GridCells() = default;
  GridCells(const GridCells&) = delete;
  GridCells& operator=(const GridCells&) = delete;

  // The least room of an array that holds count slots.
  static uint32_t RoomFor(uint32_t count);
  // An array of that room (one that RoomFor answers); null when there is no memory left.
  Slot* Take(uint32_t room);
  // An array of Take with its room, free for another cell.
  void Give(Slot* slots, uint32_t room);
  // Every array handed out becomes invalid.
  void Clear();

private:
  static constexpr int kSizes = 40;
  static int SizeIndex(uint32_t room);

  std::vector<std::unique_ptr<Slot[]>> m_chunks;
  std::size_t m_nextChunkSlots = 0;
  Slot* m_next = nullptr;
  std::size_t m_left = 0;
  // A free array keeps the next free array of its size in its first slot.
  Slot* m_free[kSizes] = {};
};
