// Soft dialogs of the application run from their templates: fields shown in
// the controls, changes written back at once, reactions, OK and Cancel.
#include "DialogTestSupport.h"

#include <JXFieldValue.h>
#include <JXNotification.h>
#include <JXNotifier.h>
#include <JXSoftDlg.h>
#include <JXSoftRec.h>
#include <JXSoftRecDef.h>
#include <definition_tokens.h>
#include <records_ids.h>

#include <commctrl.h>

namespace {

// The text is copied into a std::string, so the result does not depend on the temporary
// JXFieldValue it was read from.
std::string Text(JXSoftRec* pRecord, FieldId fieldId) { return std::string(JXFieldValue(fieldId, pRecord).GetText()); }

class SoftDialogs : public DialogsTest {
protected:
  // Records as they were stored, whatever their rules say of the values.
  RecordPtr VoiceItem(const char* name, int16_t id) {
    // The values go straight into the field's storage, so an ID of 0, outside the 1 to 3000 that
    // OK demands, can be set up. The cast has to match the type the field is stored as: CString
    // for the name, int16_t for the ID.
    RecordPtr item = NewRecord(REC_VOICE_ITEM);
    *static_cast<CString*>(item->GetFieldAddress(FLD_VOICE_NAME)) = name;
    *static_cast<int16_t*>(item->GetFieldAddress(FLD_VOICE_ID)) = id;
    return item;
  }
  // The flag is set through JXFieldValue and committed, so it belongs to the starting state and is
  // no pending edit. The interval is written raw, which lets a test begin with 0, 75 or -1
  // although the range is 1 to 60.
  RecordPtr AutoSave(int enabled, int32_t interval) {
    RecordPtr options = NewRecord(REC_AUTOSAVE_OPTIONS);
    JXFieldValue(FLD_AUTOSAVE_ENABLED, options.get()).SetInt32(enabled);
    options->CommitField(FLD_AUTOSAVE_ENABLED);
    *static_cast<int32_t*>(options->GetFieldAddress(FLD_AUTOSAVE_INTERVAL)) = interval;
    return options;
  }
};

TEST_F(SoftDialogs, TheVoiceItemDialogShowsItsFieldsAndOkCommitsTheEdits) {
  RecordPtr item = VoiceItem("Welcome", 17);
  std::string shownId, shownName, caption;
  LRESULT limit = 0;
  // The lambda is handed over here but does its work while EditWithDialog below has the dialog
  // open. What it captures can therefore be checked only after that call has returned.
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    caption = TextOf(hDlg);
    shownId = ItemText(hDlg, IDC_ITEM_ID);
    shownName = ItemText(hDlg, IDC_ITEM_NAME);
    limit = ::SendDlgItemMessageA(hDlg, IDC_ITEM_ID, EM_GETLIMITTEXT, 0, 0);
    Type(hDlg, IDC_ITEM_NAME, "Goodbye");
    Type(hDlg, IDC_ITEM_ID, "42");
    // The script has to end by closing the dialog, since EditWithDialog returns only then.
    Click(hDlg, IDOK);
  });
  // With 0 for both the dialog and the help ID, the record uses the dialog and topic of its own
  // definition; the caption checked next shows which dialog that was.
  EXPECT_EQ(item->EditWithDialog(0, 0), IDOK);
  EXPECT_EQ(caption, "Edit voice item");
  EXPECT_EQ(shownId, "17");
  EXPECT_EQ(shownName, "Welcome");
  // Four characters are what the largest accepted ID, 3000, needs.
  EXPECT_EQ(limit, 4);
  EXPECT_EQ(Text(item.get(), FLD_VOICE_NAME), "Goodbye");
  EXPECT_EQ(JXFieldValue(FLD_VOICE_ID, item.get()).GetInt16(), 42);
  // JXFieldValue also shows edits that are not committed yet, so the raw storage is read as well
  // to prove that OK committed the name.
  EXPECT_EQ(*static_cast<CString*>(item->GetFieldAddress(FLD_VOICE_NAME)), "Goodbye");
}

