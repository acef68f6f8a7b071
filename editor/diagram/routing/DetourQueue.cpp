/*
 * Keeps the open states of a search in a sliding window of stacks, one per estimate, with a heap
 * for estimates beyond it. Push files a state in one or the other, and Pop moves the window
 * upwards while drawing newly covered estimates out of the heap.
 */
#include "DetourQueue.h"

#include <algorithm>

// Clearing the vectors keeps their capacity for the next search, which Bytes still counts.
void DetourQueue::Clear() {
  for (std::vector<Waiting>& bucket : m_buckets)
    bucket.clear();
  m_rest.clear();
  m_inBuckets = 0;
  m_base = 0;
  m_pushes = 0;
}

std::size_t DetourQueue::Bytes() const {
  std::size_t bytes = m_rest.capacity() * sizeof(Later);
  for (const std::vector<Waiting>& bucket : m_buckets)
    bytes += bucket.capacity() * sizeof(Waiting);
  return bytes;
}

bool DetourQueue::After(const Later& a, const Later& b) {
  if (a.estimate != b.estimate)
    return a.estimate > b.estimate;
  return a.waiting.pushed > b.waiting.pushed;
}

void DetourQueue::TakeFromRest() {
  while (!m_rest.empty() && int64_t{m_rest.front().estimate} - m_base < kBuckets) {
    std::pop_heap(m_rest.begin(), m_rest.end(), After);
    BucketOf(static_cast<uint32_t>(m_rest.back().estimate)).push_back(m_rest.back().waiting);
    ++m_inBuckets;
    m_rest.pop_back();
  }
}

// Needs a non-empty rest, which Push ensures by adding its entry first. With the window at 100,
// pushing 97 moves it to 97 through 104.
void DetourQueue::Spill() {
  for (uint32_t i = 0; i < kBuckets; ++i) {
    std::vector<Waiting>& bucket = BucketOf(static_cast<uint32_t>(m_base) + i);
    for (const Waiting& waiting : bucket)
      m_rest.push_back(Later{static_cast<int32_t>(m_base + i), waiting});
    bucket.clear();
  }
  std::make_heap(m_rest.begin(), m_rest.end(), After);
  m_inBuckets = 0;
  m_base = m_rest.front().estimate;
  TakeFromRest();
}

void DetourQueue::Push(int32_t estimate, int32_t state) {
  const Waiting waiting{m_pushes++, state};
  if (estimate >= m_base && int64_t{estimate} - m_base < kBuckets) {
    BucketOf(static_cast<uint32_t>(estimate)).push_back(waiting);
    ++m_inBuckets;
    return;
  }
  m_rest.push_back(Later{estimate, waiting});
  std::push_heap(m_rest.begin(), m_rest.end(), After);
  // An estimate below the window would come after the buckets' ones.
  if (estimate < m_base)
    Spill();
}

DetourQueue::Entry DetourQueue::Pop() {
  // With empty buckets the window jumps: from 5 straight to 30, not through the estimates between.
  if (m_inBuckets == 0) {
    m_base = m_rest.front().estimate;
    TakeFromRest();
  }
  while (BucketOf(static_cast<uint32_t>(m_base)).empty()) {
    // The bucket just left empty now serves the estimate 8 higher, so matching entries must leave
    // the heap before a later Push stacks onto it.
    ++m_base;
    TakeFromRest();
  }
  std::vector<Waiting>& bucket = BucketOf(static_cast<uint32_t>(m_base));
  const int32_t state = bucket.back().state;
  bucket.pop_back();
  --m_inBuckets;
  return {m_base, state};
}
