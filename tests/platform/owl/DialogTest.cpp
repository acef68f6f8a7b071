// Dialogs from templates: a modal dialog of BWCC classes driven by a timer,
// data transfer both ways, refusal, missing templates, and a modeless dialog
// whose keys reach it through the message loop's pre-translation.
#include "OwlTestIds.h"
#include "OwlTestSupport.h"

#include <bwcc/bwcc.h>
#include <owl/owl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Moved as raw memory between the dialog and the caller, so name must stay first and keep the size
// that TNameDialog gives its edit.
struct NameBuffers {
  char name[16];
  char second[8];
};

// A dialog whose two edits move their text through a transfer buffer.
class TNameDialog : public TDialog {
public:
  TNameDialog(TWindow* parent, TResId resId) : TDialog(parent, resId) {
    // Stands for the control IDC_NAME that the template creates. The size of 16 includes the
    // terminator, so the edit takes 15 characters.
    Name = new TEdit(this, IDC_NAME, sizeof(NameBuffers::name));
  }
  unsigned TransferData(TTransferDirection direction) override {
    // Logs the direction before the base class moves the data. Tests read from this whether text
    // went only in ("set") or also back out ("get").
    Directions.push_back(direction == tdSetData ? "set" : direction == tdGetData ? "get" : "size");
    return TDialog::TransferData(direction);
  }
  bool CanClose() override { return AllowClose && TDialog::CanClose(); }
  void SetupWindow() override {
    TDialog::SetupWindow();
    SetUp = true;
  }

  TEdit* Name;
  bool AllowClose = true;
  bool SetUp = false;
  std::vector<std::string> Directions;
};

