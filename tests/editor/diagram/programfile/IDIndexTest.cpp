/*
 * Tests an index that maps ids to objects through Add, Find, Count, HighestId and Empty. The tests
 * fill it with ids in the order a file gives them, with negative ids and with ids far apart, then
 * look up both present and absent ones. The index is given pointers into a local vector or to
 * local objects, so those are declared before it and outlive it.
 */
#include "IDIndex.h"

#include <ProgramObject.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace {

TEST(IDIndex, FindsEveryIdOfAnInterleavedLoadAndKeepsTheFirstObjectOfAnId) {
  // The vector has its full size from the start, so the addresses handed to the index stay valid.
  std::vector<ProgramObject> objects(3000);
  IDIndex index;
  // Blocks first, then the gotos whose ids lie between theirs, as a file holds them.
  for (int i = 0; i < 1000; ++i)
    EXPECT_EQ(index.Add(3 * i, &objects[static_cast<std::size_t>(i)]), 1);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(index.Add(3 * i + 1, &objects[static_cast<std::size_t>(1000 + i)]), 1);
    EXPECT_EQ(index.Add(3 * i + 2, &objects[static_cast<std::size_t>(2000 + i)]), 1);
  }
  // Id 30 belongs to objects[10] and 31 to objects[1010]. Both calls must return 0 and leave the
  // count at 3000, and the lookups below prove that the first objects stayed.
  EXPECT_EQ(index.Add(30, &objects[0]), 0);
  EXPECT_EQ(index.Add(31, nullptr), 0);
  EXPECT_EQ(index.Count(), 3000);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(index.Find(3 * i), &objects[static_cast<std::size_t>(i)]);
    ASSERT_EQ(index.Find(3 * i + 1), &objects[static_cast<std::size_t>(1000 + i)]);
    ASSERT_EQ(index.Find(3 * i + 2), &objects[static_cast<std::size_t>(2000 + i)]);
  }
  EXPECT_EQ(index.Find(3000), nullptr);
  EXPECT_EQ(index.Find(-1), nullptr);
  EXPECT_EQ(index.HighestId(), 2999);
}

TEST(IDIndex, TheHighestIdIsTheLargestRegisteredAndZeroWhenEmpty) {
  ProgramObject a, b;
  IDIndex index;
  EXPECT_EQ(index.HighestId(), 0);
  EXPECT_EQ(index.Find(0), nullptr);
  // A lone negative id must become the highest, so the 0 of an empty index may not take part in
  // the comparison.
  index.Add(-7, &a);
  EXPECT_EQ(index.HighestId(), -7);
  index.Add(-9, &b);
  EXPECT_EQ(index.HighestId(), -7);
  EXPECT_EQ(index.Find(-9), &b);
  index.Empty();
  EXPECT_EQ(index.Count(), 0);
  EXPECT_EQ(index.HighestId(), 0);
  EXPECT_EQ(index.Find(-7), nullptr);
  EXPECT_EQ(index.Add(-7, &b), 1);
  EXPECT_EQ(index.Find(-7), &b);
}

} // namespace

// Ids of a file run from 1; an edited or damaged file may hold far larger or
// negative ones among them, and each must be found and counted once.
TEST(IDIndex, FarAndNegativeIdsAmongDenseOnesAreFoundAndTakenOnce) {
  std::vector<ProgramObject> objects(8);
  IDIndex index;
  const int32_t ids[] = {1, 2000000000, -5, 3, 70000, 2, INT32_MAX, 4};
  for (std::size_t i = 0; i < std::size(ids); ++i)
    ASSERT_EQ(index.Add(ids[i], &objects[i]), 1) << ids[i];
  for (std::size_t i = 0; i < std::size(ids); ++i) {
    EXPECT_EQ(index.Find(ids[i]), &objects[i]) << ids[i];
    EXPECT_EQ(index.Add(ids[i], &objects[0]), 0) << ids[i];
  }
  EXPECT_EQ(index.Count(), 8);
  EXPECT_EQ(index.HighestId(), INT32_MAX);
  // The absent ids lie beside registered ones: 5 follows 4, 69999 and 70001 enclose 70000, and -4
  // is next to -5.
  for (int32_t absent : {0, 5, 69999, 70001, -4, INT32_MIN})
    EXPECT_EQ(index.Find(absent), nullptr) << absent;
}
