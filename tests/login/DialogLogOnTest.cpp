// The dialogs' OK against the stand-in server: the login dialog logs on and
// tries to start the editor; the relogin dialog hands back a new session.

#include "LoginApp.h"
#include "LoginDlg.h"
#include "LoginExports.h"
#include "LoginLogFile.h"
#include "LoginTestSupport.h"
#include "ReloginDlg.h"
#include "login_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Both tests script a modal dialog: the step queued in driver works its controls while the call
// that opened it is still running, and boxes answers the message boxes raised on the way. The
// answers must therefore be queued before the dialog opens.
class DialogLogOnTest : public ::testing::Test {
protected:
  void SetUp() override { values.Set("Cadenzo Version", "7.1.2"); }
  LoginLogFile log;
  ProductValues values;
  FrameworkBoxes boxes;
  DialogDriver driver;
};

TEST_F(DialogLogOnTest, OkLogsOnAndAnswers0EvenWhenTheEditorCannotStart) {
  SystemsFile systems;
  // Stored before the dialog opens, since the step selects the system by this name.
  StoreSystem("Main", Env("JX_DIRECTORY_ADDRESS"));
  TempFolder noEditor;
  // An empty folder stands as the editor's place, so the log-on can succeed while the start fails.
  values.Set("BinDir", noEditor.Path().substr(0, noEditor.Path().size() - 1));
  // One answer for the refused password and one for the failed start, in that order.
  boxes.Then(IDOK).Then(IDOK);
  driver.Then([](HWND dialog) {
    SelectSystem(dialog, "Main");
    SetField(dialog, IDC_USER_ID, "400");
    SetField(dialog, IDC_PASSWORD, "9999");
    Click(dialog, IDC_LOGIN_OK);
    // A refused log-on clears the password and leaves the dialog open.
    EXPECT_EQ(Field(dialog, IDC_PASSWORD), "");
    // An empty password disables OK, so the refused one cannot simply be sent again.
    EXPECT_FALSE(Enabled(dialog, IDC_LOGIN_OK));
    SetField(dialog, IDC_PASSWORD, "4711");
    Click(dialog, IDC_LOGIN_OK);
  });
  EXPECT_EQ(JXCadenzoLogin(), 0) << "the log-on succeeded; the failed start was shown";
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Login Failed.  Please check log file and try again.");
  EXPECT_EQ(boxes.Boxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(boxes.Boxes()[1].text, "Failed to launch Cadenzo.");
}

TEST_F(DialogLogOnTest, TheReloginKeepsItsLocationAfterAFailedTry) {
  boxes.Then(IDOK);
  driver.Then([](HWND dialog) {
    EXPECT_EQ(Field(dialog, IDC_RELOGIN_USER), "470");
    EXPECT_FALSE(Enabled(dialog, IDC_RELOGIN_OK));
    SetField(dialog, IDC_RELOGIN_PASSWORD, "1");
    EXPECT_TRUE(Enabled(dialog, IDC_RELOGIN_OK));
    Click(dialog, IDC_RELOGIN_OK);
    EXPECT_EQ(Field(dialog, IDC_RELOGIN_PASSWORD), "");
    EXPECT_FALSE(Enabled(dialog, IDC_RELOGIN_OK));
    SetField(dialog, IDC_RELOGIN_PASSWORD, "4711");
    Click(dialog, IDC_RELOGIN_OK);
  });
  // The dialog starts with location 5, and the second try must still use it after the first has
  // failed.
  CReloginDlg dialog("470", "1", "Main", Env("JX_DIRECTORY_ADDRESS").c_str(), "5", 0, 636, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.ContextID().IsEmpty());
  EXPECT_FALSE(dialog.EncodedPassword().IsEmpty());
  EXPECT_STREQ(dialog.LocationID(), "5") << "user 470 lives at location 5 only";
  // Only the wrong password raised a box; the second try went through without a message.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
}

} // namespace
