/*
 * Checks record arrays as layers over a stored list. An array shows the records of the list or
 * array below it and keeps working copies, additions and removals to itself, until Assign replays
 * them into the parent or a commit carries them to the stored list. The first fixture covers
 * layers, sorting and searches over plain rows. The second sends edits through a record-set field
 * and its record's commit into a list of server data items, where the model may refuse an item.
 */
#include "RecordsTestSupport.h"
#include "test_definitions_ids.h"

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <JXRecArray.h>
#include <JXSoftRecMem.h>
#include <JXSoftRecSet.h>
#include <records_ids.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

int32_t KeyOf(JXSoftRec* pRecord) { return JXFieldValue(TFLD_ROW_KEY, pRecord).GetInt32(); }

// Copies the text into a string, so the result doesn't depend on the temporary field value.
std::string TitleOf(JXSoftRec* pRecord) { return std::string(JXFieldValue(TFLD_ROW_TITLE, pRecord).GetText()); }

// A stored list of rows whose keys are 0, 10, 20, ... and whose titles are given.
class RecordArrays : public RecordsTest {
protected:
  // The fixture owns the stored rows and deletes them before the base class takes the application
  // double away.
  void TearDown() override {
    for (int i = 0; i < stored.GetSize(); ++i)
      delete stored.GetAt(i);
    RecordsTest::TearDown();
  }

  // The rank is the index: the third title gets key 20 and rank 2.
  void Fill(const std::vector<const char*>& titles) {
    for (size_t i = 0; i < titles.size(); ++i)
      stored.Add(NewRow(static_cast<int32_t>(i * 10), titles[i], static_cast<int16_t>(i)));
  }

  // Values set on a field stay pending until Commit moves them into the cells, so the row is
  // committed before it is returned. The caller owns it until it hands it to a list or array.
  static JXSoftRec* NewRow(int32_t key, const char* title, int16_t rank) {
    JXSoftRec* pRow = JXSoftRec::CreateRecord(TREC_ROW, 0);
    JXFieldValue(TFLD_ROW_KEY, pRow).SetInt32(key);
    JXFieldValue(TFLD_ROW_TITLE, pRow).SetText(title);
    JXFieldValue(TFLD_ROW_RANK, pRow).SetInt16(rank);
    EXPECT_EQ(pRow->Commit(), 1);
    return pRow;
  }

  // GetAt makes working copies in a child array, so calling this changes IsModified. Check that
  // flag before reading the keys.
  static std::vector<int32_t> Keys(JXRecArray& array) {
    std::vector<int32_t> keys;
    for (int i = 0; i < array.GetSize(); ++i)
      keys.push_back(KeyOf(array.GetAt(i)));
    return keys;
  }

  // Bounded by GetSortedSize, because a record added after the first sort counts in GetSize but
  // has no place in the sorted order.
  static std::vector<int32_t> SortedKeys(JXSortRecArray& array) {
    std::vector<int32_t> keys;
    for (int i = 0; i < array.GetSortedSize(); ++i)
      keys.push_back(KeyOf(array.GetAt(i)));
    return keys;
  }

  JXObArray stored;
};

} // namespace

TEST_F(RecordArrays, RemovalsShiftTheVisibleIndexes) {
  Fill({"a", "b", "c", "d", "e", "f"});
  JXRecArray root(stored);
  JXRecArray child(root);
  // Indexes are those visible at the time of the call. Removing 1 drops key 10 and leaves 0, 20,
  // 30, 40, 50; removing 2 then drops key 30, not 20.
  child.RemoveAt(1);
  child.RemoveAt(2);
  EXPECT_EQ(child.GetSize(), 4);
  EXPECT_EQ(KeyOf(child.GetAt(2)), 40);
  EXPECT_EQ(Keys(child), (std::vector<int32_t>{0, 20, 40, 50}));
  EXPECT_EQ(root.GetSize(), 6);
  EXPECT_EQ(stored.GetSize(), 6);
}

