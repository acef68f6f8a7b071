/*
 * Checks where arrays put their elements, when they grow and which elements they delete. Items are
 * added, then read back by index or with Walk, and a DeathLog lists the ids of those that died, in
 * order. An array owns its elements at first, so tests that add Items from the stack or a vector
 * switch that off before adding.
 */
#include "Probes.h"

#include <gtest/gtest.h>

TEST(Array, KeepsTheOrderAddedAndGrowsByItsDelta) {
  DeathLog log;
  // The arguments are upper bound, lower bound and growth step. Bounds 5 and 0 give six places;
  // the seventh add grows them by 5 to 11, which makes the upper bound 10.
  Array array(5, 0, 5);
  EXPECT_EQ(array.arraySize(), 6);
  EXPECT_EQ(array.upperBound(), 5);
  for (int id = 1; id <= 7; ++id)
    array.add(*new Item(id, &log));
  EXPECT_EQ(array.getItemsInContainer(), 7);
  EXPECT_EQ(array.arraySize(), 11);
  EXPECT_EQ(array.upperBound(), 10);
  EXPECT_EQ(Walk<Item>(array), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(static_cast<Item&>(array[6]).Id(), 7);
  // An index without an element, above or below, answers the null object.
  EXPECT_TRUE(IsZero(array[7]));
  EXPECT_TRUE(IsZero(array[-1]));
}

TEST(Array, AFullArrayWithoutDeltaTakesNothingMore) {
  // An upper bound of 1 gives two places, 0 and 1, and without a growth step the third add is
  // dropped.
  Array array(1);
  Item a(1), b(2), c(3);
  array.ownsElements(0);
  array.add(a);
  array.add(b);
  array.add(c);
  EXPECT_EQ(Walk<Item>(array), (std::vector<int>{1, 2}));
}

// Room made ahead changes nothing of what the array takes.
TEST(Array, RoomMadeAheadKeepsTheCapacityRules) {
  Array growing(1, 0, 2);
  growing.ownsElements(0);
  // Reserved storage does not show in the size, which stays at 2 until an add needs more.
  growing.ReserveStorage(100);
  EXPECT_EQ(growing.arraySize(), 2);
  std::vector<Item> items;
  items.reserve(100);
  for (int id = 1; id <= 100; ++id)
    items.emplace_back(id);
  for (Item& item : items)
    growing.add(item);
  EXPECT_EQ(growing.getItemsInContainer(), 100);
  EXPECT_EQ(static_cast<Item&>(growing[99]).Id(), 100);
  // Growth still goes by the step: from 2, 49 steps of 2 give exactly 100.
  EXPECT_EQ(growing.arraySize(), 100);

  Array fixed(1);
  fixed.ownsElements(0);
  fixed.ReserveStorage(100);
  // A negative amount leaves the capacity as it was.
  fixed.ReserveStorage(-5);
  for (int i = 0; i < 3; ++i)
    fixed.add(items[static_cast<std::size_t>(i)]);
  EXPECT_EQ(Walk<Item>(fixed), (std::vector<int>{1, 2})) << "still full at its capacity";
}

TEST(Array, DetachClosesTheGapAndFindAnswersTheIndex) {
  DeathLog log;
  Array array(10, 0, 5);
  std::vector<Item*> items;
  for (int id = 1; id <= 4; ++id) {
    items.push_back(new Item(id, &log));
    array.add(*items.back());
  }
  EXPECT_EQ(array.find(*items[2]), 2);
  array.detach(*items[1], Container::Delete);
  EXPECT_EQ(Walk<Item>(array), (std::vector<int>{1, 3, 4}));
  // Item 3 moved from index 2 to 1 when item 2 left.
  EXPECT_EQ(array.find(*items[2]), 1);
  Item stranger(9);
  EXPECT_EQ(array.find(stranger), -1);
  // Takes an index, unlike the detach above, which takes the object. Index 0 holds item 1, so the
  // deaths read 2, then 1.
  array.destroy(0);
  EXPECT_EQ(Walk<Item>(array), (std::vector<int>{3, 4}));
  EXPECT_EQ(log.deaths, (std::vector<int>{2, 1}));
  // No element has index 7, so the two left stay.
  array.detach(7);
  EXPECT_EQ(array.getItemsInContainer(), 2);
}

TEST(Array, IndexesCountFromTheLowerBound) {
  Array array(12, 10, 1);
  // Both bounds count: 12 - 10 + 1 = 3.
  EXPECT_EQ(array.arraySize(), 3);
  Item a(1), b(2);
  array.ownsElements(0);
  array.add(a);
  array.add(b);
  EXPECT_EQ(&array[10], &a);
  EXPECT_EQ(&array[11], &b);
  EXPECT_EQ(array.find(b), 11);
  Item stranger(3);
  // Not found is the lower bound less one, here 10 - 1 = 9, so a caller must not test for -1.
  EXPECT_EQ(array.find(stranger), 9);
}

TEST(Array, FlushDeletesOwnedElementsAndKeepsTheRoom) {
  DeathLog log;
  Array array(1, 0, 1);
  for (int id = 1; id <= 3; ++id)
    array.add(*new Item(id, &log));
  // Two places grew by one for the third item; flush must leave these three.
  int room = array.arraySize();
  array.flush();
  EXPECT_TRUE(array.isEmpty());
  EXPECT_EQ(log.deaths.size(), 3u);
  EXPECT_EQ(array.arraySize(), room);
}

TEST(InsertArray, InsertsAtAnIndexMovingTheRestUp) {
  InsertArray array(20, 0, 20);
  EXPECT_EQ(array.arraySize(), 21);
  std::vector<Item*> items;
  for (int id = 1; id <= 3; ++id) {
    items.push_back(new Item(id));
    array.add(*items.back());
  }
  Item* inserted = new Item(9);
  array.addAt(*inserted, 1);
  EXPECT_EQ(Walk<Item>(array), (std::vector<int>{1, 9, 2, 3}));
  EXPECT_EQ(array.find(*inserted), 1);
  Item* front = new Item(8);
  array.addAt(*front, 0);
  Item* back = new Item(7);
  // An index past the end appends: with five elements, 100 puts the new one last.
  array.addAt(*back, 100);
  EXPECT_EQ(Walk<Item>(array), (std::vector<int>{8, 1, 9, 2, 3, 7}));
}

TEST(InsertArray, GrowsWhenAnInsertFindsItFull) {
  InsertArray array(1, 0, 2);
  for (int id = 1; id <= 2; ++id)
    array.add(*new Item(id));
  // Both places are taken, so the array first grows by 2 to 4 and then moves the others up.
  array.addAt(*new Item(3), 0);
  EXPECT_EQ(array.arraySize(), 4);
  EXPECT_EQ(Walk<Item>(array), (std::vector<int>{3, 1, 2}));
}
