#include "DetourQueue.h"

#include <algorithm>
#include <functional>

void DetourQueue::Clear() {
  for (std::vector<int32_t>& bucket : m_buckets)
    bucket.clear();
  m_rest.clear();
  m_inBuckets = 0;
  m_base = 0;
}

std::size_t DetourQueue::Bytes() const {
  std::size_t bytes = m_rest.capacity() * sizeof(Entry);
  for (const std::vector<int32_t>& bucket : m_buckets)
    bytes += bucket.capacity() * sizeof(int32_t);
  return bytes;
}

void DetourQueue::PutInBucket(int32_t estimate, int32_t state) {
  std::vector<int32_t>& bucket = BucketOf(static_cast<uint32_t>(estimate));
  bucket.push_back(state);
  std::push_heap(bucket.begin(), bucket.end(), std::greater<int32_t>());
  ++m_inBuckets;
}

void DetourQueue::TakeFromRest() {
  const std::greater<Entry> later;
  while (!m_rest.empty() && int64_t{m_rest.front().first} - m_base < kBuckets) {
    std::pop_heap(m_rest.begin(), m_rest.end(), later);
    PutInBucket(m_rest.back().first, m_rest.back().second);
    m_rest.pop_back();
  }
}

void DetourQueue::Spill() {
  for (uint32_t i = 0; i < kBuckets; ++i) {
    std::vector<int32_t>& bucket = BucketOf(static_cast<uint32_t>(m_base) + i);
    for (int32_t state : bucket)
      m_rest.emplace_back(static_cast<int32_t>(m_base + i), state);
    bucket.clear();
  }
  std::make_heap(m_rest.begin(), m_rest.end(), std::greater<Entry>());
  m_inBuckets = 0;
  m_base = m_rest.front().first;
  TakeFromRest();
}

void DetourQueue::Push(int32_t estimate, int32_t state) {
  if (estimate >= m_base && int64_t{estimate} - m_base < kBuckets) {
    PutInBucket(estimate, state);
    return;
  }
  m_rest.emplace_back(estimate, state);
  std::push_heap(m_rest.begin(), m_rest.end(), std::greater<Entry>());
  // An estimate below the window would come after the buckets' ones.
  if (estimate < m_base)
    Spill();
}

DetourQueue::Entry DetourQueue::Pop() {
  if (m_inBuckets == 0) {
    m_base = m_rest.front().first;
    TakeFromRest();
  }
  while (BucketOf(static_cast<uint32_t>(m_base)).empty()) {
    ++m_base;
    TakeFromRest();
  }
  std::vector<int32_t>& bucket = BucketOf(static_cast<uint32_t>(m_base));
  std::pop_heap(bucket.begin(), bucket.end(), std::greater<int32_t>());
  const int32_t state = bucket.back();
  bucket.pop_back();
  --m_inBuckets;
  return {m_base, state};
}
