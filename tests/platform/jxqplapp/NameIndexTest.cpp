#include "NameIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vokmodel::ModelBlock;
using vokmodel::NameIndex;

namespace {

// Stand-ins for blocks: the index only keeps the pointers.
ModelBlock* Fake(std::size_t i) { return reinterpret_cast<ModelBlock*>((i + 1) * 16); }

} // namespace

// Names are told apart by every byte, case and nulls included, through the
// index's growth and after a clearing.
TEST(NameIndex, NamesAreToldApartByTheirExactBytesAsTheIndexGrows) {
  NameIndex index;
  std::vector<std::string> names = {"Begin", "begin",    "BEGIN", std::string("a\0b", 3), std::string("a\0c", 3),
                                    "a",     "Sub$Begin"};
  for (int i = 0; i < 5000; ++i)
    names.push_back("B" + std::to_string(i));
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < names.size(); ++i)
      ASSERT_TRUE(index.Insert(names[i], Fake(i))) << names[i];
    for (std::size_t i = 0; i < names.size(); ++i) {
      ModelBlock* found = nullptr;
      ASSERT_TRUE(index.Find(names[i], found)) << names[i];
      EXPECT_EQ(found, Fake(i)) << names[i];
      // The first of a name stays.
      EXPECT_FALSE(index.Insert(names[i], nullptr)) << names[i];
    }
    ModelBlock* found = nullptr;
    EXPECT_FALSE(index.Find("B5000", found));
    EXPECT_FALSE(index.Find(std::string("a\0", 2), found));
    EXPECT_FALSE(index.Find("", found));
    index.Clear();
    EXPECT_FALSE(index.Find("Begin", found));
  }
}

// Pages and symbols are in the index without a block.
TEST(NameIndex, ANameWithoutABlockIsStillFound) {
  NameIndex index;
  ModelBlock* found = Fake(1);
  EXPECT_FALSE(index.Find("Main", found));
  ASSERT_TRUE(index.Insert("Main", nullptr));
  ASSERT_TRUE(index.Find("Main", found));
  EXPECT_EQ(found, nullptr);
}

// A name claimed before its block is made takes the block afterwards; a
// second claim of it is refused and leaves the block.
TEST(NameIndex, AClaimedNameTakesItsBlockLaterAndIsNotClaimedTwice) {
  NameIndex index;
  for (std::size_t i = 0; i < 300; ++i) {
    const std::string name = "B" + std::to_string(i);
    ModelBlock** room = index.Add(name.data(), name.size());
    ASSERT_NE(room, nullptr) << i;
    EXPECT_EQ(*room, nullptr);
    *room = Fake(i);
    EXPECT_EQ(index.Add(name.data(), name.size()), nullptr) << i;
  }
  for (std::size_t i = 0; i < 300; ++i) {
    ModelBlock* found = nullptr;
    ASSERT_TRUE(index.Find("B" + std::to_string(i), found)) << i;
    EXPECT_EQ(found, Fake(i)) << i;
  }
}

// Room reserved while names are in keeps them, and takes as many more.
TEST(NameIndex, ReservedRoomKeepsTheNamesInAndTakesTheRest) {
  NameIndex index;
  for (std::size_t i = 0; i < 100; ++i)
    ASSERT_TRUE(index.Insert("B" + std::to_string(i), Fake(i)));
  index.Reserve(20000);
  index.Reserve(10);
  for (std::size_t i = 100; i < 20000; ++i)
    ASSERT_TRUE(index.Insert("B" + std::to_string(i), Fake(i)));
  for (std::size_t i = 0; i < 20000; ++i) {
    ModelBlock* found = nullptr;
    ASSERT_TRUE(index.Find("B" + std::to_string(i), found)) << i;
    EXPECT_EQ(found, Fake(i)) << i;
  }
  ModelBlock* found = nullptr;
  EXPECT_FALSE(index.Find("B20000", found));
}
