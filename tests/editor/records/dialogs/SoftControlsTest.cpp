// The plain and group controls on a dialog of their own: combo boxes over the
// session's data sources, a radio group, a check box that also sets a field
// of a row, a time edit, and the session's application event.
#include "../test_definitions_ids.h"
#include "DialogTestSupport.h"

#include <JXFieldValue.h>
#include <JXNotification.h>
#include <JXNotifier.h>
#include <JXObArray.h>
#include <JXRecArray.h>
#include <JXSoftDlg.h>
#include <JXSoftObj.h>
#include <JXSoftRec.h>
#include <definition_tokens.h>
#include <records_ids.h>

#include <commctrl.h>

namespace {

// Opens a dialog of combo boxes, radio buttons, a check box and a time edit over a test record,
// and compares the controls with the fields behind them. Store fills fields before Run; Run gives
// the action the window and the JXSoftDlg, and the action has to close the dialog; Int16, Int32
// and RankOfRow then read the record. The combo lists come from rows that SetUp adds to the
// application, so expected indexes follow the order of adding. Further tests cover queued
// notifications, the application event and the check box pictures.
class SoftControls : public DialogsTest {
protected:
  void SetUp() override {
    DialogsTest::SetUp();
    // The order of adding gives the positions in the combo box: "Welcome" 0, "Goodbye" 1, "Hold"
    // 2.
    for (const char* name : {"Welcome", "Goodbye", "Hold"})
      Set(AddRow(FLD_SERVER_PROMPTS, REC_SYSTEM_PROMPT), FLD_PROMPT_NAME, name);
    // The IDs differ from the positions, so a mix-up of the two shows: German is at position 2
    // with ID 7, French at position 1 with ID 12.
    const std::pair<int32_t, const char*> languages[] = {{9, "English"}, {12, "French"}, {7, "German"}};
    for (const auto& l : languages) {
      JXSoftRec* pRow = AddRow(FLD_SERVER_LANGUAGES, REC_LANGUAGE);
      *static_cast<int32_t*>(pRow->GetFieldAddress(FLD_LANGUAGE_LOCAL_ID)) = l.first;
      Set(pRow, FLD_LANGUAGE_NAME, l.second);
    }
    // A data item, whose record sets take their edits when it commits.
    record = RecordPtr(new TestDataItem(TREC_DIALOG, &app));
    // Points into the record and is valid only as long as the record lives.
    outputs = static_cast<JXObArray*>(record->GetFieldAddress(TFLD_D_OUTPUTS));
    // Row 0 gets the first title and row 1 the menu key title; row 1 is the one the menu keys box
    // acts on.
    for (unsigned short title : {TIDS_HELLO, TIDS_MENU_KEY}) {
      JXSoftRec* pRow = JXSoftRec::CreateRecord(TREC_ROW, 0);
      CString text;
      text.LoadString(title);
      Set(pRow, TFLD_ROW_TITLE, text.c_str());
      outputs->Add(pRow);
    }
  }
  // The rows are deleted by hand through the array, which has to happen before the reset because
  // the array is part of the record.
  void TearDown() override {
    for (int i = 0; i < outputs->GetSize(); ++i)
      delete outputs->GetAt(i);
    record.reset();
    DialogsTest::TearDown();
  }
  static void Set(JXSoftRec* pRecord, FieldId fieldId, const char* text) {
    *static_cast<CString*>(pRecord->GetFieldAddress(fieldId)) = text;
  }
  // Writes raw memory without converting, so T must have the size of the field. That is why
  // callers spell out int16_t or int32_t instead of leaving the type to the literal.
  template <typename T> void Store(FieldId fieldId, T value) {
    *static_cast<T*>(record->GetFieldAddress(fieldId)) = value;
  }
  int16_t Int16(FieldId fieldId) { return JXFieldValue(fieldId, record.get()).GetInt16(); }
  int32_t Int32(FieldId fieldId) { return JXFieldValue(fieldId, record.get()).GetInt32(); }
  // Reads the rank through the record's own field, so it can be called while the dialog is open as
  // well as after it.
  int16_t RankOfRow(int row) {
    JXRecArray rows(JXFieldValue(TFLD_D_OUTPUTS, record.get()).GetRecArray());
    return JXFieldValue(TFLD_ROW_RANK, rows.GetAt(row)).GetInt16();
  }
  // Gives -1 when nothing is selected. The tests start their variables at -2, which keeps "no
  // selection" apart from "never read".
  static int Selection(HWND hDlg, int item) {
    return static_cast<int>(::SendDlgItemMessageA(hDlg, item, CB_GETCURSEL, 0, 0));
  }

