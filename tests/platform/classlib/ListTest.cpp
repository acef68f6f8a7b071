/*
 * Checks the list's order, its removal rules, who deletes the elements, and what a walk allows
 * while elements leave. New elements go to the front, so walks run from newest to oldest. A list
 * owns its elements at first, and a delete argument can override that for one call. Where a test
 * takes an element out without deletion, it frees the object itself, and the DeathLog shows how
 * often and in which order elements died.
 */
#include "Probes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A list filled with numbered items plus plain pointers to them. Items count from 1 and the vector
// from 0, so items[1] has id 2. The log is declared first and thus destroyed last, because items
// deleted by the list's destructor still write to it.
struct ListOf {
  DeathLog log;
  List list;
  std::vector<Item*> items;
  // Adds items 1..n in that order.
  explicit ListOf(int n) {
    for (int id = 1; id <= n; ++id) {
      items.push_back(new Item(id, &log));
      list.add(*items.back());
    }
  }
};

// The unused pointer is the context argument that the search functions pass along.
int IdIsEven(const Object& object, void*) { return static_cast<const Item&>(object).Id() % 2 == 0; }

// Detaches itself from its list when it dies.
class SelfDetaching : public Item {
public:
  SelfDetaching(int id, List& list, DeathLog* log) : Item(id, log), m_list(list) {}
  // Calls back into the list while the list may be in the middle of deleting this very object.
  ~SelfDetaching() override { m_list.detach(*this); }

private:
  List& m_list;
};

} // namespace

TEST(List, AddsAtItsFrontSoWalksVisitTheNewestFirst) {
  ListOf l(4);
  EXPECT_EQ(l.list.getItemsInContainer(), 4);
  EXPECT_EQ(Walk<Item>(l.list), (std::vector<int>{4, 3, 2, 1}));
  // The head is the last one added: items[3], with id 4.
  EXPECT_EQ(&l.list.peekHead(), l.items[3]);
}

TEST(List, AnEmptyListAnswersTheNullObject) {
  List list;
  EXPECT_TRUE(list.isEmpty());
  EXPECT_TRUE(IsZero(list.peekHead()));
  auto it = list.initIterator();
  EXPECT_FALSE(*it);
  // Stepping an iterator that is already at its end gives the null object.
  EXPECT_TRUE(IsZero((*it)++));
}

TEST(List, TheNullObjectIsNeverAdded) {
  List list;
  list.add(Object::ZERO);
  EXPECT_TRUE(list.isEmpty());
}

TEST(List, DetachKeepsTheObjectUnlessToldToDelete) {
  ListOf l(3);
  l.list.detach(*l.items[1]);
  EXPECT_EQ(Walk<Item>(l.list), (std::vector<int>{3, 1}));
  EXPECT_TRUE(l.log.deaths.empty());
  // The list let go of the item without deleting it, so the test must. That is why 2 stands first
  // in the deaths below.
  delete l.items[1];

  l.list.detach(*l.items[0], Container::Delete);
  EXPECT_EQ(Walk<Item>(l.list), (std::vector<int>{3}));
  EXPECT_EQ(l.log.deaths, (std::vector<int>{2, 1}));

  l.list.destroy(*l.items[2]);
  EXPECT_TRUE(l.list.isEmpty());
  EXPECT_TRUE(l.log.Died(3));
}

TEST(List, DetachOfANonMemberChangesNothing) {
  ListOf l(2);
  Item stranger(9);
  // Asks for deletion of an object on the stack; with no equal member in the list, it must not be
  // touched.
  l.list.detach(stranger, Container::Delete);
  EXPECT_EQ(Walk<Item>(l.list), (std::vector<int>{2, 1}));
  EXPECT_TRUE(l.log.deaths.empty());
}

TEST(List, DetachWithDefaultDeleteFollowsOwnership) {
  ListOf l(2);
  l.list.ownsElements(0);
  // DefDelete goes by the ownership flag at the moment of the call: off here, on for the second
  // detach.
  l.list.detach(*l.items[0], Container::DefDelete);
  EXPECT_TRUE(l.log.deaths.empty());
  delete l.items[0];
  l.list.ownsElements(1);
  l.list.detach(*l.items[1], Container::DefDelete);
  EXPECT_EQ(l.log.deaths, (std::vector<int>{1, 2}));
}

TEST(List, DetachPrefersTheVeryObjectOverAnEqualOne) {
  DeathLog log;
  List list;
  list.ownsElements(0);
  Keyed first(5, 1), second(5, 2);
  list.add(first);
  list.add(second);
  // The second object is equal and stands nearer the front, so a search by equality alone would
  // remove the wrong one.
  list.detach(first);
  ASSERT_EQ(list.getItemsInContainer(), 1);
  EXPECT_EQ(&list.peekHead(), &second);
  // A probe of the same kind and key finds the member that equals it.
  Keyed probe(5, 3);
  EXPECT_EQ(&list.findMember(probe), &second);
  // With no identical member, the equal one is taken.
  list.detach(probe);
  EXPECT_TRUE(list.isEmpty());
}

