#include "HandleSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(HandleSet, TellsNewHandlesFromRepeatedOnesAcrossGrowth) {
  // Neighbouring addresses, as a load's twins lie in memory, and beyond the first table.
  std::vector<char> storage(5000);
  HandleSet set;
  for (char& c : storage)
    ASSERT_TRUE(set.Insert(&c));
  for (char& c : storage)
    ASSERT_FALSE(set.Insert(&c));
  int other = 0;
  EXPECT_TRUE(set.Insert(&other));
  EXPECT_FALSE(set.Insert(&other));
}

TEST(HandleSet, ANullHandleIsKeptOnceLikeAnyOther) {
  HandleSet set;
  EXPECT_TRUE(set.Insert(nullptr));
  EXPECT_FALSE(set.Insert(nullptr));
  int handle = 0;
  EXPECT_TRUE(set.Insert(&handle));
}

} // namespace
