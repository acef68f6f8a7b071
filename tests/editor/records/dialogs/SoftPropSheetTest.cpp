// Property sheets whose pages are soft dialogs on one record: pages moved
// between, OK validating and committing once, Cancel discarding every page.
#include "../test_definitions_ids.h"
#include "DialogTestSupport.h"

#include <JXFieldValue.h>
#include <JXSoftRec.h>
#include <definition_tokens.h>
#include <records_ids.h>

#include <commctrl.h>
#include <prsht.h>

#include <map>
#include <string>

namespace {

// The answer is the page shown at this moment, so it has to be asked for again after ShowPage.
HWND CurrentPage(HWND hSheet) { return reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// Pages count from 0. The lParam could carry a page handle; as it is 0, the sheet goes by the
// index.
void ShowPage(HWND hSheet, int page) { ::SendMessageA(hSheet, PSM_SETCURSEL, page, 0); }

// All bits of the style must be set. A control that is not found reads as style 0, which gives
// false for any nonzero style.
bool HasStyle(HWND hPage, int item, LONG style) {
  return (::GetWindowLongA(::GetDlgItem(hPage, item), GWL_STYLE) & style) == style;
}

class SoftPropSheets : public DialogsTest {
protected:
  // The record is made after the base's set-up and gets the address of the fixture's application
  // double. Its name goes straight into storage, so it counts as stored and not as an edit.
  void SetUp() override {
    DialogsTest::SetUp();
    application = RecordPtr(new TestDataItem(REC_FILE_PROPERTIES, &app));
    *static_cast<CString*>(application->GetFieldAddress(FLD_APP_NAME)) = "Main menu";
  }
  // The record refers to the application double, so it is released before the base fixture is
  // taken down.
  void TearDown() override {
    application.reset();
    DialogsTest::TearDown();
  }
  // The field's current value, with edits that are still pending while the sheet is open.
  std::string Text(FieldId fieldId) { return std::string(JXFieldValue(fieldId, application.get()).GetText()); }
  // What has been committed, read from the field's own storage.
  std::string Stored(FieldId fieldId) {
    return std::string(*static_cast<CString*>(application->GetFieldAddress(fieldId)));
  }

  RecordPtr application;
};

TEST_F(SoftPropSheets, TheFilePropertiesShowTheirPagesAndKeepTypedValuesAcrossPages) {
  std::string caption, name, nameAfterKeys, kept, keptField;
  int pages = 0;
  bool readOnly = false, passwords = false, disabledAtStart = false, enabledWhenChecked = false;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    caption = TextOf(hSheet);
    pages = TabCtrl_GetItemCount(reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0)));
    HWND hGeneral = CurrentPage(hSheet);
    name = ItemText(hGeneral, IDC_GENERAL_NAME);
    // An open application's name and ID cannot change under it: only its description is edited here.
    readOnly = HasStyle(hGeneral, IDC_GENERAL_NAME, ES_READONLY) && HasStyle(hGeneral, IDC_GENERAL_ID, ES_READONLY) &&
               HasStyle(hGeneral, IDC_GENERAL_VOLUME, ES_READONLY) &&
               HasStyle(hGeneral, IDC_GENERAL_COMPLETE, ES_READONLY) &&
               HasStyle(hGeneral, IDC_GENERAL_EXPORTED, ES_READONLY) &&
               !HasStyle(hGeneral, IDC_GENERAL_DESCRIPTION, ES_READONLY);
    // A page's window is hidden and not destroyed when another page is shown, so hSecurity stays
    // usable after the sheet goes back to page 0.
    ShowPage(hSheet, 1);
    HWND hSecurity = CurrentPage(hSheet);
    passwords = HasStyle(hSecurity, IDC_SECURITY_PASSWORD, ES_PASSWORD) &&
                HasStyle(hSecurity, IDC_SECURITY_CONFIRMATION, ES_PASSWORD);
    // The label is checked along with the edits, because the check box governs the whole group.
    disabledAtStart = !IsEnabled(hSecurity, IDC_SECURITY_PASSWORD) &&
                      !IsEnabled(hSecurity, IDC_SECURITY_CONFIRMATION) &&
                      !IsEnabled(hSecurity, IDC_SECURITY_PASSWORD_LABEL);
    Click(hSecurity, IDC_SECURITY_USE_PASSWORD);
    enabledWhenChecked =
        IsEnabled(hSecurity, IDC_SECURITY_PASSWORD) && IsEnabled(hSecurity, IDC_SECURITY_CONFIRMATION_LABEL);
    Type(hSecurity, IDC_SECURITY_FAX_NUMBER, "5551234");
    ShowPage(hSheet, 0);
    // Keys pressed in the name field change nothing.
    HWND hName = ::GetDlgItem(CurrentPage(hSheet), IDC_GENERAL_NAME);
    ::SetFocus(hName);
    // The keys are sent one by one as WM_CHAR, since a read-only edit refuses typed characters but
    // would still accept WM_SETTEXT.
    for (char key : std::string("Night"))
      ::SendMessageA(hName, WM_CHAR, static_cast<WPARAM>(key), 1);
    nameAfterKeys = ItemText(CurrentPage(hSheet), IDC_GENERAL_NAME);
    // Selecting from 0 to -1 covers the whole text, so the replacement takes the place of whatever
    // the description held.
    HWND hDescription = ::GetDlgItem(CurrentPage(hSheet), IDC_GENERAL_DESCRIPTION);
    ::SendMessageA(hDescription, EM_SETSEL, 0, -1);
    ::SendMessageA(hDescription, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Night menu"));
    ShowPage(hSheet, 1);
    kept = ItemText(hSecurity, IDC_SECURITY_FAX_NUMBER);
    // The field already has the number before OK; Stored is checked after the sheet has closed.
    keptField = Text(FLD_APP_VERIFY_FAX_NUMBER);
    // Unchecked again before OK, because no password has been typed.
    Click(hSecurity, IDC_SECURITY_USE_PASSWORD);
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  // EditProperties gives a positive result when the sheet is closed by OK and 0 when it is
  // cancelled.
  EXPECT_GT(application->EditProperties(), 0);
  EXPECT_EQ(caption, "File properties");
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(name, "Main menu");
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(passwords);
  EXPECT_TRUE(disabledAtStart);
  EXPECT_TRUE(enabledWhenChecked);
  EXPECT_EQ(kept, "5551234");
  EXPECT_EQ(keptField, "5551234");
  EXPECT_EQ(Stored(FLD_APP_VERIFY_FAX_NUMBER), "5551234");
  EXPECT_EQ(nameAfterKeys, "Main menu");
  EXPECT_EQ(Stored(FLD_APP_NAME), "Main menu");
  EXPECT_EQ(Stored(FLD_APP_DESCRIPTION), "Night menu");
}

TEST_F(SoftPropSheets, ARefusedOkKeepsTheSheetOpenAndTheMessageNamesThePasswordWithoutItsValue) {
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  bool openAfterRefusal = false;
  std::string typed;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    ShowPage(hSheet, 1);
    HWND hSecurity = CurrentPage(hSheet);
    Click(hSecurity, IDC_SECURITY_USE_PASSWORD);
    Type(hSecurity, IDC_SECURITY_PASSWORD, "4711");
    // Differs from the password in the last digit, so the first OK has to be refused.
    Type(hSecurity, IDC_SECURITY_CONFIRMATION, "4712");
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    // The refusal must leave the user on the page with the wrong entry, not just keep the sheet
    // open.
    openAfterRefusal = ::IsWindow(hSheet) && CurrentPage(hSheet) == hSecurity;
    typed = ItemText(hSecurity, IDC_SECURITY_PASSWORD);
    // Only the confirmation is corrected. The second OK passes with the password typed earlier,
    // which shows that the refusal did not clear it.
    Type(hSecurity, IDC_SECURITY_CONFIRMATION, "4711");
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  EXPECT_GT(application->EditProperties(), 0);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(typed, "4711");
  // One box for two OK clicks: the second raised none.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text,
            "The password entered does not match the confirmation for 'Telset maintenance password'.");
  EXPECT_EQ(Stored(FLD_APP_TELSET_PASSWORD), "4711");
}

