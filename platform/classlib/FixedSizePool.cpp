/*
 * Serves blocks of one size from a free list threaded through the unused blocks, adding a slab
 * when the list runs dry. The spin lock guards the list and the count; other sizes go to the
 * global heap and are not counted.
 */
#include "classlib/FixedSizePool.h"

#include <algorithm>
#include <new>

// A block holds a free-list link while it is free.
FixedSizePool::FixedSizePool(std::size_t size, std::size_t alignment) : m_size(size) {
  alignment = std::max(alignment, alignof(FreeBlock));
  // Rounds up to the alignment so that neighbours stay aligned: size 20 with alignment 8 gives 24.
  m_stride = (std::max(size, sizeof(FreeBlock)) + alignment - 1) / alignment * alignment;
}

// Slabs are never given back: the blocks of a closed program serve the next.
bool FixedSizePool::AddSlab() noexcept {
  auto* slab = static_cast<char*>(::operator new(m_stride* kBlocksPerSlab, std::nothrow));
  if (slab == nullptr)
    return false;
  // Linking from the last block down makes the slab's lowest address the first handed out.
  for (std::size_t i = kBlocksPerSlab; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(slab + i * m_stride);
    block->next = m_free;
    m_free = block;
  }
  return true;
}

void* FixedSizePool::Allocate(std::size_t size) noexcept {
  if (size != m_size)
    return ::operator new(size, std::nothrow);
  SpinLocked locked(m_lock);
  if (m_free == nullptr && !AddSlab())
    return nullptr;
  FreeBlock* block = m_free;
  m_free = block->next;
  ++m_inUse;
  return block;
}

void FixedSizePool::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr)
    return;
  // The size must match the one given to Allocate, since it alone decides where the block returns.
  if (size != m_size) {
    ::operator delete(block);
    return;
  }
  SpinLocked locked(m_lock);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = m_free;
  m_free = freed;
  --m_inUse;
}
