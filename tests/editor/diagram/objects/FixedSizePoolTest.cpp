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
#include <vector>

namespace {

TEST(FixedSizePool, HandsOutDistinctAlignedBlocksBeyondOneSlabAndReusesFreedOnes) {
  FixedSizePool pool(360);
  std::vector<void*> blocks;
  for (int i = 0; i < 600; ++i) {
    void* block = pool.Allocate(360);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    std::memset(block, i & 0xFF, 360);
    blocks.push_back(block);
  }
  EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[359], i & 0xFF) << i;
  EXPECT_EQ(pool.InUse(), 600);
  void* freed = blocks.back();
  blocks.pop_back();
  pool.Free(freed, 360);
  EXPECT_EQ(pool.InUse(), 599);
  EXPECT_EQ(pool.Allocate(360), freed);
  pool.Free(freed, 360);
  for (void* block : blocks)
    pool.Free(block, 360);
  EXPECT_EQ(pool.InUse(), 0);
}

TEST(FixedSizePool, OtherSizesComeFromTheHeapAndAreNotCounted) {
  FixedSizePool pool(64);
  void* other = pool.Allocate(100);
  ASSERT_NE(other, nullptr);
  std::memset(other, 1, 100);
  EXPECT_EQ(pool.InUse(), 0);
  pool.Free(other, 100);
  pool.Free(nullptr, 64);
  EXPECT_EQ(pool.InUse(), 0);
}

TEST(FixedSizePool, PowerBlocksAreCountedWhileTheyLive) {
  const long long before = PowerBlock::PooledInUse();
  auto block = std::make_unique<PowerBlock>();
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
