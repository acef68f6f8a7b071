#include "classlib/SmallBlockAllocator.h"

FixedSizePool& SmallBlockPool(std::size_t size) noexcept {
  // Never destroyed: arrays that static objects hold may still give their
  // room back after the statics of this file are gone.
  static FixedSizePool* const pools = [] {
    constexpr std::size_t kPools = kLargestSmallBlock / kSmallBlockStep;
    auto* room = static_cast<FixedSizePool*>(::operator new(sizeof(FixedSizePool) * kPools));
    for (std::size_t i = 0; i < kPools; ++i)
      new (room + i) FixedSizePool((i + 1) * kSmallBlockStep, kSmallBlockStep);
    return room;
  }();
  return pools[size / kSmallBlockStep - 1];
}

long long SmallBlocksInUse() noexcept {
  long long inUse = 0;
  for (std::size_t size = kSmallBlockStep; size <= kLargestSmallBlock; size += kSmallBlockStep)
    inUse += SmallBlockPool(size).InUse();
  return inUse;
}
