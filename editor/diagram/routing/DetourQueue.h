#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The open states of a detour search: the least estimate first and, of equal
// estimates, the state pushed last, so that a search follows the line it
// just extended among the many equally good ones. A search's estimates never
// fall, and most of its steps add nothing or a turn or two to them: the
// states of the few least estimates wait in a stack of their estimate, and
// only the others in one heap.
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

  // The order of pushes; should it wrap, only the order of equal estimates changes.
  struct Waiting {
    uint32_t pushed;
    int32_t state;
  };
  struct Later {
    int32_t estimate;
    Waiting waiting;
  };
  // The heap keeps the least estimate, and of those the first pushed, on top.
  static bool After(const Later& a, const Later& b);

  // The bucket of an estimate inside the window, taken as unsigned so that
  // the window may reach past the largest estimate.
  std::vector<Waiting>& BucketOf(uint32_t estimate) { return m_buckets[estimate & (kBuckets - 1)]; }
  // Entries of one estimate come from the rest first pushed first, so a
  // bucket stays in the order of pushes.
  void TakeFromRest();
  // Every bucket's entries go to the rest and the window starts at its least.
  void Spill();

  // The buckets hold the estimates from m_base to m_base + kBuckets - 1;
  // the rest holds only estimates past them.
  int32_t m_base = 0;
  uint32_t m_pushes = 0;
  std::size_t m_inBuckets = 0;
  std::vector<Waiting> m_buckets[kBuckets];
  std::vector<Later> m_rest;
};
