// The voice and fax item editors of the application: the list, its sorting,
// the buttons by selection, and every operation stored at once.
#include "ItemControlsTestApp.h"

#include <JXFieldValue.h>
#include <JXSoftRec.h>
#include <items_ids.h>
#include <records_ids.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// Drives the modal voice and fax item editors through window messages and checks both what the
// dialog shows and what the application holds afterwards. A test hands an action to WhenRunning
// and then calls Run, which opens the editor; the action gets the window from RunningWindow, works
// its controls and has to close it with OK or Cancel so that Run returns. Values read inside the
// action go to locals captured by reference and are compared after Run. Actions for dialogs opened
// by a click are nested and must be queued before that click.
HWND List(HWND hDlg) { return ::GetDlgItem(hDlg, IDC_ITEMS_LIST); }

std::vector<std::string> Column(HWND hDlg, int column) { return ListColumn(List(hDlg), column); }

// Plays a header click by sending the dialog the notification a list view would send. SendMessage
// returns only after the dialog has handled it, so the column can be read straight afterwards.
void ClickHeader(HWND hDlg, int column) {
  NMLISTVIEW info{};
  info.hdr.hwndFrom = List(hDlg);
  info.hdr.idFrom = IDC_ITEMS_LIST;
  info.hdr.code = LVN_COLUMNCLICK;
  info.iItem = -1;
  info.iSubItem = column;
  ::SendMessageA(hDlg, WM_NOTIFY, IDC_ITEMS_LIST, reinterpret_cast<LPARAM>(&info));
}

