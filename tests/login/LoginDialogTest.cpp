// The login dialog: the stored systems in its list, when OK may be pressed,
// the buttons and the security line that follow the selection.

#include "HelpViewer.h"
#include "LoginDlg.h"
#include "LoginTestSupport.h"
#include "login_ids.h"
#include "wizard_ids.h"

#include <PictureReading.h>

#include <commctrl.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Runs the real modal login dialog and works it through window messages, then checks its controls,
// the framework boxes and what the systems file holds afterwards. A test first stores its systems
// and plans the box answers, then queues steps on a DialogDriver, and only then calls DoModal,
// which returns once a step has pressed Cancel. Run wraps this for tests with a single step; tests
// that open the wizard queue further steps on the same driver from inside the dialog.
std::string Selected(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_SYSTEMS);
  int index = static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected.
  if (index < 0)
    return "";
  char text[128] = {};
  SendMessageA(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

// Gives each test its own systems file, registry values that are restored and scripted box
// answers, so no test sees the systems of another.
class LoginDialogTest : public ::testing::Test {
protected:
  void Store(const char* name, int sslLevel) { StoreSystem(name, "127.0.0.1", sslLevel); }
  // Runs the step in the open dialog and then cancels it. An ASSERT that fails in the step leaves
  // just the step, so the Cancel still follows and DoModal can return.
  void Run(DialogDriver::Step step) {
    DialogDriver driver;
    driver.Then([&](HWND dialog) {
      step(dialog);
      Click(dialog, IDC_LOGIN_CANCEL);
    });
    CLoginDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  SystemsFile systems;
  ProductValues values;
  FrameworkBoxes boxes;
};

TEST_F(LoginDialogTest, WithoutStoredSystemsOnlyANewOneCanBeAdded) {
  Run([](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_SYSTEMS, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(Selected(dialog), "<new system>");
    // User and password are filled in so that the missing system is the one reason left for OK to
    // stay disabled.
    SetField(dialog, IDC_USER_ID, "400");
    SetField(dialog, IDC_PASSWORD, "4711");
    EXPECT_FALSE(Enabled(dialog, IDC_LOGIN_OK));
    EXPECT_EQ(Field(dialog, IDC_ADD_EDIT_SYSTEM), "&Add System");
    EXPECT_FALSE(Enabled(dialog, IDC_DELETE_SYSTEM));
  });
}

TEST_F(LoginDialogTest, OkNeedsUserPasswordAndAStoredSystem) {
  Store("Alpha", 0);
  struct Case {
    const char* user;
    const char* password;
    const char* system;
    bool enabled;
  } cases[] = {
      {"400", "4711", "Alpha", true},         {"", "4711", "Alpha", false},    {"400", "", "Alpha", false},
      {"400", "4711", "<new system>", false}, {"", "", "<new system>", false},
  };
  Run([&](HWND dialog) {
    EXPECT_EQ(Selected(dialog), "<new system>") << "the list is sorted, '<' first";
    // All cases run in one dialog, and each sets all three inputs, so nothing is left over from
    // the case before. The first needs OK to become enabled, the second needs it to be disabled
    // again.
    for (const Case& c : cases) {
      SelectSystem(dialog, c.system);
      SetField(dialog, IDC_USER_ID, c.user);
      SetField(dialog, IDC_PASSWORD, c.password);
      EXPECT_EQ(Enabled(dialog, IDC_LOGIN_OK), c.enabled) << c.user << "/" << c.password << "/" << c.system;
    }
  });
}

// Levels 0, 1 and 2 each have their own text. Going back to the new entry at the end shows that
// the line is cleared and the button's caption returns to adding.
TEST_F(LoginDialogTest, TheSecurityLineAndTheButtonsFollowTheSelection) {
  Store("Alpha", 0);
  Store("Beta", 1);
  Store("Gamma", 2);
  Run([](HWND dialog) {
    SelectSystem(dialog, "Alpha");
    EXPECT_EQ(Field(dialog, IDC_SECURITY_LINE), "Security: SSL disabled");
    EXPECT_EQ(Field(dialog, IDC_ADD_EDIT_SYSTEM), "&Edit System");
    EXPECT_TRUE(Enabled(dialog, IDC_DELETE_SYSTEM));
    SelectSystem(dialog, "Beta");
    EXPECT_EQ(Field(dialog, IDC_SECURITY_LINE), "Security: SSL enabled for all operations.");
    SelectSystem(dialog, "Gamma");
    EXPECT_EQ(Field(dialog, IDC_SECURITY_LINE), "Security: SSL enabled for login and password change only.");
    SelectSystem(dialog, "<new system>");
    EXPECT_EQ(Field(dialog, IDC_SECURITY_LINE), "");
    EXPECT_EQ(Field(dialog, IDC_ADD_EDIT_SYSTEM), "&Add System");
  });
}

TEST_F(LoginDialogTest, DeletingTheSelectedSystemSelectsTheNewOne) {
  Store("Alpha", 0);
  Store("Beta", 0);
  // Deleting asks first, and the box comes up inside the Click, so the answer must be waiting by
  // then.
  boxes.Then(IDYES);
  Run([](HWND dialog) {
    SelectSystem(dialog, "Beta");
    Click(dialog, IDC_DELETE_SYSTEM);
    EXPECT_EQ(Selected(dialog), "<new system>");
    // Three entries were listed, Alpha, Beta and the new one; two remain.
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_SYSTEMS, CB_GETCOUNT, 0, 0), 2);
  });
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Are you sure you want to delete 'Beta'?");
  EXPECT_EQ(boxes.Last().caption, "Confirm System Delete");
  // A repository of the test's own shows what was stored, apart from what the dialog displays.
  CSystemsRepository repository(CSystemInfo::appsCadenzo);
  CSystemInfo system;
  EXPECT_FALSE(repository.GetByName("Beta", system));
  EXPECT_TRUE(repository.GetByName("Alpha", system));
}