  // Runs the controls dialog; the action gets its window and its soft dialog.
  int Run(std::function<void(HWND, JXSoftDlg&)> action) {
    JXSoftDlg dlg(TDLG_CONTROLS, record.get(), THLP_CONTROLS);
    // The window handle is fetched inside the queued action, because the window does not exist
    // until DoModal has created it.
    WhenRunning([&] { action(dlg.GetHWND(), dlg); });
    return dlg.DoModal(1);
  }

  RecordPtr record;
  JXObArray* outputs = nullptr;
};

TEST_F(SoftControls, ComboBoxesListTheirDataSourceAndShowTheirFields) {
  // The prompt field holds a position, so 1 is "Goodbye".
  Store<int16_t>(TFLD_D_PROMPT, 1);
  Store<int32_t>(TFLD_D_LANGUAGE, 7);
  Store<int16_t>(TFLD_D_FIRST, -1);
  int prompts = 0, prompt = -2, language = -2, first = -2;
  std::string promptText;
  Run([&](HWND hDlg, JXSoftDlg&) {
    prompts = static_cast<int>(::SendDlgItemMessageA(hDlg, TITEM_D_PROMPT, CB_GETCOUNT, 0, 0));
    prompt = Selection(hDlg, TITEM_D_PROMPT);
    promptText = ItemText(hDlg, TITEM_D_PROMPT);
    language = Selection(hDlg, TITEM_D_LANGUAGE);
    first = Selection(hDlg, TITEM_D_FIRST);
    Click(hDlg, IDCANCEL);
  });
  EXPECT_EQ(prompts, 3);
  EXPECT_EQ(prompt, 1);
  EXPECT_EQ(promptText, "Goodbye");
  // The language field holds a local language ID; the list shows its row.
  EXPECT_EQ(language, 2);
  // Nothing matches: with 0x008 the first entry is shown, the field keeps -1.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(Int16(TFLD_D_FIRST), -1);
}

TEST_F(SoftControls, ChoosingAnEntryStoresTheIndexOrTheRowsValue) {
  Store<int16_t>(TFLD_D_PROMPT, -1);
  // 99 is the ID of no language and -1 is no position, so both boxes open without a selection.
  Store<int32_t>(TFLD_D_LANGUAGE, 99);
  int prompt = -2, language = -2;
  Run([&](HWND hDlg, JXSoftDlg&) {
    prompt = Selection(hDlg, TITEM_D_PROMPT);
    language = Selection(hDlg, TITEM_D_LANGUAGE);
    Choose(hDlg, TITEM_D_PROMPT, 2);
    Choose(hDlg, TITEM_D_LANGUAGE, 1);
    Click(hDlg, IDOK);
  });
  EXPECT_EQ(prompt, -1);
  EXPECT_EQ(language, -1);
  // The prompt box stores the position itself, while the language box stores the value of the
  // chosen row: position 1 is French, so 12 is stored and not 1.
  EXPECT_EQ(Int16(TFLD_D_PROMPT), 2);
  EXPECT_EQ(Int32(TFLD_D_LANGUAGE), 12);
}

TEST_F(SoftControls, WithoutAProviderADataSourceIsEmpty) {
  // The provider has to go before Run, since the boxes are filled as the dialog opens.
  app.dataSources = nullptr;
  Store<int16_t>(TFLD_D_PROMPT, 1);
  int prompts = -1, language = -2;
  Run([&](HWND hDlg, JXSoftDlg&) {
    prompts = static_cast<int>(::SendDlgItemMessageA(hDlg, TITEM_D_PROMPT, CB_GETCOUNT, 0, 0));
    language = Selection(hDlg, TITEM_D_LANGUAGE);
    Click(hDlg, IDCANCEL);
  });
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(language, -1);
}

TEST_F(SoftControls, TheRadioGroupChecksTheFieldsButtonAndRunsItsSection) {
  Store<int16_t>(TFLD_D_CHOICE, 1);
  bool a = true, b = false;
  std::string label;
  Run([&](HWND hDlg, JXSoftDlg&) {
    a = IsChecked(hDlg, TITEM_D_RADIO_A);
    b = IsChecked(hDlg, TITEM_D_RADIO_B);
    // Read before any click, so the label shows that loading the value 1 already ran the section
    // of the second button.
    label = ItemText(hDlg, TITEM_D_LABEL);
    Click(hDlg, TITEM_D_RADIO_C);
    Click(hDlg, IDOK);
  });
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_EQ(label, "Second chosen");
  // The buttons count from 0, so the third one, C, stores 2.
  EXPECT_EQ(Int16(TFLD_D_CHOICE), 2);
}

TEST_F(SoftControls, ARadioGroupWithNoButtonCheckedLeavesItsField) {
  Store<int16_t>(TFLD_D_CHOICE, 0);
  Run([&](HWND hDlg, JXSoftDlg&) {
    // BM_SETCHECK changes a button without sending a click, so clearing all three does not yet
    // make the group look at its field.
    for (int id : {TITEM_D_RADIO_A, TITEM_D_RADIO_B, TITEM_D_RADIO_C})
      ::SendDlgItemMessageA(hDlg, id, BM_SETCHECK, BST_UNCHECKED, 0);
    // A member's click with every button clear, as a program may send it.
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(TITEM_D_RADIO_B, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, TITEM_D_RADIO_B)));
    Click(hDlg, IDOK);
  });
  // With no button checked there is no position to store, and the field keeps its 0.
  EXPECT_EQ(Int16(TFLD_D_CHOICE), 0);
}