// Replaces the selection instead of adding to it: index -1 addresses all rows, so the old
// selection is cleared first and an empty vector leaves nothing selected. Rows are positions in
// the current sort order, so they have to be looked up again after anything that reorders the
// list.
void Select(HWND hDlg, std::vector<int> rows) {
  HWND hList = List(hDlg);
  ListView_SetItemState(hList, -1, 0, LVIS_SELECTED);
  for (int row : rows)
    ListView_SetItemState(hList, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int RowOf(HWND hDlg, const char* name) { return ListRowOf(List(hDlg), name); }

// A multi-line edit reports no change for WM_SETTEXT: the text is typed over the old.
void TypeLines(HWND hDlg, int itemId, const char* text) {
  // Selecting from 0 to -1 covers the whole text, so the replacement leaves none of the old text
  // behind.
  HWND hEdit = ::GetDlgItem(hDlg, itemId);
  ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
  ::SendMessageA(hEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

class ItemEditors : public ItemControlsTest {
protected:
  // The stored order differs from the order by name and from the order by number (3, 7, 12), so an
  // unsorted list cannot pass for a sorted one. "Closed" is the one item marked as in use.
  void SetUp() override {
    ItemControlsTest::SetUp();
    items.AddItem(true, "Welcome", 7);
    items.AddItem(true, "Closed", 12, true);
    items.AddItem(true, "After hours", 3);
  }
  // Returns the result of the dialog, IDOK after a click on OK. The flag picks the dialog and its
  // help ID together, so the two stay a pair.
  int Run(bool voice = true) {
    return application->EditWithDialog(voice ? SDLG_DEFINE_VOICE_ITEMS : SDLG_DEFINE_FAX_ITEMS,
                                       voice ? HLP_DEFINE_VOICE_ITEMS : HLP_DEFINE_FAX_ITEMS);
  }
  // Gives the voice names in stored order, not in the order of the list, so a test can tell where
  // an item is kept from where it is shown.
  std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    for (int i = 0; i < items.ItemCount(true); ++i)
      names.push_back(std::string(JXFieldValue(FLD_VOICE_NAME, items.StoredItem(true, i)).GetText()));
    return names;
  }
};

TEST_F(ItemEditors, TheListIsSortedByNameAndEachHeaderSortsByItsColumn) {
  std::string caption, frame;
  std::vector<std::vector<std::string>> orders;
  std::vector<std::string> inUse;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    caption = TextOf(hDlg);
    frame = ItemText(hDlg, IDC_ITEMS_FRAME);
    orders.push_back(Column(hDlg, 0));
    ClickHeader(hDlg, 1);
    orders.push_back(Column(hDlg, 1));
    // A second click on the same header reverses the order, from 3, 7, 12 to 12, 7, 3.
    ClickHeader(hDlg, 1);
    orders.push_back(Column(hDlg, 1));
    // A different header starts ascending again, although the number column was left descending:
    // "No", "No", "Yes".
    ClickHeader(hDlg, 2);
    inUse = Column(hDlg, 2);
    Click(hDlg, IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(caption, "Define voice items");
  EXPECT_EQ(frame, "Voice items");
  // An assertion that stops the test, because the lines below index the three orders.
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_EQ(orders[0], (std::vector<std::string>{"After hours", "Closed", "Welcome"}));
  // Numbers as numbers: 3 before 7 before 12.
  EXPECT_EQ(orders[1], (std::vector<std::string>{"3", "7", "12"}));
  EXPECT_EQ(orders[2], (std::vector<std::string>{"12", "7", "3"}));
  EXPECT_EQ(inUse, (std::vector<std::string>{"No", "No", "Yes"}));
}

TEST_F(ItemEditors, TheButtonsFollowTheSelectionAndTheUse) {
  struct State {
    bool edit, del, copy;
  };
  std::vector<State> states;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    auto record = [&] {
      states.push_back(
          {IsEnabled(hDlg, IDC_ITEMS_EDIT), IsEnabled(hDlg, IDC_ITEMS_DELETE), IsEnabled(hDlg, IDC_ITEMS_COPY)});
    };
    // The five snapshots line up with the expected rows: nothing selected, one free item, two free
    // items, a free item with one in use, and the selection cleared again.
    record();
    Select(hDlg, {RowOf(hDlg, "Welcome")});
    record();
    Select(hDlg, {RowOf(hDlg, "Welcome"), RowOf(hDlg, "After hours")});
    record();
    Select(hDlg, {RowOf(hDlg, "Welcome"), RowOf(hDlg, "Closed")});
    record();
    Select(hDlg, {});
    record();
    Click(hDlg, IDOK);
  });
  Run();
  ASSERT_EQ(states.size(), 5u);
  // Edit needs exactly one selected row. Delete needs at least one row and none in use, so adding
  // "Closed" to "Welcome" turns it off. Copy needs only a selection.
  const State expected[] = {
      {false, false, false}, {true, true, true}, {false, true, true}, {false, false, true}, {false, false, false}};
  for (size_t i = 0; i < states.size(); ++i) {
    EXPECT_EQ(states[i].edit, expected[i].edit) << i;
    EXPECT_EQ(states[i].del, expected[i].del) << i;
    EXPECT_EQ(states[i].copy, expected[i].copy) << i;
  }
}

TEST_F(ItemEditors, AddWithAUsedNameAsksAgainAndAFreeNameIsStoredAtOnce) {
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  // "Menu1" is a symbol and not the name of an item, so the refusal shows that the name check
  // looks further than the item list.
  items.symbols = {"Menu1"};
  std::vector<std::string> captions;
  std::vector<std::string> listed;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    // Each inner action is queued just before the click that opens its dialog. The Add button
    // opens the first dialog, OK with the used name leads to the second, and OK with the free name
    // leads to the content dialog.
    WhenRunning([&] {
      HWND hAdd = RunningWindow();
      captions.push_back(TextOf(hAdd));
      Type(hAdd, IDC_ITEM_NAME, "Menu1");
      WhenRunning([&] {
        HWND hAgain = RunningWindow();
        captions.push_back(TextOf(hAgain));
        Type(hAgain, IDC_ITEM_NAME, "Goodbye");
        WhenRunning([&] {
          HWND hContent = RunningWindow();
          captions.push_back(TextOf(hContent));
          // Cancelling here does not take the item back, since it was stored when the free name
          // was accepted.
          Click(hContent, IDCANCEL);
        });
        Click(hAgain, IDOK);
      });
      Click(hAdd, IDOK);
    });
    Click(hDlg, IDC_ITEMS_ADD);
    listed = Column(hDlg, 0);
    Click(hDlg, IDCANCEL);
  });
  Run();
  EXPECT_EQ(captions, (std::vector<std::string>{"Add voice item", "Add voice item", "Edit voice item content"}));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "The specified name is either invalid or currently in use.");
  // "Goodbye" is shown in its sorted place, while the stored names below have it last.
  EXPECT_EQ(listed, (std::vector<std::string>{"After hours", "Closed", "Goodbye", "Welcome"}));
  // Cancel of the editor has nothing left to discard.
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Welcome", "Closed", "After hours", "Goodbye"}));
  // The new item gets ID 1, which is free because the others hold 7, 12 and 3.
  EXPECT_EQ(JXFieldValue(FLD_VOICE_ID, items.StoredItem(true, 3)).GetInt16(), 1);
}

TEST_F(ItemEditors, AddThenCancelChangesNothing) {
  std::vector<std::string> listed;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    WhenRunning([&] { Click(RunningWindow(), IDCANCEL); });
    Click(hDlg, IDC_ITEMS_ADD);
    listed = Column(hDlg, 0);
    // The editor is closed with OK, so an item left over from the cancelled Add could not vanish
    // through a cancel of the editor.
    Click(hDlg, IDOK);
  });
  Run();
  EXPECT_EQ(listed, (std::vector<std::string>{"After hours", "Closed", "Welcome"}));
  EXPECT_EQ(items.ItemCount(true), 3);
}

