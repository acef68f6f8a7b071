#pragma once

// Heap blocks of one size, handed out from slabs and kept for reuse. The
// system heap keeps freed blocks of a middle size range in one list that it
// walks from the front, first fit: once a closed program has left that list
// full of smaller pieces, every allocation of that range walks past all of
// them, and a large load became quadratic.

#include <windows.h>

#include <cstddef>

class FixedSizePool {
public:
  // Blocks of the size; other sizes pass to the global heap.
  explicit FixedSizePool(std::size_t size);
  FixedSizePool(const FixedSizePool&) = delete;
  FixedSizePool& operator=(const FixedSizePool&) = delete;

  // Null when there is no memory left.
  void* Allocate(std::size_t size) noexcept;
  // A block of Allocate with the same size.
  void Free(void* block, std::size_t size) noexcept;
  // Blocks handed out and not freed yet, so that a leak still shows.
  long long InUse() const noexcept { return m_inUse; }

private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr std::size_t kBlocksPerSlab = 256;

  bool AddSlab() noexcept;

  std::size_t m_size;
  std::size_t m_stride;
  FreeBlock* m_free = nullptr;
  long long m_inUse = 0;
  SRWLOCK m_lock = SRWLOCK_INIT;
};
