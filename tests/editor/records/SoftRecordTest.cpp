/*
 * Checks how records and their field values work together. A field is loaded from its memory cell
 * on first use, converted between text and numbers on request, and written back only by Commit,
 * while DiscardChanges returns to what the cell holds. Memory records, records with their own
 * cells and server data items share this behaviour but differ in where cells live and which kinds
 * they accept. Many tests therefore compare two views: the field value, which may be pending, and
 * the raw cell behind it.
 */
#include "RecordsTestSupport.h"
#include "test_definitions_ids.h"

#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXSoftRecMem.h>
#include <JXVirtualField.h>
#include <JXObArray.h>
#include <records_ids.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

class SoftRecords : public RecordsTest {};

// A memory record that counts how often its cells are reached and stored.
class CountingRecord : public JXSoftRecMem {
public:
  explicit CountingRecord(RecordTypeId id) : JXSoftRecMem(id) {}
  // Counts callers from outside as well as the record's own loads and stores, so a test clears the
  // map before it measures.
  void* GetFieldAddress(FieldId fieldId) override {
    ++addressed[fieldId];
    return JXSoftRecMem::GetFieldAddress(fieldId);
  }
  void StoreField(FieldId fieldId) override {
    ++stored[fieldId];
    JXSoftRecMem::StoreField(fieldId);
  }
  std::map<FieldId, int> addressed;
  std::map<FieldId, int> stored;
};

// A record whose cells are its own members, as the PowerBlock values record keeps character buffers.
class CellsRecord : public JXSoftRec {
public:
  CellsRecord() : JXSoftRec(TREC_CELLS) {}
  // A field without a case has no cell and gets null.
  void* GetFieldAddress(FieldId fieldId) override {
    switch (fieldId) {
    case TFLD_START_TIME:
      return startTime;
    case TFLD_HOLIDAY:
      return holiday;
    case TFLD_PROMPT:
      return prompt;
    case TFLD_NOTES:
      return notes;
    case TFLD_CAPTION:
      return &caption;
    }
    return nullptr;
  }
  char startTime[16] = "9:30";
  char holiday[16] = "12/25";
  char prompt[16] = "12";
  char notes[64] = "first";
  // The cell holds the id of a string; reading it as text gives the string itself.
  int32_t caption = TIDS_HELLO;
};

// Reads the raw cell and so bypasses a pending field value. T must have the cell's exact type, as
// its size decides how many bytes are copied, and the field must have a cell.
template <typename T> T CellOf(JXSoftRec& record, FieldId fieldId) {
  T value;
  std::memcpy(&value, record.GetFieldAddress(fieldId), sizeof value);
  return value;
}

std::string TextOf(JXSoftRec& record, FieldId fieldId) { return std::string(JXFieldValue(fieldId, &record).GetText()); }

} // namespace

TEST_F(SoftRecords, NewMemoryRecordReadsDefaults) {
  JXSoftRecMem record(TREC_ALL_KINDS);
  EXPECT_EQ(JXFieldValue(TFLD_COUNT16, &record).GetInt16(), 0);
  EXPECT_EQ(JXFieldValue(TFLD_COUNT32, &record).GetInt32(), 0);
  EXPECT_EQ(TextOf(record, TFLD_LABEL), "");
  // A flag reads as text too: a cell of 0 gives "No".
  EXPECT_EQ(TextOf(record, TFLD_ENABLED), "No");
  EXPECT_EQ(JXFieldValue(TFLD_ROWS, &record).GetRecArray().GetSize(), 0);
  // This flag is kept as a string, and the empty one reads as 0.
  EXPECT_EQ(JXFieldValue(TFLD_LOCKED, &record).GetInt32(), 0);
  // Reading, even of a record set, doesn't count as a change.
  EXPECT_FALSE(record.IsTouched());
}

TEST_F(SoftRecords, FieldIsLoadedOnceAndOtherKindsDerive) {
  CountingRecord record(TREC_ALL_KINDS);
  *static_cast<CString*>(record.GetFieldAddress(TFLD_LABEL)) = "42 apples";
  // Setting up the cell above went through the counted method, so the count starts again here.
  record.addressed.clear();
  JXFieldValue label(TFLD_LABEL, &record);
  EXPECT_EQ(std::string(label.GetText()), "42 apples");
  // The number is taken from the leading digits of "42 apples"; the rest is ignored.
  EXPECT_EQ(label.GetInt16(), 42);
  EXPECT_EQ(label.GetInt32(), 42);
  // Three reads in three kinds reach the cell once: the numbers come from the text already loaded.
  EXPECT_EQ(record.addressed[TFLD_LABEL], 1);
}

