/*
 * Checks the pool allocator by itself, and then through the program objects whose memory comes
 * from it. The direct tests fill blocks with known bytes and look at them later, so that two
 * blocks sharing memory show up as a changed byte. The object tests compare the in-use counters of
 * the classes before, during and after the objects' lives. Blocks are given back with the size
 * they were requested with, and each direct test ends with a count of zero.
 */
#include <classlib/FixedSizePool.h>
#include <Goto.h>
#include <GotoBlock.h>
#include <PowerBlock.h>
#include <Segment.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(FixedSizePool, HandsOutDistinctAlignedBlocksBeyondOneSlabAndReusesFreedOnes) {
  FixedSizePool pool(360);
  std::vector<void*> blocks;
  for (int i = 0; i < 600; ++i) {
    void* block = pool.Allocate(360);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    // Each block is filled with the low byte of its index, block 300 with 44 for example, so
    // neighbours hold different values.
    std::memset(block, i & 0xFF, 360);
    blocks.push_back(block);
  }
  // A set drops duplicates, so equal sizes mean that no address was handed out twice.
  EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[359], i & 0xFF) << i;
  EXPECT_EQ(pool.InUse(), 600);
  void* freed = blocks.back();
  blocks.pop_back();
  pool.Free(freed, 360);
  EXPECT_EQ(pool.InUse(), 599);
  // The block freed last is the one handed out next.
  EXPECT_EQ(pool.Allocate(360), freed);
  // It was popped from the vector, so the loop below does not free it.
  pool.Free(freed, 360);
  for (void* block : blocks)
    pool.Free(block, 360);
  EXPECT_EQ(pool.InUse(), 0);
}

// Worker threads make and drop program objects too: blocks held at the same
// time stay distinct, and every one comes back.
TEST(FixedSizePool, ThreadsTakingAndGivingAtOnceNeverShareABlock) {
  FixedSizePool pool(48);
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  constexpr int kHeld = 64;
  // Each thread writes only its own slot, so the counting needs no lock.
  std::vector<int> damaged(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&pool, &damaged, t] {
      std::vector<unsigned char*> held;
      for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kHeld; ++i) {
          auto* block = static_cast<unsigned char*>(pool.Allocate(48));
          if (block == nullptr) {
            // A failed allocation counts as damage and is not held, so the loops below never meet
            // a null block.
            ++damaged[t];
            continue;
          }
          // The threads write 1 to 4, so a byte written by another thread differs from the
          // expected one.
          std::memset(block, t + 1, 48);
          held.push_back(block);
        }
        // The bytes are compared before the block is freed; afterwards another thread may already
        // own and fill it.
        for (unsigned char* block : held) {
          for (int b = 0; b < 48; ++b)
            damaged[t] += block[b] != t + 1;
          pool.Free(block, 48);
        }
        held.clear();
      }
    });
  // All threads must have ended before the counters and the pool are read, and before these locals
  // go away.
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(damaged, std::vector<int>(kThreads, 0));
  EXPECT_EQ(pool.InUse(), 0);
}

TEST(FixedSizePool, OtherSizesComeFromTheHeapAndAreNotCounted) {
  FixedSizePool pool(64);
  void* other = pool.Allocate(100);
  ASSERT_NE(other, nullptr);
  std::memset(other, 1, 100);
  EXPECT_EQ(pool.InUse(), 0);
  // The size goes along with the pointer and has to be the requested 100, not the pool's 64.
  pool.Free(other, 100);
  pool.Free(nullptr, 64);
  EXPECT_EQ(pool.InUse(), 0);
}

TEST(FixedSizePool, PowerBlocksAreCountedWhileTheyLive) {
  // Counted from a baseline, since the counter belongs to the class and not to this test.
  const long long before = PowerBlock::PooledInUse();
  auto block = std::make_unique<PowerBlock>();
  // The nothrow form of new is a separate operator, so it is checked beside the ordinary one used
  // by make_unique.
  std::unique_ptr<PowerBlock> second(new (std::nothrow) PowerBlock());
  EXPECT_EQ(PowerBlock::PooledInUse(), before + 2);
  block.reset();
  second.reset();
  EXPECT_EQ(PowerBlock::PooledInUse(), before);
}

// Deleted through the base, as containers delete them: the pool of the
// object's own class takes each back.
TEST(FixedSizePool, GotosGotoBlocksAndSegmentsComeFromPoolsOfTheirOwn) {
  const long long gotos = Goto::PooledInUse();
  const long long boxes = GotoBlock::PooledInUse();
  const long long segments = Segment::PooledInUse();
  // The vector holds base pointers, so the loop below deletes each object without naming its
  // class.
  std::vector<ProgramObject*> made = {new Goto(), new GotoBlock(), new (std::nothrow) Segment()};
  EXPECT_EQ(Goto::PooledInUse(), gotos + 1);
  EXPECT_EQ(GotoBlock::PooledInUse(), boxes + 1);
  EXPECT_EQ(Segment::PooledInUse(), segments + 1);
  for (ProgramObject* object : made)
    delete object;
  EXPECT_EQ(Goto::PooledInUse(), gotos);
  EXPECT_EQ(GotoBlock::PooledInUse(), boxes);
  EXPECT_EQ(Segment::PooledInUse(), segments);
}

} // namespace