TEST_F(ItemEditors, DeleteRemovesEverySelectedItemAtOnce) {
  // No answer is scripted; the script serves to show that Delete raises no message box.
  MessageBoxScript boxes;
  std::vector<std::string> listed;
  // Starts as the opposite of the expected value, so the test fails if the action never gets to
  // read the button.
  bool editAfter = true;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    Select(hDlg, {RowOf(hDlg, "Welcome"), RowOf(hDlg, "After hours")});
    Click(hDlg, IDC_ITEMS_DELETE);
    listed = Column(hDlg, 0);
    // The selection went with the deleted rows, so Edit is off although "Closed" is still listed.
    editAfter = IsEnabled(hDlg, IDC_ITEMS_EDIT);
    Click(hDlg, IDCANCEL);
  });
  Run();
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(listed, std::vector<std::string>{"Closed"});
  EXPECT_FALSE(editAfter);
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"Closed"});
}

// The id of a stored item is what blocks and the server's recording refer
// to: Edit shows it read-only and stores the rest of what was typed.
TEST_F(ItemEditors, EditStoresTheChangedItemAndKeepsItsId) {
  std::vector<std::string> names;
  bool readOnly = false;
  std::string idShown;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    Select(hDlg, {RowOf(hDlg, "Welcome")});
    WhenRunning([&] {
      HWND hEdit = RunningWindow();
      HWND hId = ::GetDlgItem(hEdit, IDC_ITEM_ID);
      // The style bit is checked first, then a '9' is sent as a typed character, which a read-only
      // edit ignores. The ID therefore still reads "7".
      readOnly = (::GetWindowLongA(hId, GWL_STYLE) & ES_READONLY) != 0;
      ::SendMessageA(hId, WM_CHAR, '9', 1);
      idShown = ItemText(hEdit, IDC_ITEM_ID);
      Type(hEdit, IDC_ITEM_NAME, "Welcome back");
      TypeLines(hEdit, IDC_ITEM_DESCRIPTION, "Hello again");
      Click(hEdit, IDOK);
    });
    Click(hDlg, IDC_ITEMS_EDIT);
    names = Column(hDlg, 0);
    Click(hDlg, IDOK);
  });
  Run();
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(idShown, "7");
  EXPECT_EQ(names, (std::vector<std::string>{"After hours", "Closed", "Welcome back"}));
  // The edited item stays at index 0 of the store, although the list shows it in the last row.
  EXPECT_EQ(JXFieldValue(FLD_VOICE_ID, items.StoredItem(true, 0)).GetInt16(), 7);
  EXPECT_EQ(std::string(JXFieldValue(FLD_VOICE_NAME, items.StoredItem(true, 0)).GetText()), "Welcome back");
  EXPECT_EQ(std::string(JXFieldValue(FLD_VOICE_DESCRIPTION, items.StoredItem(true, 0)).GetText()), "Hello again");
}

// After Add, the content dialog works on the item just stored: a name and a
// description typed there are kept, a name in use is refused as in Edit.
TEST_F(ItemEditors, WhatTheContentDialogTakesAfterAddIsStored) {
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  items.symbols = {"Menu1"};
  std::vector<std::string> listed;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    WhenRunning([&] {
      HWND hAdd = RunningWindow();
      Type(hAdd, IDC_ITEM_NAME, "Goodbye");
      WhenRunning([&] {
        HWND hContent = RunningWindow();
        // The item is already stored as "Goodbye" at this point. The used name is refused and the
        // dialog comes up again, so the action for that second dialog is queued before OK.
        Type(hContent, IDC_ITEM_NAME, "Menu1");
        WhenRunning([&] {
          HWND hAgain = RunningWindow();
          Type(hAgain, IDC_ITEM_NAME, "Farewell");
          TypeLines(hAgain, IDC_ITEM_DESCRIPTION, "Said at the end");
          Click(hAgain, IDOK);
        });
        Click(hContent, IDOK);
      });
      Click(hAdd, IDOK);
    });
    Click(hDlg, IDC_ITEMS_ADD);
    listed = Column(hDlg, 0);
    Click(hDlg, IDCANCEL);
  });
  Run();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // This wording differs from the refusal in the editor's Add dialog, which speaks only of "the
  // specified name".
  EXPECT_EQ(boxes.Last().text, "The specified voice item name is either invalid or currently in use.");
  EXPECT_EQ(listed, (std::vector<std::string>{"After hours", "Closed", "Farewell", "Welcome"}));
  // Four items and not five: the rename to "Farewell" changes the item that Add stored and creates
  // no second one.
  ASSERT_EQ(items.ItemCount(true), 4);
  JXSoftRec* added = items.StoredItem(true, 3);
  EXPECT_EQ(std::string(JXFieldValue(FLD_VOICE_NAME, added).GetText()), "Farewell");
  EXPECT_EQ(std::string(JXFieldValue(FLD_VOICE_DESCRIPTION, added).GetText()), "Said at the end");
  EXPECT_EQ(JXFieldValue(FLD_VOICE_ID, added).GetInt16(), 1);
}

