#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The open states of a detour search, the least (estimate, state) first. A
// search's estimates never fall, and most of its steps add nothing or a turn
// or two to them: the states of the few least estimates wait in a bucket of
// their estimate, ordered by state alone, and only the others in one heap of
// both. The order is exactly that of one heap of both.
class DetourQueue {
public:
  using Entry = std::pair<int32_t, int32_t>; // estimate, state

  void Clear();
  bool Empty() const { return m_inBuckets == 0 && m_rest.empty(); }
  void Push(int32_t estimate, int32_t state);
  // Only when not empty.
  Entry Pop();
  // The bytes held now.
  std::size_t Bytes() const;

private:
  static constexpr uint32_t kBuckets = 8; // a power of two

  // The bucket of an estimate inside the window, taken as unsigned so that
  // the window may reach past the largest estimate.
  std::vector<int32_t>& BucketOf(uint32_t estimate) { return m_buckets[estimate & (kBuckets - 1)]; }
  void PutInBucket(int32_t estimate, int32_t state);
  // Every entry of the rest with an estimate inside the window goes to its bucket.
  void TakeFromRest();
  // Every bucket's entries go to the rest and the window starts at its least.
  void Spill();

  // The buckets hold the estimates from m_base to m_base + kBuckets - 1;
  // the rest holds only estimates past them.
  int32_t m_base = 0;
  std::size_t m_inBuckets = 0;
  std::vector<int32_t> m_buckets[kBuckets];
  std::vector<Entry> m_rest;
};