TEST_F(RecordArrays, ReadingMakesAWorkingCopy) {
  Fill({"a", "b"});
  JXRecArray root(stored);
  JXRecArray child(root);
  EXPECT_FALSE(child.IsModified());
  // Reading is enough to make the copy and mark the child as modified, even when nothing is
  // written.
  JXSoftRec* pCopy = child.GetAt(1);
  EXPECT_NE(pCopy, stored.GetAt(1));
  // A second read returns the same copy, so a caller may keep the pointer and write through it.
  EXPECT_EQ(child.GetAt(1), pCopy);
  EXPECT_TRUE(child.IsModified());
  JXFieldValue(TFLD_ROW_TITLE, pCopy).SetText("changed");
  EXPECT_EQ(TitleOf(static_cast<JXSoftRec*>(stored.GetAt(1))), "b");
  // A grandchild sees the child's copy and makes none in the child.
  JXRecArray grandchild(child);
  EXPECT_EQ(TitleOf(grandchild.GetAt(1)), "changed");
  JXRecArray untouched(root);
  JXRecArray below(untouched);
  // The copy belongs to the array that was asked. The array in between only passes the record on
  // and stays unmodified.
  EXPECT_EQ(TitleOf(below.GetAt(0)), "a");
  EXPECT_FALSE(untouched.IsModified());
}

TEST_F(RecordArrays, RemovingAReadRecordKeepsTheOtherCopies) {
  Fill({"a", "b", "c"});
  JXRecArray root(stored);
  JXRecArray child(root);
  // Copies exist for indexes 0 and 2 but not for 1. After the removal the third row is at index 1
  // and must still lead to the copy already handed out, with any edits made in it.
  child.GetAt(0);
  JXSoftRec* pThird = child.GetAt(2);
  child.RemoveAt(0);
  EXPECT_EQ(child.GetSize(), 2);
  EXPECT_EQ(child.GetAt(1), pThird);
}

TEST_F(RecordArrays, RemovingAnAddedRecordMovesTheLaterOnesDown) {
  Fill({"a", "b"});
  JXRecArray root(stored);
  JXRecArray child(root);
  JXSoftRec* pFirst = NewRow(100, "x", 0);
  JXSoftRec* pSecond = NewRow(110, "y", 0);
  JXSoftRec* pThird = NewRow(120, "z", 0);
  // Add answers the visible index of the new record: two stored rows come first, so the first
  // addition gets 2.
  EXPECT_EQ(child.Add(pFirst), 2);
  EXPECT_EQ(child.Add(pSecond), 3);
  EXPECT_EQ(child.Add(pThird), 4);
  child.RemoveAt(2);
  EXPECT_EQ(child.GetSize(), 4);
  EXPECT_EQ(child.GetAt(2), pSecond);
  EXPECT_EQ(child.GetAt(3), pThird);
}

// Lists are filled and read many times while a person looks at them: what an
// array copied, was given or let go of goes with it, and nothing before.
TEST_F(RecordArrays, AnArrayFreesItsCopiesAndTheRecordsItWasGivenWhenItGoes) {
  Fill({"a", "b", "c"});
  JXRecArray root(stored);
  // Counted once the stored rows exist, so the difference later shows just what the child array
  // made or was given.
  const long before = JXSoftRec::LiveRecords();
  {
    JXRecArray child(root);
    JXSoftRec* pRead = child.GetAt(0);
    child.GetAt(2);
    JXSoftRec* pAdded = NewRow(99, "new", 0);
    child.Add(pAdded);
    child.Add(NewRow(98, "other", 0));
    // The child shows five records here, three stored and two added, so this removes the last
    // addition.
    child.RemoveAt(child.GetSize() - 1);
    child.RemoveAt(0);
    // Two working copies and two added records. Both removed records are still counted, because
    // the array keeps them until it goes.
    EXPECT_EQ(JXSoftRec::LiveRecords(), before + 4);
    // What was removed stays readable while the array lives.
    EXPECT_EQ(TitleOf(pRead), "a");
    EXPECT_EQ(TitleOf(pAdded), "new");
  }
  EXPECT_EQ(JXSoftRec::LiveRecords(), before);
  EXPECT_EQ(stored.GetSize(), 3);
}

TEST_F(RecordArrays, AssignReplaysAChildIntoItsParent) {
  Fill({"a", "b", "c", "d", "e"});
  JXRecArray root(stored);
  {
    JXRecArray child(root);
    // Added last, behind the three rows that remain, so it shows at index 3 in child and parent
    // alike.
    JXSoftRec* pAdded = NewRow(99, "new", 0);
    JXFieldValue(TFLD_ROW_TITLE, child.GetAt(0)).SetText("first");
    // With five rows, this drops key 10; the next removal works on 0, 20, 30, 40 and drops key 30.
    child.RemoveAt(1);
    child.RemoveAt(2);
    child.Add(pAdded);
    root.Assign(child);
    // The parent holds copies of its own, not the child's records.
    EXPECT_NE(root.GetAt(3), pAdded);
  }
  // Read after the child is gone, so the parent can't be leaning on any of its records.
  EXPECT_EQ(Keys(root), (std::vector<int32_t>{0, 20, 40, 99}));
  EXPECT_EQ(TitleOf(root.GetAt(0)), "first");
  // The root is a layer as well: it takes the changes, and the stored list keeps its five rows and
  // their titles.
  EXPECT_EQ(stored.GetSize(), 5);
  EXPECT_EQ(TitleOf(static_cast<JXSoftRec*>(stored.GetAt(0))), "a");
}