TEST_F(SoftDialogs, AnIdOfZeroIsShownEmpty) {
  RecordPtr item = VoiceItem("Welcome", 0);
  // The start value differs from the expected empty text, so the test fails if the control was not
  // read.
  std::string shownId = "?";
  WhenRunning([&] {
    shownId = ItemText(RunningWindow(), IDC_ITEM_ID);
    Click(RunningWindow(), IDCANCEL);
  });
  // Here the dialog and its help topic are named explicitly instead of being left to the
  // definition.
  EXPECT_EQ(item->EditWithDialog(SDLG_ADD_VOICE_ITEM, HLP_VOICE_ITEM), IDCANCEL);
  EXPECT_EQ(shownId, "");
}

TEST_F(SoftDialogs, CancelUndoesWhatWasWrittenBackWhileTheDialogWasOpen) {
  RecordPtr item = VoiceItem("Welcome", 17);
  std::string whileOpen;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    Type(hDlg, IDC_ITEM_NAME, "Goodbye");
    // Read before any button is clicked: the typed name has already reached the field, which gives
    // Cancel something to undo.
    whileOpen = Text(item.get(), FLD_VOICE_NAME);
    Click(hDlg, IDCANCEL);
  });
  EXPECT_EQ(item->EditWithDialog(0, 0), IDCANCEL);
  EXPECT_EQ(whileOpen, "Goodbye");
  EXPECT_EQ(Text(item.get(), FLD_VOICE_NAME), "Welcome");
  EXPECT_EQ(*static_cast<CString*>(item->GetFieldAddress(FLD_VOICE_NAME)), "Welcome");
}

TEST_F(SoftDialogs, ARefusedOkKeepsTheDialogOpenWithTheTypedValuesAndShowsTheRulesMessage) {
  RecordPtr item = VoiceItem("Welcome", 17);
  MessageBoxScript boxes;
  // One answer is queued for the message box that the refused OK raises; the count checked below
  // proves that no second box came.
  boxes.Then(IDOK);
  std::string afterRefusal;
  bool openAfterRefusal = false;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    // 3001 is the first value above the upper bound, and its four digits still fit the edit's
    // limit.
    Type(hDlg, IDC_ITEM_ID, "3001");
    Click(hDlg, IDOK);
    openAfterRefusal = ::IsWindow(hDlg) != FALSE;
    afterRefusal = ItemText(hDlg, IDC_ITEM_ID);
    Click(hDlg, IDCANCEL);
  });
  EXPECT_EQ(item->EditWithDialog(0, 0), IDCANCEL);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(afterRefusal, "3001");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "The field 'ID' must be between 1 and 3000.");
  // The refused 3001 had been written back while typing, so the old 17 returns through Cancel.
  EXPECT_EQ(JXFieldValue(FLD_VOICE_ID, item.get()).GetInt16(), 17);
}

TEST_F(SoftDialogs, HelpOpensTheDialogsTopicAndButtonsRunTheirCommands) {
  RecordPtr item = VoiceItem("Welcome", 17);
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    Click(hDlg, IDHELP);
    Click(hDlg, IDC_ITEM_RECORD);
    Click(hDlg, IDC_ITEM_IMPORT);
    Click(hDlg, IDCANCEL);
  });
  item->EditWithDialog(0, 0);
  EXPECT_EQ(app.helpIds, std::vector<int>{HLP_VOICE_ITEM});
  EXPECT_EQ(app.commands, (std::vector<std::string>{"RecordVoiceItem", "ImportVoiceItem"}));
  // The commands are run with the edited record as their context.
  EXPECT_EQ(app.lastContext, item.get());
}

TEST_F(SoftDialogs, TheDialogIsTheAttachedViewWhileItIsOpen) {
  RecordPtr item = VoiceItem("Welcome", 17);
  HWND viewWhileOpen = nullptr, dialog = nullptr;
  WhenRunning([&] {
    dialog = RunningWindow();
    // Sampled before the click, because the view is detached again by the time EditWithDialog
    // returns.
    viewWhileOpen = app.attachedView;
    Click(dialog, IDOK);
  });
  item->EditWithDialog(0, 0);
  EXPECT_EQ(viewWhileOpen, dialog);
  EXPECT_EQ(app.attachedView, nullptr);
}

// The up-down group shows a field corrected into its range, and writes that correction.
struct UpDownCase {
  // The raw interval before the dialog opens, the text its edit then shows, and the value the
  // field gives while the dialog is still open.
  int32_t stored;
  const char* shown;
  int32_t field;
};

class UpDownRange : public SoftDialogs, public testing::WithParamInterface<UpDownCase> {};

