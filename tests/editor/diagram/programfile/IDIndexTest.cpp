#include "IDIndex.h"

#include <ProgramObject.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(IDIndex, FindsEveryIdOfAnInterleavedLoadAndKeepsTheFirstObjectOfAnId) {
  std::vector<ProgramObject> objects(3000);
  IDIndex index;
  // Blocks first, then the gotos whose ids lie between theirs, as a file holds them.
  for (int i = 0; i < 1000; ++i)
    EXPECT_EQ(index.Add(3 * i, &objects[static_cast<std::size_t>(i)]), 1);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(index.Add(3 * i + 1, &objects[static_cast<std::size_t>(1000 + i)]), 1);
    EXPECT_EQ(index.Add(3 * i + 2, &objects[static_cast<std::size_t>(2000 + i)]), 1);
  }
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