TEST_F(RecordArrays, UnrelatedArraysShareAStoredList) {
  Fill({"a", "b"});
  JXRecArray root(stored);
  // An array without a list is empty and takes over the stored list of the first array assigned to
  // it.
  JXRecArray placeholder;
  EXPECT_EQ(placeholder.GetSize(), 0);
  placeholder.Assign(root);
  EXPECT_EQ(placeholder.GetSize(), 2);
  JXObArray otherList;
  JXRecArray other(otherList);
  AssertionCapture assertions;
  // Once a list is set, an array over another list is refused with an assertion and the contents
  // stay as they were.
  placeholder.Assign(other);
  EXPECT_EQ(assertions.Count(), 1);
  EXPECT_EQ(placeholder.GetSize(), 2);
}

TEST_F(RecordArrays, DescendingSortFollowsTheSelectionSort) {
  Fill({"b", "a", "b", "c", "b"});
  JXRecArray root(stored);
  JXSortRecArray sorted(root);
  // The keys start as 0, 10, 20, 30, 40. Swapping in the last greatest title of each pass gives
  // 30, 10, 20, 0, 40, then 30, 40, 20, 0, 10, then 30, 40, 0, 20, 10.
  sorted.Sort(TFLD_ROW_TITLE, 0);
  // Equal titles end as 40, 0, 20: the later one wins each pass.
  EXPECT_EQ(SortedKeys(sorted), (std::vector<int32_t>{30, 40, 0, 20, 10}));
  sorted.Sort(TFLD_ROW_KEY, 1);
  EXPECT_EQ(SortedKeys(sorted), (std::vector<int32_t>{0, 10, 20, 30, 40}));
}

TEST_F(RecordArrays, SortedViewKeepsTheRecordsOfItsFirstSort) {
  Fill({"c", "a", "b"});
  JXRecArray root(stored);
  JXSortRecArray sorted(root);
  // Until the first Sort the view answers in the order of the array below.
  EXPECT_EQ(KeyOf(sorted.GetAt(0)), 0);
  sorted.Sort(TFLD_ROW_TITLE, 1);
  EXPECT_EQ(SortedKeys(sorted), (std::vector<int32_t>{10, 20, 0}));
  // By title "aa" would come second, between keys 10 and 20. It is counted in the size but stays
  // out of the order, even after another Sort.
  sorted.Add(NewRow(5, "aa", 0));
  sorted.Sort(TFLD_ROW_TITLE, 1);
  EXPECT_EQ(sorted.GetSize(), 4);
  EXPECT_EQ(SortedKeys(sorted), (std::vector<int32_t>{10, 20, 0}));
}

TEST_F(RecordArrays, FindsAnswerTheFirstMatchOrMinusOne) {
  Fill({"a", "Hello", "c", "Hello"});
  JXRecArray root(stored);
  JXRecArray child(root);
  // The answer is an index, not a key: key 20 is at index 2.
  EXPECT_EQ(FindRecordByInt32(TFLD_ROW_KEY, 20, child), 2);
  EXPECT_EQ(FindRecordByInt32(TFLD_ROW_KEY, 25, child), -1);
  EXPECT_EQ(FindRecordByText(TFLD_ROW_TITLE, "c", child), 2);
  // Text is compared with case.
  EXPECT_EQ(FindRecordByText(TFLD_ROW_TITLE, "C", child), -1);
  // The id stands for "Hello", which occurs at 1 and 3; the first one wins.
  EXPECT_EQ(FindRecordByStringId(TFLD_ROW_TITLE, TIDS_HELLO, child), 1);
  std::unique_ptr<JXSoftRec> pProbe(NewRow(30, "probe", 0));
  EXPECT_EQ(FindRecordByValue(TFLD_ROW_KEY, JXFieldValue(TFLD_ROW_KEY, pProbe.get()), child), 3);
  JXSortRecArray sorted(root);
  sorted.Sort(TFLD_ROW_KEY, 0);
  // In a sorted view the answer is the sorted position: 30 is the greatest key, so it comes first
  // in descending order.
  EXPECT_EQ(FindSortedRecordByValue(TFLD_ROW_KEY, JXFieldValue(TFLD_ROW_KEY, pProbe.get()), sorted), 0);
  AssertionCapture assertions;
  // A string id can be looked up only in a text field. On a number field it answers -1 and fails
  // an assertion.
  EXPECT_EQ(FindRecordByStringId(TFLD_ROW_KEY, TIDS_HELLO, child), -1);
  EXPECT_EQ(assertions.Count(), 1);
}

