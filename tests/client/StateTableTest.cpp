// The state table cell by cell: every refusal, question and notice, found by
// its row's key; the cells that save are driven against the server elsewhere.

#include "StateTable.h"

#include <TestSeams.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// What a cell does: a result without a word, a question answered No, the
// locked-target notice, or a save (not run here).
enum : int { Q = -1, NOTICE = -2, SAVES = -3 };

// An expected row: the key in complete, owner and usage, then one cell for each slot. In the names
// below, usage 1 goes with Assigned, 2 with Imported and 3 with both. A positive cell is the
// result code that Dispatch has to return; cells is indexed by JXStateSlot, so a change in that
// enum's order shifts every column.
struct Row {
  int complete, owner, usage;
  const char* name;
  int cells[JX_SLOT_COUNT];
};

constexpr int Me = JXState::LockedByMe, Other = JXState::LockedByOther, None = JXState::LockedByNone;

// The order is that of the library's table, because the first test compares the two index by
// index. The name is no key: indices 11, 12 and 13 all read LockedByMe+Assigned. The first two are
// equal throughout, the third differs in complete and in its last cell.
const Row kRows[] = {
    {1, None, 3, "LockedByNone+Imported+Assigned", {2, 4, 68, SAVES, 10, 12, 14}},
    {1, None, 1, "LockedByNone+Assigned", {2, 4, 68, SAVES, 10, 12, 14}},
    {1, None, 2, "LockedByNone+Imported", {2, 4, 67, SAVES, 10, 12, 14}},
    {1, None, 0, "LockedByNone+Complete+NotInUse", {2, 4, Q, SAVES, 10, 12, 14}},
    {0, None, 0, "LockedByNone+Incomplete", {2, 4, SAVES, SAVES, 10, 12, 14}},
    {1, Other, 3, "LockedByOther+Imported+Assigned", {2, 4, 20, NOTICE, 10, 12, 14}},
    {1, Other, 1, "LockedByOther+Assigned", {2, 4, 20, NOTICE, 10, 12, 14}},
    {1, Other, 2, "LockedByOther+Imported", {2, 4, 20, NOTICE, 10, 12, 14}},
    {1, Other, 0, "LockedByOther+Complete+NotInUse", {2, 4, 20, NOTICE, 10, 12, 14}},
    {0, Other, 0, "LockedByOther+Incomplete", {2, 4, 20, NOTICE, 10, 12, 14}},
    {1, Me, 3, "LockedByMe+Imported+Assigned", {68, SAVES, 5, 7, SAVES, 22, 23}},
    {1, Me, 1, "LockedByMe+Assigned", {68, SAVES, 5, 7, SAVES, 22, SAVES}},
    {1, Me, 1, "LockedByMe+Assigned", {68, SAVES, 5, 7, SAVES, 22, SAVES}},
    {0, Me, 1, "LockedByMe+Assigned", {68, SAVES, 5, 7, SAVES, 22, 23}},
    {1, Me, 2, "LockedByMe+Imported", {68, SAVES, 5, 7, Q, 22, 23}},
    {1, Me, 0, "LockedByMe+Complete+NotInUse", {Q, SAVES, 5, 7, SAVES, Q, SAVES}},
    {0, Me, 0, "LockedByMe+Incomplete", {SAVES, SAVES, 5, 7, SAVES, SAVES, SAVES}},
};

const char* const kMakingIncomplete = "You are making a complete application incomplete, do you want to continue?";
const char* const kExportingImported = "You are exporting an imported application, do you want to continue?";

// Fills in the three parts of the key that vary between rows. exists and exported keep whatever a
// new JXState starts with.
JXState StateOf(const Row& row) {
  JXState state;
  state.complete = row.complete;
  state.lockOwner = row.owner;
  state.usage = row.usage;
  return state;
}

TEST(StateTable, HoldsItsSeventeenRowsInOrder) {
  int count = 0;
  const JXStateEntry* table = JXStateBehaviour::Table(&count);
  // An assertion, not an expectation, since the loop uses count to index kRows, which has 17 rows.
  ASSERT_EQ(count, 17);
  for (int i = 0; i < count; ++i) {
    // Counts from one, so a failure at index 11 is reported as row 12, the way the messages here
    // name rows.
    SCOPED_TRACE(i + 1);
    EXPECT_STREQ(table[i].name, kRows[i].name);
    EXPECT_EQ(table[i].key.complete, kRows[i].complete);
    EXPECT_EQ(table[i].key.lockOwner, kRows[i].owner);
    EXPECT_EQ(table[i].key.usage, kRows[i].usage);
    EXPECT_EQ(table[i].key.exists, 1);
  }
  // The two rows share a key, so a lookup stops at the first. Equal handlers mean that it makes no
  // difference which of them is reached.
  for (int slot = 0; slot < JX_SLOT_COUNT; ++slot)
    EXPECT_EQ(table[11].handlers[slot], table[12].handlers[slot]) << "rows 12 and 13 are alike";
}