TEST(List, FlushDeletesOnlyWhatTheListOwns) {
  {
    ListOf l(3);
    l.list.ownsElements(0);
    // Without an argument flush follows ownership. The two blocks below show that an explicit
    // Delete or NoDelete wins over the flag.
    l.list.flush();
    EXPECT_TRUE(l.list.isEmpty());
    EXPECT_TRUE(l.log.deaths.empty());
    for (Item* item : l.items)
      delete item;
  }
  {
    ListOf l(3);
    l.list.ownsElements(0);
    l.list.flush(Container::Delete);
    EXPECT_EQ(l.log.deaths.size(), 3u);
  }
  {
    ListOf l(3);
    l.list.flush(Container::NoDelete);
    EXPECT_TRUE(l.log.deaths.empty());
    // The list is already empty here, so its destructor does not delete these items again.
    for (Item* item : l.items)
      delete item;
  }
}

TEST(List, ANewListOwnsItsElementsAndDeletesThemWithItself) {
  DeathLog log;
  {
    List list;
    EXPECT_TRUE(list.ownsElements());
    list.add(*new Item(1, &log));
    list.add(*new Item(2, &log));
  }
  EXPECT_EQ(log.deaths.size(), 2u);
}

TEST(List, AnElementThatDetachesItselfWhileBeingFlushedIsHarmless) {
  DeathLog log;
  {
    List list;
    // The list's destructor deletes these items, and each then calls detach on the list. Three
    // deaths mean that none was skipped or deleted twice.
    for (int id = 1; id <= 3; ++id)
      list.add(*new SelfDetaching(id, list, &log));
  }
  EXPECT_EQ(log.deaths.size(), 3u);
}

TEST(List, TheElementJustWalkedPastMayBeDetached) {
  ListOf l(5);
  for (auto it = l.list.initIterator(); *it;) {
    // The post-increment moves the iterator on before the item is destroyed; otherwise it would
    // stand on a node that is gone.
    Item& item = static_cast<Item&>((*it)++);
    if (item.Id() % 2 == 0)
      l.list.destroy(item);
  }
  EXPECT_EQ(Walk<Item>(l.list), (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(l.log.deaths, (std::vector<int>{4, 2}));
}

TEST(List, IteratorsRestartAndStepBothWays) {
  ListOf l(2);
  auto it = l.list.initIterator();
  EXPECT_EQ(&it->current(), l.items[1]);
  // The prefix step answers the element moved to, whereas the postfix step answers the one being
  // left.
  EXPECT_EQ(&++*it, l.items[0]);
  EXPECT_TRUE(IsZero(++*it));
  EXPECT_FALSE(*it);
  it->restart();
  EXPECT_EQ(&it->current(), l.items[1]);
}

TEST(List, FirstThatAndLastThatSearchTheElementsInWalkOrder) {
  ListOf l(4);
  EXPECT_EQ(static_cast<Item&>(l.list.firstThat(IdIsEven, nullptr)).Id(), 4);
  // The last match in walk order, not the largest id: of 4, 3, 2, 1 the even ones are 4 and 2.
  EXPECT_EQ(static_cast<Item&>(l.list.lastThat(IdIsEven, nullptr)).Id(), 2);
  List empty;
  EXPECT_TRUE(IsZero(empty.firstThat(IdIsEven, nullptr)));
  std::vector<int> seen;
  l.list.forEach(
      [](Object& o, void* out) { static_cast<std::vector<int>*>(out)->push_back(static_cast<Item&>(o).Id()); }, &seen);
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1}));
}

TEST(List, AnInPlaceWalkVisitsNewestFirstAndMayDetachTheElementItIsGiven) {
  ListOf l(5);
  std::vector<int> seen;
  // Detaching the given item must not disturb the walk: ids 5, 3 and 1 leave on the way, and 4 and
  // 2 are still visited.
  l.list.ForEachItem([&](Object& item) {
    seen.push_back(static_cast<Item&>(item).Id());
    if (static_cast<Item&>(item).Id() % 2 == 1)
      l.list.detach(item);
  });
  EXPECT_EQ(seen, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(Walk<Item>(l.list), (std::vector<int>{4, 2}));
  // Items 4 and 2 remain, so the first id below 4 is 2, which is items[1].
  Object* found = l.list.FirstWhere([](const Object& item) { return static_cast<const Item&>(item).Id() < 4; });
  EXPECT_EQ(found, l.items[1]);
  // No match gives a null pointer here, unlike firstThat, which answers the null object.
  EXPECT_EQ(l.list.FirstWhere([](const Object&) { return false; }), nullptr);
  // These three were detached without deletion, so the list no longer frees them.
  for (Item* item : {l.items[0], l.items[2], l.items[4]})
    delete item;
}

TEST(List, NodesComeFromTheirPoolAndGoBackWhenElementsLeave) {
  // The count covers the nodes of every list, so the test compares against its starting value, not
  // zero.
  const long long before = List::PooledNodesInUse();
  {
    ListOf l(300);
    EXPECT_EQ(List::PooledNodesInUse(), before + 300);
    l.list.detach(*l.items[10], Container::Delete);
    // A node goes back as soon as its element leaves, not when the list dies; the other 299 follow
    // with the destructor.
    EXPECT_EQ(List::PooledNodesInUse(), before + 299);
  }
  EXPECT_EQ(List::PooledNodesInUse(), before);
}