// Edits the selected system in the wizard: the name on page 3, then OK.
void EditInWizard(HWND dialog, DialogDriver& driver, const char* system, const char* newName, bool expectRefusal) {
  // The step is queued before the click on the edit button, because that click does not return
  // until the wizard has closed. It captures by value, so it does not depend on this function's
  // parameters when it runs.
  driver.Then([=](HWND sheet) {
    // Page indexes start at 0, so 2 is the third page. It is selected before its window is asked
    // for, since a property sheet creates a page when it is first shown.
    SendMessageA(sheet, PSM_SETCURSEL, 2, 0);
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    SetField(page, IDC_SYSTEM_NAME, newName);
    SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // A refused name leaves the sheet open; without this Cancel the modal wizard would never end
    // and the test would hang.
    if (expectRefusal)
      SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  SelectSystem(dialog, system);
  Click(dialog, IDC_ADD_EDIT_SYSTEM);
}

TEST_F(LoginDialogTest, ARenamedSystemReplacesItsOldNameInTheList) {
  Store("Alpha", 0);
  DialogDriver driver;
  driver.Then([&](HWND dialog) {
    // The wizard's step goes to the driver that is already running this one, as a second driver
    // would take over the single dialog watcher.
    EditInWizard(dialog, driver, "Alpha", "Alpha Two", false);
    EXPECT_EQ(Selected(dialog), "Alpha Two");
    // This search compares whole entries, so "Alpha Two" does not count as a match for "Alpha"; -1
    // starts it at the top of the list.
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_SYSTEMS, CB_FINDSTRINGEXACT, -1, (LPARAM) "Alpha"), CB_ERR);
    // Still one system and the new entry: the rename replaced the entry and did not add another.
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_SYSTEMS, CB_GETCOUNT, 0, 0), 2);
    // Keeping one's own name is no clash.
    EditInWizard(dialog, driver, "Alpha Two", "Alpha Two", false);
    EXPECT_EQ(Selected(dialog), "Alpha Two");
    Click(dialog, IDC_LOGIN_CANCEL);
  });
  CLoginDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(boxes.Boxes().empty());
  CSystemsRepository repository(CSystemInfo::appsCadenzo);
  CSystemInfo system;
  EXPECT_TRUE(repository.GetByName("Alpha Two", system));
  EXPECT_FALSE(repository.GetByName("Alpha", system));
}