// A telephone has only digits: the password boxes and the fax number take
// the digits a person types and nothing else.
TEST_F(SoftPropSheets, TheTelsetPasswordAndTheFaxNumberTakeDigitsOnly) {
  // Keyed by control ID, so that a failed comparison can say which edit it was.
  std::map<int, std::string> typed;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    ShowPage(hSheet, 1);
    HWND hSecurity = CurrentPage(hSheet);
    Click(hSecurity, IDC_SECURITY_USE_PASSWORD);
    for (int item : {IDC_SECURITY_PASSWORD, IDC_SECURITY_CONFIRMATION, IDC_SECURITY_FAX_NUMBER}) {
      HWND hEdit = ::GetDlgItem(hSecurity, item);
      ::SendMessageA(hEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
      // Of these eight keys the edit keeps 4, 7, 1 and 1 and drops a, B, the hyphen and the space,
      // which leaves "4711". Both password boxes get the same keys, so the confirmation matches at
      // OK.
      for (char c : std::string("4a7B1-1 "))
        ::SendMessageA(hEdit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
      typed[item] = ItemText(hSecurity, item);
    }
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  EXPECT_GT(application->EditProperties(), 0);
  for (const auto& t : typed)
    EXPECT_EQ(t.second, "4711") << t.first;
  EXPECT_EQ(Stored(FLD_APP_TELSET_PASSWORD), "4711");
}

TEST_F(SoftPropSheets, CancelDiscardsTheChangesOfEveryPage) {
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    Type(CurrentPage(hSheet), IDC_GENERAL_DESCRIPTION, "Night menu");
    ShowPage(hSheet, 1);
    Type(CurrentPage(hSheet), IDC_SECURITY_CONTACT, "Operator");
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  EXPECT_EQ(application->EditProperties(), 0);
  // Read through JXFieldValue and not from storage, so that an edit left pending by either page
  // would show up here.
  EXPECT_EQ(Text(FLD_APP_NAME), "Main menu");
  EXPECT_EQ(Text(FLD_APP_DESCRIPTION), "");
  EXPECT_EQ(Text(FLD_APP_VERIFY_CONTACT), "");
}

TEST_F(SoftPropSheets, ComingBackToAPageWritesNothingBackAndHelpServesThePage) {
  RecordPtr record(new TestDataItem(TREC_DIALOG, &app));
  // A language the list does not hold: showing it must not change it.
  *static_cast<int32_t*>(record->GetFieldAddress(TFLD_D_LANGUAGE)) = 99;
  int32_t afterReturn = 0;
  std::string typed;
  WhenRunning([&] {
    HWND hSheet = RunningWindow();
    ShowPage(hSheet, 1);
    Type(CurrentPage(hSheet), TITEM_D_TEXT, "kept");
    ShowPage(hSheet, 0);
    // Going to page 1 and back makes page 0 show its controls again. If it wrote its list
    // selection back on the way, the 99 would be lost.
    afterReturn = JXFieldValue(TFLD_D_LANGUAGE, record.get()).GetInt32();
    Click(hSheet, IDHELP);
    ShowPage(hSheet, 1);
    typed = ItemText(CurrentPage(hSheet), TITEM_D_TEXT);
    Click(hSheet, IDHELP);
    ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  EXPECT_GT(record->EditProperties(), 0);
  EXPECT_EQ(afterReturn, 99);
  EXPECT_EQ(typed, "kept");
  // The sheet's one Help button was pressed on page 0 and then on page 1, and each press opened
  // the topic of the page in front.
  EXPECT_EQ(app.helpIds, (std::vector<int>{THLP_CONTROLS, THLP_CONTROLS_PAGE}));
  // The unlisted language survives OK as well, not only the change of pages.
  EXPECT_EQ(JXFieldValue(TFLD_D_LANGUAGE, record.get()).GetInt32(), 99);
  EXPECT_EQ(std::string(JXFieldValue(TFLD_D_TEXT, record.get()).GetText()), "kept");
}

} // namespace