TEST_F(RecordArrays, EmptyArraysFindNothing) {
  JXRecArray root(stored);
  JXRecArray child(root);
  JXSortRecArray sorted(root);
  // The probe has key 0, the value a new record also reads, so a match against something empty
  // would show up.
  std::unique_ptr<JXSoftRec> pProbe(NewRow(0, "probe", 0));
  EXPECT_EQ(FindRecordByInt32(TFLD_ROW_KEY, 0, child), -1);
  EXPECT_EQ(FindRecordByText(TFLD_ROW_TITLE, "probe", child), -1);
  EXPECT_EQ(FindRecordByStringId(TFLD_ROW_TITLE, TIDS_HELLO, child), -1);
  EXPECT_EQ(FindRecordByValue(TFLD_ROW_KEY, JXFieldValue(TFLD_ROW_KEY, pProbe.get()), child), -1);
  EXPECT_EQ(FindSortedRecordByValue(TFLD_ROW_KEY, JXFieldValue(TFLD_ROW_KEY, pProbe.get()), sorted), -1);
  EXPECT_FALSE(child.IsModified());
}

TEST_F(RecordArrays, RecordSetValuesHoldOneArray) {
  Fill({"a"});
  JXSoftRecSet set(&stored, SDM_OBARRAY);
  EXPECT_EQ(set.GetType(), SDT_RECORDSET);
  EXPECT_EQ(set.AsRecArray().GetSize(), 1);
  JXSoftRecSet copy;
  copy.Assign(set);
  EXPECT_EQ(copy.AsRecArray().GetSize(), 1);
  AssertionCapture assertions;
  // A pointer described with the wrong representation fails an assertion and leaves the value with
  // an empty array.
  JXSoftRecSet wrong(&stored, SDM_INT32);
  EXPECT_EQ(wrong.AsRecArray().GetSize(), 0);
  // A value that isn't a record set can't be assigned to one; this is the second assertion.
  copy.Assign(JXInt16());
  EXPECT_EQ(assertions.Count(), 2);
}

namespace {

// The file properties of an application whose voice items are server data items.
class RecordArrayCommit : public RecordsTest {
protected:
  // The base set-up comes first, as it registers the application the items refer to. The list
  // pointer leads into the record's own cell and is valid only while that record lives.
  void SetUp() override {
    RecordsTest::SetUp();
    application.reset(new TestDataItem(REC_FILE_PROPERTIES, &app));
    items = static_cast<JXObArray*>(application->GetFieldAddress(FLD_APP_VOICE_ITEMS));
    items->Add(NewItem("Welcome", 1));
    items->Add(NewItem("Goodbye", 2));
  }
  // The items are deleted while the record holding their list still exists; then the record goes,
  // before the application is unregistered.
  void TearDown() override {
    for (int i = 0; i < items->GetSize(); ++i)
      delete items->GetAt(i);
    application.reset();
    RecordsTest::TearDown();
  }

  JXSoftRec* NewItem(const char* name, int16_t id) {
    TestDataItem* pItem = new TestDataItem(REC_VOICE_ITEM, &app);
    JXFieldValue(FLD_VOICE_NAME, pItem).SetText(name);
    JXFieldValue(FLD_VOICE_ID, pItem).SetInt16(id);
    EXPECT_EQ(pItem->Commit(), 1);
    // The commit above has already stored two fields. Resetting the counter lets a test see just
    // its own stores.
    pItem->storedFields = 0;
    return pItem;
  }

  TestDataItem* Item(int i) { return static_cast<TestDataItem*>(items->GetAt(i)); }

  std::string NameOf(JXSoftRec* pItem) { return std::string(JXFieldValue(FLD_VOICE_NAME, pItem).GetText()); }

  // The edits of a child array reach the stored list through the field and the record's commit.
  int Apply(JXRecArray& child) {
    // Commit reaches TestDataItem::StoreField for this field, which commits a fresh array over the
    // stored list.
    JXFieldValue(FLD_APP_VOICE_ITEMS, application.get()).SetRecArray(child);
    return application->Commit();
  }