TEST_F(LoginDialogTest, AStoredSystemReadsBackExactlyAsTheWizardWroteIt) {
  StoreSystem("Alpha", "127.0.0.1", 2);
  // The text imitates the systems file itself. Written out raw, its second line would open a
  // section and its third would name a system Intruder; the quotes, the backslash and the trailing
  // blanks check that nothing is trimmed or unescaped wrongly.
  const char* comments = "first line\r\n[System1]\r\nName=Intruder\r\n  \"quoted\" \\ and blanks  ";
  DialogDriver driver;
  driver.Then([&](HWND dialog) {
    // Queued from inside the login dialog's step, ahead of the click that opens the wizard.
    driver.Then([&](HWND sheet) {
      SendMessageA(sheet, PSM_SETCURSEL, 2, 0);
      HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
      SetField(page, IDC_COMMENTS, comments);
      SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    SelectSystem(dialog, "Alpha");
    Click(dialog, IDC_ADD_EDIT_SYSTEM);
    Click(dialog, IDC_LOGIN_CANCEL);
  });
  CLoginDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(boxes.Boxes().empty());
  CSystemsRepository repository(CSystemInfo::appsCadenzo);
  CSystemInfo alpha, intruder;
  ASSERT_TRUE(repository.GetByName("Alpha", alpha));
  EXPECT_STREQ(alpha.m_comments, comments);
  EXPECT_EQ(alpha.m_sslLevel, 2) << "the settings after the comment stay in the system's section";
  EXPECT_STREQ(alpha.m_serverAddress, "127.0.0.1");
  // The name inside the comment must not have turned into a system of its own.
  EXPECT_FALSE(repository.GetByName("Intruder", intruder));
}

TEST_F(LoginDialogTest, AnotherSystemsNameIsRefusedAndNothingChanges) {
  Store("Alpha", 0);
  // Beta gets level 2 and Alpha level 0, so the check at the end would find 0 if Alpha had been
  // saved over Beta.
  Store("Beta", 2);
  boxes.Then(IDOK);
  DialogDriver driver;
  driver.Then([&](HWND dialog) {
    // The refusal is expected, so the step also cancels the wizard, which stays open after the
    // box.
    EditInWizard(dialog, driver, "Alpha", "Beta", true);
    EXPECT_EQ(Selected(dialog), "Alpha") << "a cancelled edit keeps the selection";
    Click(dialog, IDC_LOGIN_CANCEL);
  });
  CLoginDlg dialog(nullptr);
  dialog.DoModal();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Another system is stored under the name 'Beta'. Please choose another name.");
  CSystemsRepository repository(CSystemInfo::appsCadenzo);
  CSystemInfo beta;
  ASSERT_TRUE(repository.GetByName("Beta", beta));
  EXPECT_EQ(beta.m_sslLevel, 2);
}

// The dialog's picture static: the one child that shows a bitmap.
HWND PictureOf(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
      return child;
  // No bitmap static was found; the caller has to check for null.
  return nullptr;
}

TEST_F(LoginDialogTest, ThePictureIsShownWholeAndIsAPictureNotAPlainGround) {
  Run([](HWND dialog) {
    HWND picture = PictureOf(dialog);
    ASSERT_NE(picture, nullptr);
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(bitmap, sizeof info, &info));
    RECT shown{};
    GetClientRect(picture, &shown);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height, to be
    // compared with the bitmap's own size.
    EXPECT_EQ(shown.right, info.bmWidth) << "the whole picture";
    EXPECT_EQ(shown.bottom, info.bmHeight);
    ASSERT_GE(info.bmWidth, 60);

    PixelCanvas pixels(info.bmWidth, info.bmHeight, RGB(1, 2, 3));
    CopyBitmap(bitmap, pixels);
    const RECT all{0, 0, info.bmWidth, info.bmHeight};
    const COLORREF ground = MainColour(pixels, all);
    // A single flat colour would have a share of 1.0 and fail; the most frequent colour must stay
    // below a fifth of the pixels.
    EXPECT_LT(ShareOf(pixels, all, ground), 0.2) << "no colour covers the picture";
    EXPECT_GT(ColourCount(pixels, all), 50);
    // A white figure over its upper half and coloured blocks on the lower.
    const RECT upper{0, 0, info.bmWidth, info.bmHeight / 2};
    EXPECT_GT(ShareOf(pixels, upper, RGB(255, 255, 255)), 0.05);
    // The halves meet at the rounded-down middle; with an odd height the lower one is a row
    // taller.
    const RECT lower{0, info.bmHeight / 2, info.bmWidth, info.bmHeight};
    int saturated = 0;
    for (int y = lower.top; y < lower.bottom; ++y)
      for (int x = lower.left; x < lower.right; ++x) {
        const COLORREF c = pixels.At(x, y);
        const int high = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
        const int low = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
        // Counts a pixel with strong colour whose largest channel is not blue. RGB(200, 40, 40)
        // has a spread of 160 and blue below 200, so it adds 1; RGB(20, 60, 200) is led by blue
        // and a grey has no spread, so both add 0.
        saturated += high - low > 100 && GetBValue(c) < high;
      }
    EXPECT_GT(saturated, 100) << "blocks of other colours than the blue ground";
  });
}

TEST_F(LoginDialogTest, TheVersionLineShowsTheInstalledVersion) {
  values.Set("Cadenzo Version", "7.1.2");
  Run([](HWND dialog) { EXPECT_EQ(Field(dialog, IDC_VERSION_LINE), "Build Version: 7.1.2"); });
}

// The help button and the framework's help command open the dialog's topic
// in the installation's help file.
TEST_F(LoginDialogTest, HelpOpensTheDialogsTopic) {
  // The viewer window has to exist before help is asked for, as it collects the requests.
  HelpViewerWindow viewer;
  values.Set("HelpDir", "C:\\Cadenzo\\Help\\");
  Run([](HWND dialog) {
    // The button and the framework's command are two separate ways in, hence the two requests
    // expected below.
    Click(dialog, IDC_LOGIN_HELP);
    SendMessageA(dialog, WM_COMMAND, ID_HELP, 0);
  });
  // Checked before the loop, which would pass without testing anything if there were no requests.
  ASSERT_EQ(viewer.Requests().size(), 2u);
  for (const HelpViewerWindow::Request& request : viewer.Requests()) {
    // The part after '>' is WinHelp's way to name the window that shows the topic.
    EXPECT_EQ(request.file, "C:\\Cadenzo\\Help\\jxqplui.hlp>proc4");
    EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(request.data, 20000u);
  }
}

TEST_F(LoginDialogTest, WithoutTheHelpFolderHelpOpensNothing) {
  HelpViewerWindow viewer;
  values.Remove("HelpDir");
  Run([](HWND dialog) { Click(dialog, IDC_LOGIN_HELP); });
  EXPECT_TRUE(viewer.Requests().empty());
}

} // namespace