TEST_F(SoftRecords, WritingUpdatesEveryView) {
  JXSoftRecMem record(TREC_ALL_KINDS);
  JXFieldValue count(TFLD_COUNT16, &record);
  // Reading the text first matters: it leaves a derived "0" behind, which the write below must
  // replace.
  EXPECT_EQ(std::string(count.GetText()), "0");
  count.SetInt16(7);
  EXPECT_EQ(std::string(count.GetText()), "7");
  count.SetText("12");
  EXPECT_EQ(count.GetInt16(), 12);
  EXPECT_TRUE(record.IsTouched());
}

TEST_F(SoftRecords, NothingReachesTheCellBeforeCommit) {
  JXSoftRecMem record(TREC_ALL_KINDS);
  JXFieldValue count(TFLD_COUNT32, &record);
  count.SetInt32(5);
  // The new value lives in the record's pending state only, so the cell still has its default.
  EXPECT_EQ(CellOf<int32_t>(record, TFLD_COUNT32), 0);
  record.DiscardChanges();
  // After a discard the same field value object can go on being used; it shows the cell again.
  EXPECT_EQ(count.GetInt32(), 0);

  count.SetInt32(9);
  EXPECT_EQ(record.Commit(), 1);
  EXPECT_EQ(CellOf<int32_t>(record, TFLD_COUNT32), 9);
  EXPECT_EQ(count.GetInt32(), 9);
  // The touched flag outlives the commit.
  EXPECT_TRUE(record.IsTouched());
}

TEST_F(SoftRecords, CommitStoresOnlyWrittenFields) {
  CountingRecord record(TREC_ALL_KINDS);
  // Read but not written, so Commit must pass it over.
  JXFieldValue(TFLD_LABEL, &record).GetText();
  JXFieldValue(TFLD_COUNT16, &record).SetInt16(3);
  // This field accepts a value but isn't stored; the commit succeeds all the same and its text is
  // empty afterwards.
  JXFieldValue(TFLD_OUTPUTS, &record).SetText("never stored");
  EXPECT_EQ(record.Commit(), 1);
  // Checked before the map is indexed, because operator[] would add a missing entry.
  EXPECT_EQ(record.stored.size(), 1u);
  EXPECT_EQ(record.stored[TFLD_COUNT16], 1);
  EXPECT_EQ(TextOf(record, TFLD_OUTPUTS), "");
}

TEST_F(SoftRecords, FlagsAreStoredFromTheirText) {
  // "No" and "0" are stored as 0; other text, even "maybe", is stored as 1.
  struct {
    const char* text;
    int32_t stored;
  } cases[] = {{"Yes", 1}, {"No", 0}, {"0", 0}, {"maybe", 1}};
  for (const auto& c : cases) {
    // A new record for each row keeps one case's cells from passing the next.
    JXSoftRecMem record(TREC_ALL_KINDS);
    JXFieldValue(TFLD_ENABLED, &record).SetText(c.text);
    JXFieldValue(TFLD_LOCKED, &record).SetText(c.text);
    ASSERT_EQ(record.Commit(), 1);
    EXPECT_EQ(CellOf<int32_t>(record, TFLD_ENABLED), c.stored) << c.text;
    // A flag kept as a string stores its text.
    EXPECT_EQ(std::string(*static_cast<CString*>(record.GetFieldAddress(TFLD_LOCKED))), c.text);
  }
}

TEST_F(SoftRecords, AssignCopiesAcrossTypesAndRecords) {
  JXSoftRecMem source(TREC_ALL_KINDS), target(TREC_ALL_KINDS);
  *static_cast<CString*>(source.GetFieldAddress(TFLD_LABEL)) = "77";
  // A source field that was never read is loaded from its cell.
  JXFieldValue(TFLD_COUNT32, &target).Assign(JXFieldValue(TFLD_LABEL, &source));
  // The text "77" arrives as the number 77: assignment converts to the kind of the target.
  EXPECT_EQ(JXFieldValue(TFLD_COUNT32, &target).GetInt32(), 77);
  // A flag read as a flag first converts to "Yes"; written as a number first, to its digits.
  JXFieldValue enabled(TFLD_ENABLED, &source);
  enabled.GetInt32();
  enabled.SetInt32(1);
  JXFieldValue(TFLD_LABEL, &target).Assign(enabled);
  EXPECT_EQ(TextOf(target, TFLD_LABEL), "Yes");
  JXFieldValue locked(TFLD_LOCKED, &source);
  locked.SetInt16(1);
  JXFieldValue(TFLD_LABEL, &target).Assign(locked);
  EXPECT_EQ(TextOf(target, TFLD_LABEL), "1");
  EXPECT_TRUE(target.IsTouched());
}