  std::unique_ptr<TestDataItem> application;
  JXObArray* items = nullptr;
};

} // namespace

TEST_F(RecordArrayCommit, EditsAdditionsAndRemovalsReachTheStoredList) {
  JXFieldValue field(FLD_APP_VOICE_ITEMS, application.get());
  // The child lies over the field's own array, so nothing below reaches the field until Apply
  // hands it back.
  JXRecArray child(field.GetRecArray());
  JXFieldValue(FLD_VOICE_NAME, child.GetAt(0)).SetText("Hello");
  child.RemoveAt(1);
  JXSoftRec* pNew = JXSoftRec::CreateRecord(REC_VOICE_ITEM, 0);
  JXFieldValue(FLD_VOICE_NAME, pNew).SetText("Menu");
  JXFieldValue(FLD_VOICE_ID, pNew).SetInt16(3);
  child.Add(pNew);
  ASSERT_EQ(Apply(child), 1);

  ASSERT_EQ(items->GetSize(), 2);
  EXPECT_EQ(NameOf(Item(0)), "Hello");
  // Reads the cell directly, to show that the edit was stored and isn't merely pending in the
  // item.
  EXPECT_EQ(std::string(*static_cast<CString*>(Item(0)->GetFieldAddress(FLD_VOICE_NAME))), "Hello");
  EXPECT_EQ(NameOf(Item(1)), "Menu");
  // The added record is a plain memory record, which has no symbol. The count shows that a data
  // item was made for it and asked once.
  EXPECT_EQ(app.addSymbolCalls, 1);
  EXPECT_EQ(app.deleteSymbolCalls, 1);
}

TEST_F(RecordArrayCommit, ItemsJoinAndLeaveOnlyWhenTheModelAgrees) {
  // Both answers are refusals. The list then keeps both items and gains none, yet the commit still
  // succeeds, and the model has been asked once for each change.
  app.addSymbolAnswer = 0;
  app.deleteSymbolAnswer = 0;
  JXFieldValue field(FLD_APP_VOICE_ITEMS, application.get());
  JXRecArray child(field.GetRecArray());
  child.RemoveAt(0);
  child.Add(JXSoftRec::CreateRecord(REC_VOICE_ITEM, 0));
  ASSERT_EQ(Apply(child), 1);
  ASSERT_EQ(items->GetSize(), 2);
  EXPECT_EQ(NameOf(Item(0)), "Welcome");
  EXPECT_EQ(NameOf(Item(1)), "Goodbye");
  EXPECT_EQ(app.addSymbolCalls, 1);
  EXPECT_EQ(app.deleteSymbolCalls, 1);
}

TEST_F(RecordArrayCommit, ARecordThatWasReadIsWrittenBack) {
  JXFieldValue field(FLD_APP_VOICE_ITEMS, application.get());
  JXRecArray child(field.GetRecArray());
  child.GetAt(1);
  ASSERT_EQ(Apply(child), 1);
  EXPECT_EQ(Item(0)->storedFields, 0);
  // A record that was only read has a working copy, and all its fields are written back; the
  // unread item gets no store at all.
  EXPECT_EQ(Item(1)->storedFields, 6);
}

TEST_F(RecordArrayCommit, CommitNeedsAFreshChildOverARoot) {
  JXFieldValue field(FLD_APP_VOICE_ITEMS, application.get());
  JXRecArray child(field.GetRecArray());
  child.RemoveAt(0);
  AssertionCapture assertions;
  // The child already holds a removal, so it isn't fresh: one assertion, and the stored list is
  // left alone.
  child.Commit();
  EXPECT_EQ(assertions.Count(), 1);
  EXPECT_EQ(items->GetSize(), 2);
  JXRecArray placeholder;
  JXRecArray overPlaceholder(placeholder);
  // This child is fresh, but its parent has no stored list to commit into.
  overPlaceholder.Commit();
  EXPECT_EQ(assertions.Count(), 2);
}

TEST_F(RecordArrayCommit, DiscardDropsTheEditsOfTheList) {
  JXFieldValue field(FLD_APP_VOICE_ITEMS, application.get());
  JXRecArray child(field.GetRecArray());
  child.RemoveAt(0);
  field.SetRecArray(child);
  // The field shows the removal as soon as it is set; the model isn't asked until a commit, so
  // discarding needs no undo there.
  EXPECT_EQ(field.GetRecArray().GetSize(), 1);
  application->DiscardChanges();
  EXPECT_EQ(field.GetRecArray().GetSize(), 2);
  EXPECT_EQ(app.deleteSymbolCalls, 0);
}