TEST_F(ItemEditors, PasteIsOfferedOnlyForItemsOfAnotherApplication) {
  // Paste is enabled when items were copied, they do not come from the active application and no
  // blocks are among the copied data. The first three rows each break one condition; the last
  // meets them all.
  struct Case {
    bool copied, fromActive, blocks, enabled;
  } cases[] = {
      {false, false, false, false},
      {true, true, false, false},
      {true, false, true, false},
      {true, false, false, true},
  };
  for (const Case& c : cases) {
    items.voiceCopied = c.copied;
    items.fromActiveApp = c.fromActive;
    items.blocksCopied = c.blocks;
    // Starts as the opposite of what the case expects, so a case whose action does not run cannot
    // pass.
    bool enabled = !c.enabled;
    WhenRunning([&] {
      HWND hDlg = RunningWindow();
      enabled = IsEnabled(hDlg, IDC_ITEMS_PASTE);
      Click(hDlg, IDOK);
    });
    Run();
    EXPECT_EQ(enabled, c.enabled) << c.copied << c.fromActive << c.blocks;
  }
}

TEST_F(ItemEditors, CopyPutsTheSelectionOnTheClipboardAndDisablesPaste) {
  items.voiceCopied = true;
  bool pasteBefore = false, pasteAfter = true;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    pasteBefore = IsEnabled(hDlg, IDC_ITEMS_PASTE);
    Select(hDlg, {RowOf(hDlg, "Welcome"), RowOf(hDlg, "Closed")});
    // Paste starts enabled for the items copied before. After this click the clipboard holds the
    // application's own items, which it does not offer to paste.
    Click(hDlg, IDC_ITEMS_COPY);
    pasteAfter = IsEnabled(hDlg, IDC_ITEMS_PASTE);
    Click(hDlg, IDOK);
  });
  Run();
  EXPECT_TRUE(pasteBefore);
  EXPECT_FALSE(pasteAfter);
  // The copies are made in list order, "Closed" before "Welcome", and not in the order in which
  // the rows were selected.
  EXPECT_EQ(items.copies, (std::vector<std::string>{"Closed reset", "Welcome reset"}));
}

TEST_F(ItemEditors, ACancelledConflictResolutionPastesNothing) {
  items.voiceCopied = true;
  items.conflicts = 2;
  items.pasted = {{"Pasted", 20}};
  // Answer 2 stops the paste, so no paste is counted and three rows remain; answer 1 lets it
  // through and "Pasted" appears. The stopped case has to come first, because the item pasted by
  // the other would already be listed.
  struct Case {
    int answer;
    int pastes;
    std::vector<std::string> listed;
  } cases[] = {
      {2, 0, {"After hours", "Closed", "Welcome"}},
      {1, 1, {"After hours", "Closed", "Pasted", "Welcome"}},
  };
  for (const Case& c : cases) {
    items.resolveAnswer = c.answer;
    // Both counters live in the fixture's items and would otherwise add up over the two cases.
    items.resolutions = 0;
    items.pastes = 0;
    std::vector<std::string> listed;
    WhenRunning([&] {
      HWND hDlg = RunningWindow();
      Click(hDlg, IDC_ITEMS_PASTE);
      listed = Column(hDlg, 0);
      Click(hDlg, IDOK);
    });
    Run();
    // One resolution is asked for although two conflicts are set.
    EXPECT_EQ(items.resolutions, 1) << c.answer;
    EXPECT_EQ(items.pastes, c.pastes) << c.answer;
    EXPECT_EQ(listed, c.listed) << c.answer;
  }
}

TEST_F(ItemEditors, TheFaxEditorListsTheFaxItems) {
  // Added against the order of their names, next to the three voice items of the fixture, which
  // must not show up in this list.
  items.AddItem(false, "Price list", 2);
  items.AddItem(false, "Brochure", 1);
  std::string caption;
  std::vector<std::string> listed;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    caption = TextOf(hDlg);
    listed = Column(hDlg, 0);
    Click(hDlg, IDOK);
  });
  Run(false);
  EXPECT_EQ(caption, "Define fax items");
  EXPECT_EQ(listed, (std::vector<std::string>{"Brochure", "Price list"}));
}

} // namespace