TEST(StateTable, ALookupStopsAtTheFirstRowOfItsKeyAndIgnoresTheExportFlag) {
  JXState state = StateOf(kRows[11]);
  // The flag is no part of a row's key; setting it must not turn the lookup into a miss.
  state.exported = 1;
  const JXStateEntry* entry = JXStateBehaviour::Instance().FindState(state);
  ASSERT_NE(entry, nullptr);
  // Compares addresses, because row 13 has the same name and key and would pass a comparison by
  // content.
  EXPECT_EQ(entry, JXStateBehaviour::Table(nullptr) + 11) << "row 12, never row 13";
}

TEST(StateTable, StatesWithoutARowAreNotFoundAndNothingIsDispatched) {
  // All the gaps are incomplete applications in use. With complete 0, the table has rows for usage
  // 0 under each owner, and for usage 1 under LockedByMe alone.
  struct Gap {
    int complete, owner, usage;
  } gaps[] = {{0, Me, 2}, {0, Me, 3}, {0, None, 1}, {0, None, 2}, {0, Other, 3}, {0, Other, 1}};
  JXCadenzoApp app;
  for (const Gap& gap : gaps) {
    JXState state;
    state.complete = gap.complete;
    state.lockOwner = gap.owner;
    state.usage = gap.usage;
    EXPECT_EQ(JXStateBehaviour::Instance().FindState(state), nullptr) << gap.complete << gap.owner << gap.usage;
    EXPECT_EQ(JXStateBehaviour::Instance().Dispatch(JX_SLOT_SAVE_INCOMPLETE, app), JX_RC_BAD_OPERATION);
  }
}

TEST(StateTable, EveryRefusalQuestionAndNoticeOfTheTable) {
  // The name given here turns up in the text of the locked-target notice expected below.
  JXSaveAsTarget target = {1, 2001, "Target", 1, 0};
  for (size_t i = 0; i < sizeof kRows / sizeof kRows[0]; ++i) {
    // Its key is that of index 11, so Dispatch would run row 12 a second time.
    if (i == 12)
      continue; // found as row 12
    for (int slot = 0; slot < JX_SLOT_COUNT; ++slot) {
      int cell = kRows[i].cells[slot];
      if (cell == SAVES)
        continue;
      SCOPED_TRACE(std::string(kRows[i].name) + " slot " + std::to_string(slot + 1));
      // A new application for each cell, so that nothing one handler did carries over to the next.
      JXCadenzoApp app;
      app.state = StateOf(kRows[i]);
      ASSERT_NE(JXStateBehaviour::Instance().FindState(app.state), nullptr);
      MessageBoxScript boxes;
      // The answer is queued before Dispatch, because the box is asked for while the handler runs.
      // A refusal queues nothing, as no box is expected.
      if (cell == Q)
        boxes.Then(IDNO);
      if (cell == NOTICE)
        boxes.Then(IDOK);
      // The two slots that save over an existing application get a target; the others are called
      // with a null one.
      bool asTarget = slot == JX_SLOT_SAVE_AS_INCOMPLETE_OVER || slot == JX_SLOT_SAVE_AS_COMPLETE_OVER;
      JXResultCode rc =
          JXStateBehaviour::Instance().Dispatch(static_cast<JXStateSlot>(slot), app, asTarget ? &target : nullptr);
      if (cell == Q) {
        EXPECT_EQ(rc, JX_RC_USER_DECLINED);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // Four cells ask a question. The one in the export slot warns about the import, the others
        // about losing completeness.
        EXPECT_EQ(boxes.Last().text, slot == JX_SLOT_EXPORT ? kExportingImported : kMakingIncomplete);
        // The mask leaves just the choice of buttons, so an icon or other style flag does not
        // matter here.
        EXPECT_EQ(boxes.Last().style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
      } else if (cell == NOTICE) {
        EXPECT_EQ(rc, JX_RC_TARGET_LOCKED);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Last().text, "YOU MUST DO SAVE AS INSTEAD CUZ THE Target App IS Locked by another PC");
        EXPECT_EQ(boxes.Last().style & MB_TYPEMASK, static_cast<UINT>(MB_OK));
      } else {
        EXPECT_EQ(rc, cell);
        EXPECT_TRUE(boxes.Boxes().empty()) << "a refusal shows nothing";
      }
      // Holds for all three kinds of cell: a refusal, a No and a notice each leave the state as it
      // was.
      EXPECT_EQ(app.state.complete, kRows[i].complete) << "nothing was saved";
    }
  }
}

} // namespace