TEST_F(SoftControls, TheMenuKeysBoxAlsoSetsTheFieldOfItsRowButLoadingTouchesNoRow) {
  Store<int32_t>(TFLD_D_MENU_KEYS, 1);
  int16_t rankWhileOpen = -1;
  Run([&](HWND hDlg, JXSoftDlg&) {
    // The box is loaded as checked from the value 1, yet the row still has rank 0: loading alone
    // does not set it.
    rankWhileOpen = RankOfRow(1);
    // Two clicks take the field from 1 to 0 and back to 1. The field ends where it began, so the
    // rank of 1 in row 1 can only come from the clicks.
    Click(hDlg, TITEM_D_MENU_KEYS);
    Click(hDlg, TITEM_D_MENU_KEYS);
    Click(hDlg, IDOK);
  });
  EXPECT_EQ(rankWhileOpen, 0);
  EXPECT_EQ(Int32(TFLD_D_MENU_KEYS), 1);
  EXPECT_EQ(RankOfRow(1), 1);
  EXPECT_EQ(RankOfRow(0), 0);
}

TEST_F(SoftControls, AnIncompleteTimeIsStoredEmptyAndRefusedAtOk) {
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  std::string whileTyping, normalised;
  Run([&](HWND hDlg, JXSoftDlg&) {
    // The field is emptied while the text is still incomplete, before OK is pressed.
    Type(hDlg, TITEM_D_TIME, "25:");
    whileTyping = std::string(JXFieldValue(TFLD_D_TIME, record.get()).GetText());
    // This OK is refused with the one scripted message box and the dialog stays open, which lets
    // the action go on typing. The second OK closes it.
    Click(hDlg, IDOK);
    Type(hDlg, TITEM_D_TIME, "9:05");
    normalised = std::string(JXFieldValue(TFLD_D_TIME, record.get()).GetText());
    Click(hDlg, IDOK);
  });
  EXPECT_EQ(whileTyping, "");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // "9:05" is a complete time, so the field was filled as soon as it was typed.
  EXPECT_FALSE(normalised.empty());
}

