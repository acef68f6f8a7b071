// The voice and fax item pickers on property pages: their entries, the value
// they keep across pages, and new and edited items stored in the application.
#include "../test_definitions_ids.h"
#include "ItemControlsTestApp.h"
#include "item_controls_test_ids.h"

#include <JXFieldValue.h>
#include <JXSoftPropSheet.h>
#include <JXSoftRec.h>
#include <records_ids.h>

#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

namespace {

// Opens property sheets with an item picker bound to a 16-bit field of a test record, and checks
// how the picker turns the field into a list entry and the choice back into a field value. A test
// queues its action, sets the field with SetValue and calls Run; the action reads the page, makes
// choices and ends the run by pressing the sheet's OK or Cancel. The field and the application's
// items are separate stores: a new or edited item is in the application as soon as its own dialogs
// are done, whatever happens to the sheet.
HWND CurrentPage(HWND hSheet) { return reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// Returns the entries in display order. A position in the result is the index that Choose takes,
// so entry 2 of the full voice picker is "<new voice item>".
std::vector<std::string> Entries(HWND hPage) {
  HWND hList = ::GetDlgItem(hPage, IDC_TPICK_LIST);
  std::vector<std::string> entries;
  const int n = static_cast<int>(::SendMessageA(hList, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    ::SendMessageA(hList, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

std::string Chosen(HWND hPage) {
  HWND hList = ::GetDlgItem(hPage, IDC_TPICK_LIST);
  const int s = static_cast<int>(::SendMessageA(hList, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL gives CB_ERR, which is -1, when no entry is selected. The marker text keeps that
  // case apart from a real entry.
  if (s < 0)
    return "(nothing)";
  char text[128] = {};
  ::SendMessageA(hList, CB_GETLBTEXT, s, reinterpret_cast<LPARAM>(text));
  return text;
}

class ItemPickers : public ItemControlsTest {
protected:
  // The voice IDs 7 and 3 and the fax ID 4 do not overlap, so a picker that searched the wrong
  // kind would find no item. "Closed" is stored after "Welcome", which makes the sorting by name
  // visible.
  void SetUp() override {
    ItemControlsTest::SetUp();
    block = NewRecord(TREC_ALL_KINDS);
    items.AddItem(true, "Welcome", 7);
    items.AddItem(true, "Closed", 3);
    items.AddItem(false, "Brochure", 4);
  }
  // Undoes SetUp in reverse: the record goes before the base fixture is taken down.
  void TearDown() override {
    block.reset();
    ItemControlsTest::TearDown();
  }
  // Writes straight into the memory of the record, so no control hears of it. It has to be called
  // before Run for the page to load the value.
  void SetValue(int16_t v) { *static_cast<int16_t*>(block->GetFieldAddress(TFLD_COUNT16)) = v; }
  int16_t Stored() { return *static_cast<int16_t*>(block->GetFieldAddress(TFLD_COUNT16)); }
  // Returns only when the action has closed the sheet. The sheet works on the fixture's record,
  // which stays alive for the checks that follow.
  int Run(unsigned short sheetId) { return JXSoftPropSheet(sheetId, block.get()).Create(1); }

  RecordPtr block;
};

TEST_F(ItemPickers, AFullVoicePickerListsItsSpecialEntriesThenTheItemsByName) {
  std::vector<std::string> entries;
  std::string chosen, button, id;
  bool buttonEnabled = true;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    HWND hPage = CurrentPage(hSheet);
    entries = Entries(hPage);
    chosen = Chosen(hPage);
    button = ItemText(hPage, IDC_TPICK_BUTTON);
    buttonEnabled = IsEnabled(hPage, IDC_TPICK_BUTTON);
    id = ItemText(hPage, IDC_TPICK_ID);
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  // Setting the field after queuing the action is in time, because the action does not run before
  // the sheet is open.
  SetValue(0);
  Run(TPICK_SHEET_01D);
  // The special entries hold places 0 to 2 and the items follow from 3, sorted by name.
  EXPECT_EQ(entries,
            (std::vector<std::string>{"<none>", "<default system prompt>", "<new voice item>", "Closed", "Welcome"}));
  EXPECT_EQ(chosen, "<none>");
  EXPECT_EQ(button, "&Edit...");
  EXPECT_FALSE(buttonEnabled);
  EXPECT_EQ(id, "");
}

TEST_F(ItemPickers, TheButtonAndTheIdFollowTheChoice) {
  std::string itemButton, itemId, newButton, newId;
  bool itemEnabled = false, newEnabled = false;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    HWND hPage = CurrentPage(hSheet);
    // Index 4 is "Welcome", after the three special entries and "Closed", so the ID shown is 7.
    Choose(hPage, IDC_TPICK_LIST, 4);
    itemButton = ItemText(hPage, IDC_TPICK_BUTTON);
    itemEnabled = IsEnabled(hPage, IDC_TPICK_BUTTON);
    itemId = ItemText(hPage, IDC_TPICK_ID);
    // Index 2 is "<new voice item>". The button changes to "&New..." and stays usable, while the
    // ID is cleared because no item exists yet.
    Choose(hPage, IDC_TPICK_LIST, 2);
    newButton = ItemText(hPage, IDC_TPICK_BUTTON);
    newEnabled = IsEnabled(hPage, IDC_TPICK_BUTTON);
    newId = ItemText(hPage, IDC_TPICK_ID);
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  SetValue(0);
  Run(TPICK_SHEET_01D);
  EXPECT_EQ(itemButton, "&Edit...");
  EXPECT_TRUE(itemEnabled);
  EXPECT_EQ(itemId, "7");
  EXPECT_EQ(newButton, "&New...");
  EXPECT_TRUE(newEnabled);
  EXPECT_EQ(newId, "");
}

// Each style shows a value and gives it back after a trip to the other page.
TEST_F(ItemPickers, EveryStyleKeepsItsValueAcrossAPageSwitch) {
  struct Case {
    unsigned short sheet;
    int16_t value;
    const char* shown;
    int16_t stored;
  } cases[] = {
      {TPICK_SHEET_011, 7, "Welcome", 7},
      {TPICK_SHEET_012, 4, "Brochure", 4},
      {TPICK_SHEET_015, 0, "<none>", 0},
      {TPICK_SHEET_015, 3, "Closed", 3},
      // Shown as the system prompt; nothing is written back unless a choice is made.
      {TPICK_SHEET_019, 0, "<default system prompt>", 0},
      {TPICK_SHEET_019, 5000, "<default system prompt>", 5000},
      {TPICK_SHEET_01D, 0, "<none>", 0},
      {TPICK_SHEET_01D, 5000, "<default system prompt>", 5000},
      {TPICK_SHEET_01D, 7, "Welcome", 7},
      // An ID whose item is gone shows no choice and is kept.
      {TPICK_SHEET_015, 9, "(nothing)", 9},
  };
  for (const Case& c : cases) {
    // Created anew for each case, so the count of assertions belongs to that case alone.
    AssertionCapture assertions;
    std::string shown, again;
    WhenRunning([&] {
      HWND hSheet = RunningWindow();
      shown = Chosen(CurrentPage(hSheet));
      ::SendMessageA(hSheet, PSM_SETCURSEL, 1, 0);
      ::SendMessageA(hSheet, PSM_SETCURSEL, 0, 0);
      // The page is asked for again after the switch away and back, so the text comes from the
      // page that is current now.
      again = Chosen(CurrentPage(hSheet));
      ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    });
    SetValue(c.value);
    Run(c.sheet);
    EXPECT_EQ(shown, c.shown) << c.sheet << " " << c.value;
    EXPECT_EQ(again, c.shown) << c.sheet << " " << c.value;
    EXPECT_EQ(Stored(), c.stored) << c.sheet << " " << c.value;
    EXPECT_EQ(assertions.Count(), 0) << c.sheet << " " << c.value;
  }
}

TEST_F(ItemPickers, TheNewItemEntryIsNeverStoredAsAnItem) {
  // Choosing the entry and leaving the page keeps the value the field had.
  std::vector<int16_t> values;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    Choose(CurrentPage(hSheet), IDC_TPICK_LIST, 2);
    ::SendMessageA(hSheet, PSM_SETCURSEL, 1, 0);
    // Read while the sheet is still open, after the page was left. The value is therefore what
    // leaving the page did and not an effect of the cancel.
    values.push_back(JXFieldValue(TFLD_COUNT16, block.get()).GetInt16());
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  SetValue(7);
  Run(TPICK_SHEET_01D);
  EXPECT_EQ(values, std::vector<int16_t>{7});
}

TEST_F(ItemPickers, LeavingTheNewItemEntryChosenRefusesOk) {
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  bool stillOpen = false;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    // On this fax sheet the new item entry is the first one, at index 0, unlike index 2 on the
    // full voice sheet.
    Choose(CurrentPage(hSheet), IDC_TPICK_LIST, 0);
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    // The refused OK must leave the sheet on screen; the Cancel that follows is what ends the run.
    stillOpen = ::IsWindow(hSheet) && ::IsWindowVisible(hSheet);
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  // 4 is the ID of "Brochure", a valid value, so the refusal comes from the choice made on the
  // page and not from the value loaded.
  SetValue(4);
  Run(TPICK_SHEET_012);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "A fax item cannot be left as '<new fax item>'");
}

TEST_F(ItemPickers, ADisabledPickerAcceptsOkOnTheNewItemEntry) {
  MessageBoxScript boxes;
  bool listDisabled = false, buttonDisabled = false;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    HWND hPage = CurrentPage(hSheet);
    Choose(hPage, IDC_TPICK_LIST, 2);
    // The box is clicked twice, and the two flags read next make sure that the picker has ended up
    // disabled before OK is pressed.
    Click(hPage, IDC_TPICK_ENABLE);
    Click(hPage, IDC_TPICK_ENABLE);
    listDisabled = !IsEnabled(hPage, IDC_TPICK_LIST);
    buttonDisabled = !IsEnabled(hPage, IDC_TPICK_BUTTON);
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  SetValue(3);
  // The result is above zero when OK was accepted, in contrast to the enabled picker, which
  // refuses it on the same kind of entry.
  EXPECT_GT(Run(TPICK_SHEET_01D), 0);
  EXPECT_TRUE(listDisabled);
  EXPECT_TRUE(buttonDisabled);
  EXPECT_TRUE(boxes.Boxes().empty());
  // The new item entry stands for no ID, so the field still holds the 3 it was loaded with.
  EXPECT_EQ(Stored(), 3);
}

TEST_F(ItemPickers, NewWithAUsedNameAsksAgainThenStoresTheItemAndChoosesIt) {
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  items.symbols = {"Menu1"};
  std::vector<std::string> captions;
  std::string typedAgain, chosen, id;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    HWND hPage = CurrentPage(hSheet);
    Choose(hPage, IDC_TPICK_LIST, 2);
    // The actions nest in the order in which the dialogs open: Add, Add again after the refused
    // name, then the content dialog. The click on the picker's button sets off the whole chain,
    // and the picker is read after it.
    WhenRunning([&] {
      HWND hAdd = RunningWindow();
      captions.push_back(TextOf(hAdd));
      Type(hAdd, IDC_ITEM_NAME, "Menu1");
      WhenRunning([&] {
        HWND hAgain = RunningWindow();
        captions.push_back(TextOf(hAgain));
        // Read before anything is typed: the second dialog still holds the refused "Menu1", ready
        // to be corrected.
        typedAgain = ItemText(hAgain, IDC_ITEM_NAME);
        Type(hAgain, IDC_ITEM_NAME, "Goodbye");
        WhenRunning([&] {
          HWND hContent = RunningWindow();
          captions.push_back(TextOf(hContent));
          Click(hContent, IDCANCEL);
        });
        Click(hAgain, IDOK);
      });
      Click(hAdd, IDOK);
    });
    Click(hPage, IDC_TPICK_BUTTON);
    chosen = Chosen(hPage);
    id = ItemText(hPage, IDC_TPICK_ID);
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  SetValue(0);
  Run(TPICK_SHEET_01D);
  EXPECT_EQ(captions, (std::vector<std::string>{"Add voice item", "Add voice item", "Edit voice item content"}));
  EXPECT_EQ(typedAgain, "Menu1");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "The specified voice item name is either invalid or currently in use.");
  ASSERT_EQ(items.ItemCount(true), 3);
  EXPECT_EQ(std::string(JXFieldValue(FLD_VOICE_NAME, items.StoredItem(true, 2)).GetText()), "Goodbye");
  // ID 1 is free, as the voice items of the fixture hold 7 and 3.
  EXPECT_EQ(JXFieldValue(FLD_VOICE_ID, items.StoredItem(true, 2)).GetInt16(), 1);
  EXPECT_EQ(chosen, "Goodbye");
  EXPECT_EQ(id, "1");
  // The picker chose the new item by itself, so OK writes its ID over the 0 the field started
  // with.
  EXPECT_EQ(Stored(), 1);
}

TEST_F(ItemPickers, NewThenCancelDropsTheItem) {
  std::string chosen;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    HWND hPage = CurrentPage(hSheet);
    WhenRunning([&] { Click(RunningWindow(), IDCANCEL); });
    // No entry is chosen first: with 0 in the field this sheet has its button open the Add dialog
    // straight away.
    Click(hPage, IDC_TPICK_BUTTON);
    chosen = Chosen(hPage);
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  SetValue(0);
  Run(TPICK_SHEET_011);
  EXPECT_EQ(items.ItemCount(true), 2);
  // After the cancelled Add the picker stays on the new item entry, and the field below still
  // holds 0.
  EXPECT_EQ(chosen, "<new voice item>");
  EXPECT_EQ(JXFieldValue(TFLD_COUNT16, block.get()).GetInt16(), 0);
}

TEST_F(ItemPickers, EditKeepsTheItemsOwnNameAndRefusesAnotherItemsName) {
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  std::vector<std::string> names;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    HWND hPage = CurrentPage(hSheet);
    WhenRunning([&] {
      HWND hEdit = RunningWindow();
      names.push_back(ItemText(hEdit, IDC_ITEM_NAME));
      // "Closed" belongs to another item and is refused. Typing "Welcome" in the next dialog is
      // accepted, because the item being edited already has that name.
      Type(hEdit, IDC_ITEM_NAME, "Closed");
      WhenRunning([&] {
        HWND hAgain = RunningWindow();
        Type(hAgain, IDC_ITEM_NAME, "Welcome");
        // The ID can be changed here, and the stored item goes from 7 to 8.
        Type(hAgain, IDC_ITEM_ID, "8");
        Click(hAgain, IDOK);
      });
      Click(hEdit, IDOK);
    });
    Click(hPage, IDC_TPICK_BUTTON);
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  // 7 selects "Welcome" as the page loads, so the button edits that item without a choice being
  // made first.
  SetValue(7);
  Run(TPICK_SHEET_015);
  EXPECT_EQ(names, std::vector<std::string>{"Welcome"});
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "The specified voice item name is either invalid or currently in use.");
  // Stored in the application although the sheet was cancelled.
  EXPECT_EQ(std::string(JXFieldValue(FLD_VOICE_NAME, items.StoredItem(true, 0)).GetText()), "Welcome");
  EXPECT_EQ(JXFieldValue(FLD_VOICE_ID, items.StoredItem(true, 0)).GetInt16(), 8);
}

} // namespace