TEST_F(SoftRecords, CopyFromThenCommitStoresEveryField) {
  JXSoftRecMem source(TREC_ROW);
  JXFieldValue(TFLD_ROW_KEY, &source).SetInt32(10);
  JXFieldValue(TFLD_ROW_TITLE, &source).SetText("ten");
  JXFieldValue(TFLD_ROW_RANK, &source).SetInt16(3);
  ASSERT_EQ(source.Commit(), 1);

  CountingRecord copy(TREC_ROW);
  // Copying marks each field as written, so the commit below stores all three, although none was
  // set by hand.
  copy.CopyFrom(source);
  EXPECT_TRUE(copy.IsTouched());
  EXPECT_EQ(copy.Commit(), 1);
  EXPECT_EQ(copy.stored.size(), 3u);
  EXPECT_EQ(CellOf<int32_t>(copy, TFLD_ROW_KEY), 10);
  EXPECT_EQ(std::string(*static_cast<CString*>(copy.GetFieldAddress(TFLD_ROW_TITLE))), "ten");
  EXPECT_EQ(CellOf<int16_t>(copy, TFLD_ROW_RANK), 3);
}

TEST_F(SoftRecords, MemoryRecordsRefuseWhatTheyCannotHold) {
  AssertionCapture assertions;
  JXSoftRecMem row(TREC_ROW), other(TREC_ALL_KINDS);
  // A field that the record's definition doesn't have gives null and an assertion.
  EXPECT_EQ(row.GetFieldAddress(TFLD_LABEL), nullptr);
  EXPECT_EQ(assertions.Count(), 1);
  // Records of different types can't be copied; the target isn't even marked as touched.
  row.CopyFrom(other);
  EXPECT_EQ(assertions.Count(), 2);
  EXPECT_FALSE(row.IsTouched());
  // Character arrays and string ids have no cell in a memory record.
  JXSoftRecMem cells(TREC_CELLS);
  EXPECT_EQ(cells.GetFieldAddress(TFLD_NOTES), nullptr);
  EXPECT_EQ(cells.GetFieldAddress(TFLD_CAPTION), nullptr);
  // Two assertions were counted before, and each refused cell adds at least one.
  EXPECT_GE(assertions.Count(), 4);
}

TEST_F(SoftRecords, OwnCellsHoldCharactersAndStringIds) {
  CellsRecord record;
  EXPECT_EQ(record.GetMemRepresentation(TFLD_START_TIME), SDM_CHAR);
  EXPECT_EQ(record.GetMemRepresentation(TFLD_CAPTION), SDM_MEMSTRINGTABLEID);
  EXPECT_EQ(TextOf(record, TFLD_START_TIME), "9:30");
  EXPECT_EQ(TextOf(record, TFLD_CAPTION), "Hello");
  // A number can be read from a character cell, here from the text "12".
  EXPECT_EQ(JXFieldValue(TFLD_PROMPT, &record).GetInt16(), 12);

  JXFieldValue(TFLD_START_TIME, &record).SetText("10:15");
  // Written as a number, stored as the digits "34", since the cell holds characters.
  JXFieldValue(TFLD_PROMPT, &record).SetInt16(34);
  JXFieldValue(TFLD_NOTES, &record).SetText("second note");
  ASSERT_EQ(record.Commit(), 1);
  EXPECT_STREQ(record.startTime, "10:15");
  EXPECT_STREQ(record.prompt, "34");
  EXPECT_STREQ(record.notes, "second note");
}

TEST_F(SoftRecords, DatesAndTimesNeedARepresentationOfTheirOwn) {
  CellsRecord record;
  AssertionCapture assertions;
  // No usable representation is reported as 0 along with an assertion.
  EXPECT_EQ(record.GetMemRepresentation(TFLD_END_TIME), 0);
  EXPECT_EQ(assertions.Count(), 1);
}