// Posts what a clicked button would tell its dialog. As it is posted, the dialog handles it after
// the calling step has returned, not in the middle of it.
void Click(HWND dialog, int id) {
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

TEST(ModalDialog, ATemplateOfBwccClassesOpensAndAnswersItsClosingId) {
  // The template names BWCC's window classes, so they have to be registered before the dialog
  // opens.
  BWCCRegister(::GetModuleHandleA(nullptr));
  TNameDialog dialog(nullptr, "BWCCDIALOG");
  NameBuffers buffers{"Initial", ""};
  dialog.SetTransferBuffer(&buffers);

  std::vector<std::string> classes;
  std::string shownName;
  // Queued before Execute, which does not return until the dialog closes. The step collects
  // classes and texts while the controls exist, and the checks follow afterwards, when HWindow is
  // null again.
  RunSoon([&] {
    HWND h = dialog.HWindow;
    ASSERT_NE(h, nullptr);
    classes = {ClassNameOf(h),
               ClassNameOf(::GetDlgItem(h, IDC_LABEL)),
               ClassNameOf(::GetDlgItem(h, IDC_CHECK)),
               ClassNameOf(::GetDlgItem(h, IDC_RADIO_A)),
               ClassNameOf(::GetDlgItem(h, IDC_SHADE)),
               ClassNameOf(::GetDlgItem(h, IDOK))};
    shownName = WindowTextOf(::GetDlgItem(h, IDC_NAME));
    ::SetWindowTextA(::GetDlgItem(h, IDC_NAME), "Typed");
    Click(h, IDOK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);

  EXPECT_EQ(classes, (std::vector<std::string>{"BORDLG", "BorStatic", "BorCheck", "BorRadio", "BorShade", "BorBtn"}));
  EXPECT_TRUE(dialog.SetUp);
  EXPECT_EQ(shownName, "Initial");
  EXPECT_STREQ(buffers.name, "Typed");
  // One transfer on opening and one on OK.
  EXPECT_EQ(dialog.Directions, (std::vector<std::string>{"set", "get"}));
  EXPECT_EQ(dialog.HWindow, nullptr);
  EXPECT_EQ(dialog.Name->HWindow, nullptr);
}

TEST(ModalDialog, CancelEndsWithoutTransferringBack) {
  TNameDialog dialog(nullptr, "PLAINDIALOG");
  NameBuffers buffers{"Kept", ""};
  dialog.SetTransferBuffer(&buffers);
  RunSoon([&] {
    ::SetWindowTextA(dialog.Name->HWindow, "Discarded");
    Click(dialog.HWindow, IDCANCEL);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_STREQ(buffers.name, "Kept");
  EXPECT_EQ(dialog.Directions, std::vector<std::string>{"set"});
}

TEST(ModalDialog, ARefusedOkKeepsTheDialogOpen) {
  TNameDialog dialog(nullptr, "PLAINDIALOG");
  dialog.AllowClose = false;
  bool openAfterOk = false;
  RunSoon([&] {
    ::SendMessageA(dialog.HWindow, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The OK above was sent, so the dialog has already dealt with it when this asks whether its
    // window is still there.
    openAfterOk = ::IsWindow(dialog.HWindow) != FALSE;
    // Cancel gets through although AllowClose is still false: only OK asks CanClose.
    Click(dialog.HWindow, IDCANCEL);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(dialog.Directions, std::vector<std::string>{"set"});
}

TEST(ModalDialog, TheEditsTextLimitBoundsWhatIsTransferredBack) {
  TNameDialog dialog(nullptr, "PLAINDIALOG");
  NameBuffers buffers{"", ""};
  dialog.SetTransferBuffer(&buffers);
  RunSoon([&] {
    // EM_REPLACESEL inserts text as typing would and obeys the edit's limit, which setting the
    // window text would bypass.
    HWND edit = dialog.Name->HWindow;
    ::SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("abcdefghijklmnopqrstuvwxyz"));
    Click(dialog.HWindow, IDOK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  // The 26 letters stop at o, the fifteenth, which leaves the last of the 16 bytes for the
  // terminator.
  EXPECT_STREQ(buffers.name, "abcdefghijklmno");
}

TEST(ModalDialog, ACaptionSetBeforehandReplacesTheTemplates) {
  TDialog dialog(nullptr, IDD_NUMBERED);
  // There is no window yet, so the dialog has to keep the caption and apply it when it opens.
  dialog.SetCaption("Set by the caller");
  std::string caption;
  RunSoon([&] {
    caption = WindowTextOf(dialog.HWindow);
    Click(dialog.HWindow, IDOK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(caption, "Set by the caller");
}

TEST(ModalDialog, DialogItemHelpersWorkOnTheOpenDialog) {
  BWCCRegister(::GetModuleHandleA(nullptr));
  TDialog dialog(nullptr, "BWCCDIALOG");
  std::vector<unsigned> checks;
  std::string text;
  UINT number = 0;
  BOOL translated = FALSE;
  RunSoon([&] {
    dialog.CheckDlgButton(IDC_CHECK, BST_CHECKED);
    // The first two ids give the range of the group and the third the button to check; the others
    // in the range are cleared.
    dialog.CheckRadioButton(IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_B);
    checks = {dialog.IsDlgButtonChecked(IDC_CHECK), dialog.IsDlgButtonChecked(IDC_RADIO_A),
              dialog.IsDlgButtonChecked(IDC_RADIO_B)};
    dialog.SetDlgItemText(IDC_NAME, "written");
    char buffer[32];
    dialog.GetDlgItemText(IDC_NAME, buffer, sizeof(buffer));
    // Copied into a string that outlives the step, since buffer goes with it.
    text = buffer;
    dialog.SetDlgItemInt(IDC_NAME, 123);
    // The translated flag tells a real number from the 0 that a text without one would give.
    number = dialog.GetDlgItemInt(IDC_NAME, &translated);
    dialog.SendDlgItemMessage(IDC_NAME, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
    Click(dialog.HWindow, IDCANCEL);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(checks, (std::vector<unsigned>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
  EXPECT_EQ(text, "written");
  EXPECT_EQ(number, 123u);
  EXPECT_TRUE(translated);
}

TEST(DialogTemplates, AMissingTemplateFailsWithoutAWindow) {
  TDialog modal(nullptr, "NO_SUCH_TEMPLATE");
  EXPECT_FALSE(modal.HasTemplate());
  EXPECT_EQ(modal.Execute(), -1);
  TDialog modeless(nullptr, 9999);
  EXPECT_FALSE(modeless.Create());
  EXPECT_EQ(modeless.HWindow, nullptr);
  // A module without a handle finds no template, not even the program's own.
  TModule none("missing.dll", nullptr);
  TDialog elsewhere(nullptr, "PLAINDIALOG", &none);
  EXPECT_EQ(elsewhere.Execute(), -1);
}

TEST(DialogTemplates, ADialogUsesTheBwccClassWhileTheApplicationHasItEnabled) {
  TApplication application("test");
  TDialog dialog(nullptr, "PLAINDIALOG");
  // The name of Windows' own dialog class. The class is worked out on each call, so enabling BWCC
  // afterwards changes the answer of a dialog that already exists.
  EXPECT_STREQ(dialog.GetClassName(), "#32770");
  application.EnableBWCC();
  EXPECT_STREQ(dialog.GetClassName(), "BORDLG");
}

TEST(ModelessDialog, KeysReachItThroughTheMessageLoopsPreTranslation) {
  TApplication application("test");
  TNameDialog dialog(nullptr, "PLAINDIALOG");
  NameBuffers buffers{"abc", ""};
  dialog.SetTransferBuffer(&buffers);
  // Create returns at once, unlike Execute, so the test has to run the message loop itself.
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(dialog.IsWindow());
  EXPECT_FALSE(dialog.IsModal());
  HWND edit = dialog.Name->HWindow;
  EXPECT_EQ(WindowTextOf(edit), "abc");
  ::SetWindowTextA(edit, "xyz");

  // Return in the edit is the dialog's default button: only IsDialogMessage makes it so.
  ::PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  ::PostQuitMessage(0);
  // Windows hands out a quit message only after the other posted messages, so the key is handled
  // before the loop ends.
  application.MessageLoop();

  EXPECT_EQ(dialog.HWindow, nullptr);
  EXPECT_STREQ(buffers.name, "xyz");
  EXPECT_EQ(dialog.Directions, (std::vector<std::string>{"set", "get"}));
}

TEST(ModelessDialog, EscapeCancelsIt) {
  TApplication application("test");
  TNameDialog dialog(nullptr, "PLAINDIALOG");
  ASSERT_TRUE(dialog.Create());
  ::PostMessageA(dialog.Name->HWindow, WM_KEYDOWN, VK_ESCAPE, 1);
  ::PostQuitMessage(0);
  application.MessageLoop();
  // Escape acts as Cancel: the dialog closes, and the log below shows no transfer back.
  EXPECT_EQ(dialog.HWindow, nullptr);
  EXPECT_EQ(dialog.Directions, std::vector<std::string>{"set"});
}

TEST(ModelessDialog, WithoutPreTranslationTheKeyStaysWithTheEdit) {
  TNameDialog dialog(nullptr, "PLAINDIALOG");
  ASSERT_TRUE(dialog.Create());
  ::PostMessageA(dialog.Name->HWindow, WM_KEYDOWN, VK_ESCAPE, 1);
  // Pumps messages without the application's loop, so nothing offers the key to the dialog first
  // and the edit gets Escape as an ordinary key.
  PumpMessages();
  EXPECT_TRUE(dialog.IsWindow());
}

} // namespace
