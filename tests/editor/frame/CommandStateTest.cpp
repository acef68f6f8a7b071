/*
 * Checks how the enabled and checked flags of a command table follow from a session and its active
 * application, and how menus show them. The tests set plain fields on doubles, call UpdateStates
 * and read the flags back by command id. The menu bar tests need a fixed order: first the
 * session's command handler is updated, then the menu, which takes its item states from there. One
 * case covers who holds a menu handle across Attach and Detach.
 */
#include "FrameTestSupport.h"

#include <JXMainMenu.h>
#include <JXMenu.h>
#include <frame_ids.h>

#include <gmock/gmock.h>

#include <set>

namespace {

// The application double plays no part until a test stores its address in session.activeApp.
class CommandStateTest : public testing::Test {
protected:
  // Walks the handler's whole table, so comparing the result with a set also catches a command
  // that is enabled but should not be.
  std::set<unsigned short> Enabled() {
    std::set<unsigned short> ids;
    for (unsigned short id : JXCommandHandler::kCommands)
      if (handler.IsEnabled(id))
        ids.insert(id);
    return ids;
  }
  void Update() { handler.UpdateStates(&session); }
  RecordingSession session;
  JXCommandHandler handler;
  ActiveAppDouble app;
};

TEST_F(CommandStateTest, EveryCommandStartsDisabledAndUnchecked) {
  // Pins the size of the table: adding or removing a command means changing this number, and the
  // menu bar's count further down if the bar shows that command.
  EXPECT_EQ(JXCommandHandler::kCommandCount, 41);
  for (unsigned short id : JXCommandHandler::kCommands) {
    EXPECT_FALSE(handler.IsEnabled(id)) << id;
    EXPECT_FALSE(handler.IsChecked(id)) << id;
  }
}

TEST_F(CommandStateTest, WithoutAnActiveApplicationOnlyPaletteAndFullScreenAreEnabled) {
  session.paletteShown = true;
  Update();
  EXPECT_EQ(Enabled(), (std::set<unsigned short>{CM_VIEW_PALETTE, CM_VIEW_FULL_SCREEN}));
  EXPECT_TRUE(handler.IsChecked(CM_VIEW_PALETTE));
  EXPECT_FALSE(handler.IsChecked(CM_VIEW_FULL_SCREEN));
  // Changed back to show that an update also clears a check mark set by an earlier one.
  session.paletteShown = false;
  Update();
  EXPECT_FALSE(handler.IsChecked(CM_VIEW_PALETTE));
}

TEST_F(CommandStateTest, TheRulesFollowTheActiveApplication) {
  session.activeApp = &app;
  // In these rows kind 0 with count 0 is no selection, 1 is blocks, 2 a text note and 3 a goto
  // line. Two blocks (kind 1, count 2) can be cut but not renamed, while one block can be renamed.
  // Commands in neither on nor off are not checked for that row.
  struct Case {
    const char* name;
    bool complete, exported;
    int imports, kind, count;
    bool clipboardEmpty, editingNote;
    std::set<unsigned short> on, off;
  } cases[] = {
      {"unmodified program can be saved",
       false,
       false,
       0,
       0,
       0,
       true,
       false,
       {CM_FILE_SAVE, CM_ZOOM_IN, CM_KEY_UP},
       {CM_EDIT_CUT, CM_EDIT_PASTE, CM_FILE_EXPORT, CM_FILE_UNDO_EXPORT, CM_FILE_REMOVE_IMPORT}},
      {"complete program may be exported", true, false, 0, 0, 0, true, false, {CM_FILE_EXPORT}, {CM_FILE_UNDO_EXPORT}},
      {"exported program may only be unexported",
       true,
       true,
       0,
       0,
       0,
       true,
       false,
       {CM_FILE_UNDO_EXPORT},
       {CM_FILE_EXPORT}},
      {"imports can be removed", false, false, 2, 0, 0, true, false, {CM_FILE_REMOVE_IMPORT}, {}},
      {"two blocks",
       false,
       false,
       0,
       1,
       2,
       true,
       false,
       {CM_EDIT_CUT, CM_EDIT_COPY, CM_EDIT_DELETE},
       {CM_EDIT_RENAME, CM_BLOCK_PROPERTIES, CM_REROUTE_LINE}},
      {"one block", false, false, 0, 1, 1, true, false, {CM_EDIT_RENAME, CM_BLOCK_PROPERTIES}, {CM_EDIT_TEXT_NOTE}},
      {"one goto line",
       false,
       false,
       0,
       3,
       1,
       true,
       false,
       {CM_EDIT_DELETE, CM_REROUTE_LINE, CM_STUB_RESTORE_LINE},
       {CM_EDIT_CUT, CM_EDIT_COPY, CM_EDIT_RENAME}},
      {"one text note",
       false,
       false,
       0,
       2,
       1,
       true,
       false,
       {CM_EDIT_TEXT_NOTE, CM_CHANGE_TEXT_NOTE_FONT, CM_EDIT_CUT},
       {CM_BLOCK_PROPERTIES}},
      {"paste while a note is edited", false, false, 0, 0, 0, true, true, {CM_EDIT_PASTE}, {}},
      {"paste after a copy", false, false, 0, 0, 0, false, false, {CM_EDIT_PASTE}, {}},
  };
  // The handler and the doubles are shared by all rows, so each row writes all seven inputs; a new
  // field has to be copied here too. Flags must also be switched off again: the exported row
  // expects CM_FILE_EXPORT disabled just after the complete row enabled it.
  for (const Case& c : cases) {
    app.complete = c.complete;
    app.exported = c.exported;
    app.imports = c.imports;
    app.kind = c.kind;
    app.count = c.count;
    app.editingNote = c.editingNote;
    session.clipboardEmpty = c.clipboardEmpty;
    Update();
    for (unsigned short id : c.on)
      EXPECT_TRUE(handler.IsEnabled(id)) << c.name << " " << id;
    for (unsigned short id : c.off)
      EXPECT_FALSE(handler.IsEnabled(id)) << c.name << " " << id;
  }
}

TEST_F(CommandStateTest, AnUnregisteredIdIsDisabledAndCannotBeSet) {
  // Setting an id outside the table is ignored and does not add it.
  handler.SetEnabled(CM_FILE_NEW, true);
  handler.SetChecked(CM_FILE_NEW, true);
  EXPECT_FALSE(handler.IsEnabled(CM_FILE_NEW));
  EXPECT_FALSE(handler.IsChecked(CM_FILE_NEW));
}

TEST_F(CommandStateTest, WithoutASessionControllerNothingChangesAndTheGapIsAsserted) {
  // Enabled beforehand because commands start disabled: only a flag that is already set can show
  // that the null session left the states alone.
  handler.SetEnabled(CM_FILE_SAVE, true);
  AssertionCapture capture;
  handler.UpdateStates(nullptr);
  EXPECT_TRUE(capture.Saw("(pWinApp != 0)"));
  EXPECT_TRUE(handler.IsEnabled(CM_FILE_SAVE));
}

TEST(JXMenuTest, AttachingASecondMenuIsAssertedAndAppendingToNoMenuToo) {
  JXMenu menu;
  ASSERT_TRUE(menu.CreatePopup());
  HMENU first = menu.GetHandle();
  HMENU other = CreatePopupMenu();
  {
    // Each capture has its own scope, so the second one cannot be satisfied by the assertion seen
    // in the first.
    AssertionCapture capture;
    menu.Attach(other);
    EXPECT_TRUE(capture.Saw("(m_hMenu == 0)"));
  }
  EXPECT_EQ(menu.GetHandle(), first);
  // The refused handle never became the menu's, so the test destroys it.
  DestroyMenu(other);
  EXPECT_TRUE(menu.Append(MF_STRING, 7, "Seven"));
  EXPECT_EQ(GetMenuItemCount(first), 1);
  // Detach hands the handle back and leaves the object without a menu, which the failed Append
  // below relies on. Destroying the handle is then up to the test.
  HMENU detached = menu.Detach();
  EXPECT_EQ(detached, first);
  {
    AssertionCapture capture;
    EXPECT_FALSE(menu.Append(MF_STRING, 8, "Eight"));
    EXPECT_TRUE(capture.Saw("(::IsMenu(m_hMenu))"));
  }
  DestroyMenu(detached);
}

TEST(JXMainMenuTest, TheMenuBarShowsTheStatesOfItsThirtyFiveCommands) {
  RecordingSession session;
  ActiveAppDouble app;
  // One goto line is selected, as in the table above: rerouting is enabled and cutting is not.
  app.kind = 3;
  app.count = 1;
  session.activeApp = &app;
  session.GetCommandHandler()->UpdateStates(&session);
  JXMainMenu menu;
  menu.Attach(LoadMenuA(GetModuleHandleA(nullptr), "MAINMENU"));
  menu.Update();
  HMENU bar = menu.GetHandle();
  // MF_BYCOMMAND also searches the popups. GetMenuState returns -1 for an id it cannot find, which
  // reads as grayed here, so a false result also proves that the item exists.
  auto grayed = [&](UINT id) { return (GetMenuState(bar, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  EXPECT_FALSE(grayed(CM_REROUTE_LINE));
  EXPECT_FALSE(grayed(CM_FILE_SAVE));
  EXPECT_TRUE(grayed(CM_EDIT_CUT));
  EXPECT_FALSE(grayed(CM_FILE_NEW)) << "commands outside the table keep the resource's state";
  // Each command shown adds 1, so 6 of the table's 41 commands have no place in the bar.
  int shown = 0;
  for (unsigned short id : JXCommandHandler::kCommands)
    shown += JXMainMenu::ShowsCommand(id);
  EXPECT_EQ(shown, 35);
}

// Only a changed item of the bar itself needs the bar drawn again; the items of
// its popups show their states when the popup opens.
TEST(JXMainMenuTest, TellsWhetherAnUpdateChangedTheBarItself) {
  RecordingSession session;
  ActiveAppDouble app;
  app.kind = 3;
  app.count = 1;
  session.activeApp = &app;
  session.GetCommandHandler()->UpdateStates(&session);

  JXMainMenu popupsOnly;
  popupsOnly.Attach(LoadMenuA(GetModuleHandleA(nullptr), "MAINMENU"));
  popupsOnly.Update();
  // The item did turn gray, so the false result below is not due to an update that changed
  // nothing.
  EXPECT_TRUE(GetMenuState(popupsOnly.GetHandle(), CM_EDIT_CUT, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(popupsOnly.ChangedBar());

  JXMainMenu withBarItem;
  // Here the commands sit directly in the bar. Cut turns gray and Save stays enabled, so a single
  // changed item is enough to report a change.
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_STRING, CM_EDIT_CUT, "Cu&t");
  AppendMenuA(bar, MF_STRING, CM_FILE_SAVE, "&Save");
  withBarItem.Attach(bar);
  withBarItem.Update();
  EXPECT_TRUE(GetMenuState(bar, CM_EDIT_CUT, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(withBarItem.ChangedBar());
  // The answer covers the latest update only and is not carried over from the one before.
  withBarItem.Update();
  EXPECT_FALSE(withBarItem.ChangedBar()) << "the same states again";
}

} // namespace