TEST_F(SoftControls, ADuplicateNotificationIsDiscarded) {
  int commands = -1;
  Run([&](HWND hDlg, JXSoftDlg& dlg) {
    app.attachedView = hDlg;
    dlg.PostNotification(new JXNotification(TITEM_D_LIST, NOTIF_APPEVENT, nullptr));
    dlg.PostNotification(new JXNotification(TITEM_D_LIST, NOTIF_APPEVENT, nullptr));
    // Both notifications are in the queue before any is processed, so the second meets an equal
    // one still waiting and a single command comes out.
    dlg.ProcessNotifications();
    commands = static_cast<int>(app.commands.size());
    Click(hDlg, IDCANCEL);
  });
  EXPECT_EQ(commands, 1);
}

// The session's application event is not taken from a sender while the
// session does not fill the dialog's list, nor for a row the list cannot take.
struct AppEventCase {
  // Decides whether the application's attached view is the dialog or null when the event arrives.
  bool attached;
  bool filling;
  // Sent as the LPARAM of the event.
  LPARAM firstRow;
  size_t commands;
};

class AppEvents : public SoftControls, public testing::WithParamInterface<AppEventCase> {};

TEST_P(AppEvents, AreRefusedOutsideAFillOfTheList) {
  const AppEventCase& c = GetParam();
  Run([&](HWND hDlg, JXSoftDlg&) {
    app.attachedView = c.attached ? hDlg : nullptr;
    app.filling = c.filling;
    ::SendMessageA(hDlg, JXWM_APPEVENT, 0, c.firstRow);
    // Attached again in every case, so the dialog closes under the same conditions whatever the
    // case had set.
    app.attachedView = hDlg;
    Click(hDlg, IDCANCEL);
  });
  EXPECT_EQ(app.commands.size(), c.commands);
}

// Each case spoils one thing and keeps the rest in order: no attached view, no fill in progress,
// first row 1, first row -1. None may produce a command.
INSTANTIATE_TEST_SUITE_P(Cases, AppEvents,
                         testing::Values(AppEventCase{false, true, 0, 0}, AppEventCase{true, false, 0, 0},
                                         AppEventCase{true, true, 1, 0}, AppEventCase{true, true, -1, 0}));

// A list view with check boxes takes its state pictures from bitmap 123 of
// the editor: an unchecked box, then a checked one.
TEST_F(SoftControls, TheCheckBoxPicturesAreAnUncheckedAndACheckedBox) {
  // The bitmap is cut into pictures 16 pixels wide, and magenta becomes the transparent colour.
  // Two pictures therefore mean a strip 32 pixels wide.
  HIMAGELIST images = ImageList_LoadImageA(JXSoftObj::GetInstance(), MAKEINTRESOURCEA(IDB_LIST_CHECKBOXES), 16, 0,
                                           RGB(255, 0, 255), IMAGE_BITMAP, LR_DEFAULTCOLOR);
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(images), 2);
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // Made from the screen's context, because a bitmap compatible with a new memory context would be
  // monochrome and lose the colours compared below.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 16);
  ::ReleaseDC(nullptr, screen);
  // The previous bitmap is kept so that it can be selected back; a bitmap must not be deleted
  // while a context holds it.
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  // The gray filled in next differs from white, black and magenta, so a pixel that was never drawn
  // cannot pass for a box or a mark.
  const RECT all{0, 0, 32, 16};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
  ImageList_Draw(images, 0, dc, 0, 0, ILD_TRANSPARENT);
  // Drawn 16 pixels to the right, so x = 7 in the first picture and x = 23 here are the same spot
  // of the box.
  ImageList_Draw(images, 1, dc, 16, 0, ILD_TRANSPARENT);
  // The middle of the box: white when unchecked, the mark when checked.
  EXPECT_EQ(::GetPixel(dc, 7, 8), RGB(255, 255, 255));
  EXPECT_EQ(::GetPixel(dc, 16 + 7, 8), RGB(0, 0, 0));
  // Compares the left edge of the first picture with the top right corner of the second; both lie
  // outside the boxes and show the same background.
  EXPECT_EQ(::GetPixel(dc, 0, 8), ::GetPixel(dc, 31, 0)) << "magenta is transparent";
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ImageList_Destroy(images);
}

} // namespace
