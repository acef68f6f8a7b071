#pragma once

// Heap blocks of one size, handed out from slabs and kept for reuse. The
// system heap keeps freed blocks of a middle size range in one list that it
// walks from the front, first fit: once a closed program has left that list
// full of smaller pieces, every allocation of that range walks past all of
// them, and a large load became quadratic.

#include "SpinLock.h"

#include <cstddef>
#include <new>

class FixedSizePool {
public:
  // Blocks of the size, each on a multiple of the alignment (a power of two);
  // other sizes pass to the global heap.
  explicit FixedSizePool(std::size_t size, std::size_t alignment = alignof(std::max_align_t));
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
  SpinLock m_lock;
};

// Class-wide operator new and delete of T from a pool of T's size; objects of
// other sizes (derived classes) pass to the global heap.
template <class T> class PooledObject {
public:
  static void* operator new(std::size_t size) {
    if (void* block = Pool().Allocate(size))
      return block;
    throw std::bad_alloc();
  }
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Pool().Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { Pool().Free(block, size); }
  // Only a failed construction of T itself comes here.
  static void operator delete(void* block, const std::nothrow_t&) noexcept { Pool().Free(block, sizeof(T)); }
  // Objects of the pool alive now, so that a leak still shows.
  static long long PooledInUse() noexcept { return Pool().InUse(); }

private:
  static FixedSizePool& Pool() {
    static FixedSizePool pool(sizeof(T), alignof(T));
    return pool;
  }
};