TEST_P(UpDownRange, TheIntervalIsShownWithinItsRange) {
  const UpDownCase& c = GetParam();
  RecordPtr options = AutoSave(1, c.stored);
  std::string shown;
  int32_t whileOpen = 0;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    shown = ItemText(hDlg, IDC_AUTOSAVE_INTERVAL);
    // Read before the Cancel click, which undoes what the open dialog wrote.
    whileOpen = JXFieldValue(FLD_AUTOSAVE_INTERVAL, options.get()).GetInt32();
    Click(hDlg, IDCANCEL);
  });
  options->EditWithDialog(0, 0);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(whileOpen, c.field);
}

// 75 lies above the range and becomes 60, while 0 and -1 lie below it and become 1. 30 passes
// unchanged, and so does 60, which shows that the upper bound itself is allowed.
INSTANTIATE_TEST_SUITE_P(Cases, UpDownRange,
                         testing::Values(UpDownCase{30, "30", 30}, UpDownCase{0, "1", 1}, UpDownCase{75, "60", 60},
                                         UpDownCase{-1, "1", 1}, UpDownCase{60, "60", 60}));

TEST_F(SoftDialogs, TheAutoSaveCheckBoxEnablesTheIntervalGroup) {
  RecordPtr options = AutoSave(0, 10);
  // Each flag starts as the opposite of what is expected, so a script that did not run cannot
  // pass.
  bool editAtStart = true, spinAtStart = true, editChecked = false, spinChecked = false;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    editAtStart = IsEnabled(hDlg, IDC_AUTOSAVE_INTERVAL);
    spinAtStart = IsEnabled(hDlg, IDC_AUTOSAVE_SPIN);
    Click(hDlg, IDC_AUTOSAVE_ENABLED);
    editChecked = IsEnabled(hDlg, IDC_AUTOSAVE_INTERVAL);
    spinChecked = IsEnabled(hDlg, IDC_AUTOSAVE_SPIN);
    Click(hDlg, IDOK);
  });
  EXPECT_EQ(options->EditWithDialog(0, 0), IDOK);
  EXPECT_FALSE(editAtStart);
  EXPECT_FALSE(spinAtStart);
  EXPECT_TRUE(editChecked);
  EXPECT_TRUE(spinChecked);
  EXPECT_EQ(JXFieldValue(FLD_AUTOSAVE_ENABLED, options.get()).GetInt32(), 1);
}

TEST_F(SoftDialogs, ATypedIntervalThatIsNoNumberIsRefusedAtOk) {
  RecordPtr options = AutoSave(1, 10);
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  std::string kept;
  // Neither the 0 expected for "ab" nor the interval of 10 set above, so a read that did not
  // happen is noticed.
  int32_t stored = -5;
  WhenRunning([&] {
    HWND hDlg = RunningWindow();
    Type(hDlg, IDC_AUTOSAVE_INTERVAL, "ab");
    // Text that is no number writes 0 to the field. That is below the minimum of 1, so the OK that
    // follows is refused with the range message while the edit keeps "ab".
    stored = JXFieldValue(FLD_AUTOSAVE_INTERVAL, options.get()).GetInt32();
    Click(hDlg, IDOK);
    kept = ItemText(hDlg, IDC_AUTOSAVE_INTERVAL);
    Type(hDlg, IDC_AUTOSAVE_INTERVAL, "25");
    Click(hDlg, IDOK);
  });
  EXPECT_EQ(options->EditWithDialog(0, 0), IDOK);
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(kept, "ab");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "The save interval must be between 1 and 60 minutes.");
  EXPECT_EQ(JXFieldValue(FLD_AUTOSAVE_INTERVAL, options.get()).GetInt32(), 25);
}

TEST_F(SoftDialogs, AnExplicitDialogNeedsAHelpId) {
  RecordPtr item = VoiceItem("Welcome", 17);
  AssertionCapture assertions;
  // A dialog ID without a help ID breaks the rule; passing 0 for both, as the other tests do
  // through EditWithDialog, is the accepted way to ask for the defaults.
  JXSoftDlg* pDlg = item->GetDefinition()->CreateDialog(item.get(), SDLG_VOICE_ITEM, 0);
  EXPECT_TRUE(assertions.Saw("(nHelpID != 0)"));
  // The caller owns the dialog that CreateDialog returns, and deleting a null pointer would do no
  // harm.
  delete pDlg;
}

} // namespace
