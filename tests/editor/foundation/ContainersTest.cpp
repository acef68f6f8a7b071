/*
 * Checks that the object containers borrow their pointers and never delete them, and that 16-bit
 * words and keys keep their values and order. Tests that store objects take them from a Probes,
 * which owns every Probe it makes and gathers their destructor calls in one counter, read after
 * the container has emptied or died. Calls that break a container's rules run under an
 * AssertionCapture, which records the assertion and lets the test go on to check what the call
 * answered.
 */
#include <JXMapWordToOb.h>
#include <JXObQueue.h>
#include <JXWordArray.h>
#include <TestSeams.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Counts its destructions, so that a container that deletes what it holds is caught.
class Probe : public JXObject {
public:
  // Without a counter the destruction goes uncounted, which suits a Probe that no container holds.
  explicit Probe(int* deaths = nullptr) : m_deaths(deaths) {}
  ~Probe() override {
    if (m_deaths)
      ++*m_deaths;
  }

private:
  int* m_deaths;
};

struct Probes {
  // Declared before items so that it is destroyed after them: each Probe still writes to it while
  // dying.
  int deaths = 0;
  std::vector<std::unique_ptr<Probe>> items;
  // The pointer stays valid when items grows, since the vector moves only the unique_ptr and not
  // the Probe.
  Probe* Make() {
    items.push_back(std::make_unique<Probe>(&deaths));
    return items.back().get();
  }
};

} // namespace

TEST(JXObArray, AddsInOrderAndGrowsPastItsFirstRoom) {
  Probes p;
  JXObArray array;
  EXPECT_EQ(array.GetSize(), 0);
  std::vector<Probe*> added;
  for (int i = 0; i < 12; ++i) {
    added.push_back(p.Make());
    // The first Add goes to index 0 and must still answer non-zero, so the answer is a success
    // flag and not the index.
    EXPECT_NE(array.Add(added.back()), 0);
  }
  ASSERT_EQ(array.GetSize(), 12);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(array.GetAt(i), added[i]);
}

TEST(JXObArray, InsertPastTheEndFillsWithNulls) {
  Probes p;
  JXObArray array;
  Probe* item = p.Make();
  // Inserting at 5 in an empty array makes slots 0 to 4 as nulls and puts the item in the sixth.
  EXPECT_NE(array.InsertAt(5, item), 0);
  ASSERT_EQ(array.GetSize(), 6);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(array.GetAt(i), nullptr);
  EXPECT_EQ(array.GetAt(5), item);
}

TEST(JXObArray, InsertManyMovesTheRestUp) {
  Probes p;
  Probe *a = p.Make(), *b = p.Make(), *x = p.Make();
  JXObArray array;
  array.Add(a);
  array.Add(b);
  // Three copies of x take slots 1 to 3, and b moves from 1 to 4.
  array.InsertAt(1, x, 3);
  ASSERT_EQ(array.GetSize(), 5);
  EXPECT_EQ(array.GetAt(0), a);
  EXPECT_EQ(array.GetAt(1), x);
  EXPECT_EQ(array.GetAt(3), x);
  EXPECT_EQ(array.GetAt(4), b);
}

TEST(JXObArray, RemoveAtTakesAConsecutiveRangeAndDeletesNothing) {
  Probes p;
  Probe *a = p.Make(), *b = p.Make(), *c = p.Make(), *d = p.Make();
  {
    JXObArray array;
    for (Probe* item : {a, b, c, d})
      array.Add(item);
    // Starts at index 1 and drops two slots, b and c, so d moves from 3 to 1.
    array.RemoveAt(1, 2);
    ASSERT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array.GetAt(0), a);
    EXPECT_EQ(array.GetAt(1), d);
    // The answer is the pointer just stored, not the d it displaces.
    EXPECT_EQ(array.SetAt(1, b), b);
    EXPECT_EQ(array.GetAt(1), b);
  }
  EXPECT_EQ(p.deaths, 0);
}

TEST(JXObArray, OutOfRangeAccessIsAnAssertionAndHarmless) {
  AssertionCapture capture;
  JXObArray array;
  EXPECT_EQ(array.GetAt(0), nullptr);
  EXPECT_TRUE(capture.Saw("(nIndex < GetSize())"));
  array.RemoveAt(0, 1);
  array.SetAt(3, nullptr);
  EXPECT_EQ(array.GetSize(), 0);
  // Three bad calls give four assertions, so at least one of them asserts more than once.
  EXPECT_EQ(capture.Count(), 4);
}

