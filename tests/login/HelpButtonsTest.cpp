// The help buttons of the login dialog and of the wizard's pages: the topic
// each opens in the installation's help file, and nothing without that folder.

#include "HelpViewer.h"
#include "LoginDlg.h"
#include "LoginTestSupport.h"
#include "SystemWizard.h"
#include "login_ids.h"
#include "wizard_ids.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

const char* const kHelpDir = "C:\\Cadenzo\\Help\\";
// In a WinHelp file name the part after ">" names the window that shows the topic, so it belongs
// to the expected text.
const char* const kHelpFile = "C:\\Cadenzo\\Help\\jxqplui.hlp>proc4";

// Runs the step inside the open dialog and then cancels, so DoModal returns and no log-on is
// tried.
void RunLoginDialog(DialogDriver::Step step) {
  DialogDriver driver;
  driver.Then([&](HWND dialog) {
    step(dialog);
    Click(dialog, IDC_LOGIN_CANCEL);
  });
  CLoginDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Presses the sheet's Help button on each page in turn.
void PressHelpOnEveryPage(const CSystemInfo& start) {
  DialogDriver driver;
  driver.Then([](HWND sheet) {
    HWND help = GetDlgItem(sheet, IDHELP);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(IsWindowVisible(help));
    EXPECT_TRUE(IsWindowEnabled(help));
    for (int page = 0; page < 4; ++page) {
      // Sent, not posted, so the page has changed before the help command on the next line
      // arrives.
      SendMessageA(sheet, PSM_SETCURSEL, page, 0);
      SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), reinterpret_cast<LPARAM>(help));
    }
    SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  // The wizard edits this copy, and the caller's system stays as it was.
  CSystemInfo system = start;
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 0);
}

// The viewer window must exist before a help button is pressed, because WinHelp looks for it by
// its class; as a member it is there before the test body runs.
class HelpButtonsTest : public ::testing::Test {
protected:
  void SetUp() override { InitJXSWizard(); }
  SystemsFile systems;
  ProductValues values;
  FrameworkBoxes boxes;
  HelpViewerWindow viewer;
};

TEST_F(HelpButtonsTest, TheLoginDialogsHelpOpensItsTopic) {
  values.Set("HelpDir", kHelpDir);
  RunLoginDialog([](HWND dialog) {
    Click(dialog, IDC_LOGIN_HELP);
    // The same topic must also open through the ID_HELP command, which MFC sends for F1, hence two
    // requests.
    SendMessageA(dialog, WM_COMMAND, ID_HELP, 0);
  });
  ASSERT_EQ(viewer.Requests().size(), 2u);
  for (const HelpViewerWindow::Request& request : viewer.Requests()) {
    EXPECT_EQ(request.file, kHelpFile);
    EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(request.data, 20000u);
  }
}

TEST_F(HelpButtonsTest, EachWizardPageOpensItsOwnTopic) {
  values.Set("HelpDir", kHelpDir);
  CSystemInfo system;
  system.m_name = "Alpha";
  system.m_serverAddress = "10.0.0.7";
  PressHelpOnEveryPage(system);        // tabs
  PressHelpOnEveryPage(CSystemInfo()); // wizard
  ASSERT_EQ(viewer.Requests().size(), 8u);
  // One topic for each of the four pages, the last sharing the first one's. Both runs visit the
  // pages in the same order, so request 5 is page 1 of the second run and expects 20002.
  const ULONG_PTR contexts[] = {20001, 20002, 20003, 20001};
  for (size_t i = 0; i < viewer.Requests().size(); ++i) {
    const HelpViewerWindow::Request& request = viewer.Requests()[i];
    EXPECT_EQ(request.file, kHelpFile) << i;
    EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXT)) << i;
    EXPECT_EQ(request.data, contexts[i % 4]) << i;
  }
}

// Covers the dialog and the wizard alike: without the value neither may send the viewer a request.
TEST_F(HelpButtonsTest, WithoutTheHelpFolderNoHelpFileIsLookedFor) {
  values.Remove("HelpDir");
  RunLoginDialog([](HWND dialog) { Click(dialog, IDC_LOGIN_HELP); });
  PressHelpOnEveryPage(CSystemInfo());
  EXPECT_TRUE(viewer.Requests().empty());
}

} // namespace
