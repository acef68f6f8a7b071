#pragma once

// Room for short arrays from pools of a few block sizes. A program holds
// tens of thousands of arrays of one to eight pointers, and the system heap
// takes a lock and a header for each of them.

#include "FixedSizePool.h"

#include <cstddef>
#include <new>

constexpr std::size_t kSmallBlockStep = 8;
constexpr std::size_t kLargestSmallBlock = 64;
// The pool for blocks of the size, a multiple of kSmallBlockStep up to
// kLargestSmallBlock.
FixedSizePool& SmallBlockPool(std::size_t size) noexcept;
// Blocks of all the pools handed out and not freed yet, so that a leak still shows.
long long SmallBlocksInUse() noexcept;

template <class T> class SmallBlockAllocator {
public:
  using value_type = T;

  SmallBlockAllocator() noexcept = default;
  template <class U> SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    const std::size_t size = BlockSize(count);
    void* block = size != 0 ? SmallBlockPool(size).Allocate(size) : ::operator new(count * sizeof(T));
    if (block == nullptr)
      throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t count) noexcept {
    const std::size_t size = BlockSize(count);
    if (size != 0)
      SmallBlockPool(size).Free(block, size);
    else
      ::operator delete(block);
  }

  template <class U> bool operator==(const SmallBlockAllocator<U>&) const noexcept { return true; }
  template <class U> bool operator!=(const SmallBlockAllocator<U>&) const noexcept { return false; }

private:
  // The pool's block size for so many elements, or 0 for the global heap.
  static std::size_t BlockSize(std::size_t count) noexcept {
    if (count == 0 || alignof(T) > kSmallBlockStep || count > kLargestSmallBlock / sizeof(T))
      return 0;
    return (count * sizeof(T) + kSmallBlockStep - 1) / kSmallBlockStep * kSmallBlockStep;
  }
};