TEST_F(SoftRecords, TypedDatesAndTimesAreCheckedBeforeTheyReachTheField) {
  CellsRecord record;
  // A valid entry is rewritten in the standard form: "930" becomes "9:30" in a time field but
  // stays as typed in the notes. "2/30" is no date, so it is refused, left as typed and reported
  // in one message box.
  struct {
    FieldId field;
    const char* typed;
    int result;
    const char* after;
  } cases[] = {{TFLD_START_TIME, "930", 1, "9:30"},
               {TFLD_HOLIDAY, "12-25", 1, "12/25"},
               {TFLD_NOTES, "930", 1, "930"},
               {TFLD_HOLIDAY, "2/30", 0, "2/30"}};
  for (const auto& c : cases) {
    // Answers the message boxes of this row. A button is queued just for the row that must fail,
    // and the number of boxes is compared below.
    MessageBoxScript boxes;
    if (!c.result)
      boxes.Then(IDOK);
    CString text(c.typed);
    EXPECT_EQ(JXFieldValue(c.field, &record).CheckDateTimeText(text, 0), c.result) << c.typed;
    EXPECT_EQ(std::string(text), c.after) << c.typed;
    EXPECT_EQ(boxes.Boxes().size(), c.result ? 0u : 1u) << c.typed;
  }
  // Checking changes only the caller's string; storing it in the field is a separate step.
  EXPECT_FALSE(record.IsTouched());
}

TEST_F(SoftRecords, ComparisonsFollowTheNativeType) {
  JXSoftRecMem a(TREC_ROW), b(TREC_ROW);
  // Set but not committed: comparisons use the pending values, not the cells.
  JXFieldValue(TFLD_ROW_KEY, &a).SetInt32(-3);
  JXFieldValue(TFLD_ROW_KEY, &b).SetInt32(2);
  JXFieldValue(TFLD_ROW_TITLE, &a).SetText("apple");
  JXFieldValue(TFLD_ROW_TITLE, &b).SetText("banana");
  EXPECT_EQ(JXFieldValue(TFLD_ROW_KEY, &a).IsLess(JXFieldValue(TFLD_ROW_KEY, &b)), 1);
  EXPECT_EQ(JXFieldValue(TFLD_ROW_KEY, &b).IsLess(JXFieldValue(TFLD_ROW_KEY, &a)), 0);
  EXPECT_EQ(JXFieldValue(TFLD_ROW_TITLE, &a).IsLess(JXFieldValue(TFLD_ROW_TITLE, &b)), 1);
  EXPECT_EQ(JXFieldValue(TFLD_ROW_KEY, &a).IsEqual(JXFieldValue(TFLD_ROW_KEY, &a)), 1);
  EXPECT_EQ(JXFieldValue(TFLD_ROW_KEY, &a).IsEqual(JXFieldValue(TFLD_ROW_KEY, &b)), 0);

  JXSoftRecMem flags(TREC_ALL_KINDS);
  AssertionCapture assertions;
  // Flags have no order, and long text has no test for equality. Both comparisons answer 0 with an
  // assertion, even for a field and itself.
  EXPECT_EQ(JXFieldValue(TFLD_ENABLED, &flags).IsLess(JXFieldValue(TFLD_ENABLED, &flags)), 0);
  EXPECT_EQ(JXFieldValue(TFLD_LABEL, &flags).IsEqual(JXFieldValue(TFLD_LABEL, &flags)), 0);
  EXPECT_EQ(assertions.Count(), 2);
}

TEST_F(SoftRecords, FactoryMakesPlainOrSpecificRecords) {
  // The second argument chooses the kind: 0 gives a plain memory record, 1 a data item.
  std::unique_ptr<JXSoftRec> plain(JXSoftRec::CreateRecord(REC_VOICE_ITEM, 0));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetID(), REC_VOICE_ITEM);
  EXPECT_NE(dynamic_cast<JXSoftRecMem*>(plain.get()), nullptr);
  EXPECT_EQ(dynamic_cast<JXSoftRecDataLink*>(plain.get()), nullptr);

  std::unique_ptr<JXSoftRec> item(JXSoftRec::CreateRecord(REC_VOICE_ITEM, 1));
  // The data item comes from the registered application, hence the test's own class.
  ASSERT_NE(dynamic_cast<TestDataItem*>(item.get()), nullptr);
  EXPECT_EQ(item->GetID(), REC_VOICE_ITEM);

  AssertionCapture assertions;
  // This record type has no data item, so the factory answers null instead of falling back to a
  // memory record.
  EXPECT_EQ(JXSoftRec::CreateRecord(TREC_ROW, 1), nullptr);
  EXPECT_EQ(assertions.Count(), 1);
}

TEST_F(SoftRecords, UnknownFieldFailsTheFieldLookup) {
  JXSoftRecMem record(TREC_ROW);
  AssertionCapture assertions;
  EXPECT_EQ(record.GetNativeType(TFLD_LABEL), SDT_NONE);
  EXPECT_GT(assertions.Count(), 0);
}

