/*
 * Checks that the tree keeps elements sorted by key, finds them by an equal probe and removes
 * exactly the object it is given. Keyed objects carry a key that decides the order and a tag that
 * tells equal keys apart; Walk lists the tags. A DeathLog is declared ahead of its tree, so
 * elements deleted by the tree's destructor can still report to it.
 */
#include "Probes.h"

#include <gtest/gtest.h>

TEST(Btree, HasOrderThreeByDefault) {
  Btree tree;
  EXPECT_EQ(tree.order(), 3);
  EXPECT_TRUE(IsZero(tree[0]));
}

TEST(Btree, KeepsItsElementsInOrderAndTiesInTheOrderAdded) {
  Btree tree;
  const int keys[] = {50, 10, 40, 10, 30, 20, 40, 60, 5};
  int tag = 0;
  // Tags count the adds from 1, so key 5, added last, has tag 9 and must come first in the walk.
  for (int key : keys)
    tree.add(*new Keyed(key, ++tag));
  ASSERT_EQ(tree.getItemsInContainer(), 9);
  std::vector<int> order;
  for (long i = 0; i < tree.getItemsInContainer(); ++i)
    order.push_back(static_cast<Keyed&>(tree[i]).Key());
  EXPECT_EQ(order, (std::vector<int>{5, 10, 10, 20, 30, 40, 40, 50, 60}));
  // Of the two 10s and the two 40s the earlier comes first.
  EXPECT_EQ(Walk<Keyed>(tree), (std::vector<int>{9, 2, 4, 6, 5, 3, 7, 1, 8}));
  EXPECT_EQ(static_cast<Keyed&>(tree[0]).Key(), 5);
}

TEST(Btree, FindsByKeyWithAProbe) {
  Btree tree;
  for (int key : {3, 1, 2})
    tree.add(*new Keyed(key, key * 10));
  // The probe shares just the key with the member; tag 20 shows that the stored object came back.
  Keyed probe(2);
  Object& found = tree.findMember(probe);
  ASSERT_FALSE(IsZero(found));
  EXPECT_EQ(static_cast<Keyed&>(found).Tag(), 20);
  EXPECT_TRUE(tree.hasMember(probe));
  Keyed absent(7);
  EXPECT_TRUE(IsZero(tree.findMember(absent)));
  // Ranks count from 0 in key order: among 1, 2 and 3, key 2 has rank 1. An absent key gives -1.
  EXPECT_EQ(tree.rank(probe), 1);
  EXPECT_EQ(tree.rank(absent), -1);
}

TEST(Btree, DetachTakesTheVeryObjectAmongEqualOnes) {
  DeathLog log;
  Btree tree;
  Keyed* a = new Keyed(4, 1, &log);
  Keyed* b = new Keyed(4, 2, &log);
  Keyed* c = new Keyed(4, 3, &log);
  tree.add(*a);
  tree.add(*b);
  tree.add(*c);
  // All three keys are equal, so the match has to be by identity. Without a delete argument the
  // object survives and the test frees it.
  tree.detach(*b);
  EXPECT_EQ(Walk<Keyed>(tree), (std::vector<int>{1, 3}));
  EXPECT_TRUE(log.deaths.empty());
  delete b;
  tree.detach(*a, Container::Delete);
  EXPECT_EQ(Walk<Keyed>(tree), (std::vector<int>{3}));
  EXPECT_EQ(log.deaths, (std::vector<int>{2, 1}));
}

TEST(Btree, TakingTheFirstElementRepeatedlyEmptiesItInOrder) {
  Btree tree;
  for (int key : {7, 3, 9, 1})
    tree.add(*new Keyed(key));
  std::vector<int> taken;
  while (!tree.isEmpty()) {
    // Fetched anew each round, since detaching the smallest element makes the next one index 0.
    // The key is read before the object is deleted.
    Keyed& first = static_cast<Keyed&>(tree[0]);
    taken.push_back(first.Key());
    tree.detach(first, Container::Delete);
  }
  EXPECT_EQ(taken, (std::vector<int>{1, 3, 7, 9}));
}

TEST(Btree, FlushAndDestructionDeleteOwnedElements) {
  DeathLog log;
  {
    Btree tree;
    tree.add(*new Keyed(1, 1, &log));
    tree.add(*new Keyed(2, 2, &log));
    tree.flush();
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_EQ(log.deaths.size(), 2u);
    // The tree must still work after a flush; this element dies with it at the end of the block.
    tree.add(*new Keyed(3, 3, &log));
  }
  EXPECT_TRUE(log.Died(3));

  Keyed kept(1, 9, &log);
  {
    Btree tree;
    // The element lives on the stack, so an owning tree would delete memory that never came from
    // new.
    tree.ownsElements(0);
    tree.add(kept);
  }
  EXPECT_FALSE(log.Died(9));
}

TEST(Btree, TakesOnlySortableObjects) {
  Btree tree;
  Item plain(1);
  tree.add(plain);
  tree.add(Object::ZERO);
  EXPECT_TRUE(tree.isEmpty());
  // Looking up an object that cannot be sorted must answer the null object as well.
  EXPECT_TRUE(IsZero(tree.findMember(plain)));
}