TEST(JXObQueue, FirstInFirstOut) {
  Probes p;
  Probe *a = p.Make(), *b = p.Make(), *c = p.Make();
  JXObQueue queue;
  EXPECT_TRUE(queue.IsEmpty());
  queue.Put(a);
  queue.Put(b);
  queue.Put(c);
  EXPECT_EQ(queue.Get(), a);
  EXPECT_EQ(queue.Get(), b);
  EXPECT_FALSE(queue.IsEmpty());
  EXPECT_EQ(queue.Get(), c);
  EXPECT_TRUE(queue.IsEmpty());

  AssertionCapture capture;
  EXPECT_EQ(queue.Get(), nullptr);
  EXPECT_TRUE(capture.Saw("(!IsEmpty())"));
}

TEST(JXWordArray, KeepsWordsAndMovesOnInsertAndRemove) {
  JXWordArray words;
  for (unsigned short w : {10, 20, 30, 40})
    words.Add(w);
  // The insert gives 10, 15, 20, 30, 40; removing one word at index 3 then takes out the 30.
  words.InsertAt(1, 15);
  words.RemoveAt(3, 1);
  std::vector<unsigned> got;
  for (int i = 0; i < words.GetSize(); ++i)
    got.push_back(words.GetAt(i));
  EXPECT_EQ(got, (std::vector<unsigned>{10, 15, 20, 40}));
  EXPECT_EQ(words.SetAt(0, 0xFFFF), 0xFFFF);
  EXPECT_EQ(words.GetAt(0), 0xFFFFu);
  // With four words present, inserting at 6 fills slots 4 and 5 with zeros.
  words.InsertAt(6, 7);
  EXPECT_EQ(words.GetSize(), 7);
  EXPECT_EQ(words.GetAt(5), 0u);
}

TEST(JXMapWordToOb, SetAtReplacesWithoutDeletingAndCutsKeysTo16Bits) {
  Probes p;
  Probe *a = p.Make(), *b = p.Make();
  JXMapWordToOb map;
  map.SetAt(7, a);
  map.SetAt(7, b);
  EXPECT_EQ(map.GetCount(), 1);
  JXObject* found = nullptr;
  EXPECT_TRUE(map.Lookup(7, found));
  EXPECT_EQ(found, b);

  // Only the low 16 bits count: 0x10008 and 0x20008 both become key 8.
  map.SetAt(0x10008, a);
  EXPECT_TRUE(map.Lookup(8, found));
  EXPECT_EQ(found, a);
  EXPECT_TRUE(map.Lookup(0x20008, found));
  EXPECT_EQ(p.deaths, 0);
}

TEST(JXMapWordToOb, LookupOfAMissingKeyLeavesTheOutputAlone) {
  Probes p;
  JXMapWordToOb map;
  // The output starts as a real pointer, so a failed Lookup that wrote null would show.
  JXObject* found = p.Make();
  JXObject* before = found;
  EXPECT_FALSE(map.Lookup(3, found));
  EXPECT_EQ(found, before);
}

TEST(JXMapWordToOb, IteratesInInsertionOrderAndClosesGaps) {
  Probes p;
  Probe *a = p.Make(), *b = p.Make(), *c = p.Make();
  JXMapWordToOb map;
  EXPECT_EQ(map.GetStartPosition(), 0u);
  map.SetAt(30, a);
  map.SetAt(10, b);
  map.SetAt(20, c);

  auto walk = [&map] {
    std::vector<std::pair<unsigned short, JXObject*>> seen;
    JXMapWordToOb::POSITION pos = map.GetStartPosition();
    // Position 0 means both an empty map and the end of the walk; GetNextAssoc moves pos on by
    // reference.
    while (pos != 0) {
      unsigned short key = 0;
      JXObject* object = nullptr;
      map.GetNextAssoc(pos, key, object);
      seen.push_back({key, object});
    }
    return seen;
  };
  auto seen = walk();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, 30);
  EXPECT_EQ(seen[1].first, 10);
  EXPECT_EQ(seen[2].first, 20);
  EXPECT_EQ(seen[2].second, c);

  map.RemoveKey(10);
  seen = walk();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].first, 20);
}

TEST(JXMapWordToOb, RemoveAllAndDestructionKeepTheObjects) {
  Probes p;
  {
    JXMapWordToOb map;
    map.SetAt(1, p.Make());
    map.SetAt(2, p.Make());
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    // Added after RemoveAll so that the map is destroyed while it still holds an object.
    map.SetAt(3, p.Make());
  }
  EXPECT_EQ(p.deaths, 0);
}

TEST(JXObject, ComparingObjectsIsAProgrammingError) {
  AssertionCapture capture;
  Probe a, b;
  // Two distinct objects compare as equal, so the answer says nothing about identity; the
  // assertion is the signal.
  EXPECT_TRUE(a == b);
  EXPECT_EQ(capture.Count(), 1);
}