namespace {

int32_t KeyOf(JXSoftRec& row) { return JXFieldValue(TFLD_ROW_KEY, &row).GetInt32(); }

// A record set is copied row by row into rows the copy owns: they outlive
// the source, and neither record's changes reach the other.
TEST_F(SoftRecords, CopyFromARecordWithRowsGivesTheCopyRowsOfItsOwn) {
  // Covers the whole test; the count at the end proves that no step along the way failed an
  // assertion.
  AssertionCapture assertions;
  JXSoftRecMem first(TREC_ROW), second(TREC_ROW);
  JXFieldValue(TFLD_ROW_KEY, &first).SetInt32(10);
  JXFieldValue(TFLD_ROW_TITLE, &first).SetText("ten");
  JXFieldValue(TFLD_ROW_KEY, &second).SetInt32(20);
  ASSERT_EQ(first.Commit(), 1);
  ASSERT_EQ(second.Commit(), 1);
  auto source = std::make_unique<JXSoftRecMem>(TREC_ALL_KINDS);
  auto* stored = static_cast<JXObArray*>(source->GetFieldAddress(TFLD_ROWS));
  // The list holds pointers to rows on the stack, which are used again in each case below. A
  // record must therefore not delete the rows its stored list points to.
  stored->Add(&first);
  stored->Add(&second);
  // An ordinary field beside the rows, left uncommitted, to show at the end that pending values
  // are copied as well.
  JXFieldValue(TFLD_COUNT32, source.get()).SetInt32(7);

  struct Case {
    const char* what;
    bool readFirst; // the source's rows were read, and one changed, before the copy
  } cases[] = {{"rows never read", false}, {"rows read and changed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto source2 = std::make_unique<JXSoftRecMem>(TREC_ALL_KINDS);
    auto* rows2 = static_cast<JXObArray*>(source2->GetFieldAddress(TFLD_ROWS));
    rows2->Add(&first);
    rows2->Add(&second);
    int32_t firstKey = 10;
    if (c.readFirst) {
      // Changes the working copy in the source's array, not the stored row: the copy must show 11
      // while the stored row keeps 10.
      JXFieldValue(TFLD_ROW_KEY, JXFieldValue(TFLD_ROWS, source2.get()).GetRecArray().GetAt(0)).SetInt32(11);
      firstKey = 11;
    }
    JXSoftRecMem copy(TREC_ALL_KINDS);
    // Rows the copy showed before are replaced, as every other field is.
    JXFieldValue(TFLD_ROWS, &copy).GetRecArray().GetSize();
    copy.CopyFrom(*source2);
    EXPECT_TRUE(copy.IsTouched());
    EXPECT_EQ(copy.Commit(), 1);
    // The source goes before the rows are looked at, so a row still belonging to it would be gone
    // by now.
    source2.reset();
    auto* own = static_cast<JXObArray*>(copy.GetFieldAddress(TFLD_ROWS));
    ASSERT_EQ(own->GetSize(), 2);
    // The cell must hold a new row, not the pointer taken over from the source's list.
    EXPECT_NE(own->GetAt(0), &first) << "a row of its own";
    JXRecArray& rows = JXFieldValue(TFLD_ROWS, &copy).GetRecArray();
    ASSERT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(KeyOf(*rows.GetAt(0)), firstKey);
    EXPECT_EQ(TextOf(*rows.GetAt(0), TFLD_ROW_TITLE), "ten");
    EXPECT_EQ(KeyOf(*rows.GetAt(1)), 20);
    EXPECT_EQ(KeyOf(first), 10) << "the source's stored row is unchanged";
  }

  // A copy of the copy, and the first copy gone: the rows stay.
  auto copy = std::make_unique<JXSoftRecMem>(TREC_ALL_KINDS);
  copy->CopyFrom(*source);
  JXSoftRecMem again(TREC_ALL_KINDS);
  // The first copy was never committed, so this copies rows that exist only in its pending state.
  again.CopyFrom(*copy);
  copy.reset();
  JXRecArray& rows = JXFieldValue(TFLD_ROWS, &again).GetRecArray();
  ASSERT_EQ(rows.GetSize(), 2);
  EXPECT_EQ(KeyOf(*rows.GetAt(1)), 20);
  // The pending 7 has passed through both copies without a commit.
  EXPECT_EQ(JXFieldValue(TFLD_COUNT32, &again).GetInt32(), 7);
  EXPECT_EQ(assertions.Count(), 0);
}

} // namespace
