#include <DetourQueue.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <queue>
#include <tuple>
#include <vector>

namespace {

using Entry = DetourQueue::Entry;

// One heap of (estimate, pushed later first, state).
class Reference {
public:
  void push(const Entry& entry) { m_heap.push({entry.first, -m_pushes++, entry.second}); }
  Entry top() const { return {std::get<0>(m_heap.top()), std::get<2>(m_heap.top())}; }
  void pop() { m_heap.pop(); }
  bool empty() const { return m_heap.empty(); }

private:
  using Key = std::tuple<int32_t, int64_t, int32_t>;
  std::priority_queue<Key, std::vector<Key>, std::greater<Key>> m_heap;
  int64_t m_pushes = 0;
};

// A small generator, so that every run sees the same sequence.
class Numbers {
public:
  explicit Numbers(uint32_t seed) : m_seed(seed) {}
  int32_t Below(int32_t range) {
    m_seed = m_seed * 1103515245u + 12345u;
    return static_cast<int32_t>((m_seed >> 8) % static_cast<uint32_t>(range));
  }

private:
  uint32_t m_seed;
};

struct Case {
  const char* what;
  int32_t first;     // the estimate of the first state
  int32_t rises[4];  // what a step adds to the estimate it came from, picked at random
  int32_t falls;     // one step in this many goes below the estimate it came from; 0 never
  int32_t fallDepth; // by at most this much
  int steps;
  int popEvery; // a pop after every this many pushes
};

// Every pop must be, of everything pushed and not popped yet, the one of the
// least estimate pushed last.
TEST(DetourQueue, PopsTheLeastEstimateAndOfEqualOnesTheLastPushed) {
  const Case cases[] = {
      {"steps that add nothing or a turn or two, as most steps of a search do", 5000, {0, 0, 1, 2}, 0, 0, 20000, 3},
      {"steps that go away from the target, past the buckets", 0, {0, 1, 2048, 4096}, 0, 0, 20000, 2},
      {"equal estimates only", 7, {0, 0, 0, 0}, 0, 0, 5000, 2},
      {"estimates that fall below the buckets now and then", 100000, {0, 1, 3, 9}, 7, 40, 20000, 2},
      {"estimates that fall far and often", 1 << 20, {0, 5, 64, 700}, 3, 5000, 20000, 1},
      {"estimates at the top of the range", INT32_MAX - 20, {0, 1, 1, 2}, 0, 0, 3000, 4},
      {"estimates at the top of the range that fall", INT32_MAX - 3, {0, 0, 1, 1}, 4, 30, 3000, 2},
      {"pops only when everything is pushed", 300, {0, 1, 2, 100}, 5, 200, 4000, 1 << 30},
  };
  DetourQueue queue; // kept from case to case, as a workspace keeps it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Numbers numbers(4711);
    queue.Clear();
    Reference reference;
    int32_t last = c.first;
    auto push = [&](int32_t estimate) {
      const int32_t state = numbers.Below(1 << 20);
      queue.Push(estimate, state);
      reference.push({estimate, state});
    };
    auto pop = [&]() {
      ASSERT_FALSE(queue.Empty());
      const Entry got = queue.Pop();
      ASSERT_EQ(got, reference.top());
      reference.pop();
      last = got.first;
    };
    push(c.first);
    for (int i = 0; i < c.steps; ++i) {
      int64_t estimate = int64_t{last} + c.rises[numbers.Below(4)];
      if (c.falls != 0 && numbers.Below(c.falls) == 0)
        estimate = int64_t{last} - 1 - numbers.Below(c.fallDepth);
      push(static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(estimate, 0), INT32_MAX)));
      if (i % c.popEvery == 0 && !queue.Empty())
        pop();
      if (::testing::Test::HasFatalFailure())
        return;
    }
    while (!reference.empty()) {
      pop();
      if (::testing::Test::HasFatalFailure())
        return;
    }
    EXPECT_TRUE(queue.Empty());
  }
}

TEST(DetourQueue, AClearedQueueIsEmptyAndTakesEstimatesBelowItsLastOnes) {
  DetourQueue queue;
  EXPECT_TRUE(queue.Empty());
  queue.Push(1000, 3);
  queue.Push(1001, 1);
  EXPECT_EQ(queue.Pop(), (Entry{1000, 3}));
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  queue.Push(12, 9);
  queue.Push(12, 2);
  queue.Push(4, 5);
  EXPECT_EQ(queue.Pop(), (Entry{4, 5}));
  EXPECT_EQ(queue.Pop(), (Entry{12, 2}));
  EXPECT_EQ(queue.Pop(), (Entry{12, 9}));
  // Equal estimates that waited in the heap come back last pushed first too.
  queue.Push(100, 1);
  queue.Push(100, 2);
  queue.Push(100, 3);
  EXPECT_EQ(queue.Pop(), (Entry{100, 3}));
  queue.Push(100, 4);
  EXPECT_EQ(queue.Pop(), (Entry{100, 4}));
  EXPECT_EQ(queue.Pop(), (Entry{100, 2}));
  EXPECT_EQ(queue.Pop(), (Entry{100, 1}));
  EXPECT_TRUE(queue.Empty());
}

} // namespace
