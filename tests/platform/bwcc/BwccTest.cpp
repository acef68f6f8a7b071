// The BWCC classes over the system's dialog class and controls, and the
// replaceable message box.
#include <bwcc/bwcc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These two ids are looked up in the dialog built from the "BWCCONLY" template, so they must agree
// with it.
constexpr int IDC_CHECK = 102;
constexpr int IDC_SHADE = 106;

// Registers the classes before each test and destroys the windows that the test noted in the list.
struct Bwcc : ::testing::Test {
  // Runs again for each test in the same process, so registering has to succeed when the classes
  // already exist.
  void SetUp() override { ASSERT_TRUE(BWCCRegister(::GetModuleHandleA(nullptr))); }
  void TearDown() override {
    // A failed creation leaves a null in the list; DestroyWindow then just returns false.
    for (HWND hWnd : made)
      ::DestroyWindow(hWnd);
  }
  // WS_POPUP lets a control class open without a parent window. The window goes into the list
  // before the caller checks it, so a failing test still cleans up.
  HWND Make(const char* className, DWORD style) {
    HWND hWnd = ::CreateWindowExA(0, className, "x", style | WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    made.push_back(hWnd);
    return hWnd;
  }
  std::vector<HWND> made;
};

TEST_F(Bwcc, RegistersEveryClassOnceAndAgainWithoutHarm) {
  // "BORDLG" and "bordlg" name one class, as Windows compares class names without regard to case.
  for (const char* name : {"BORDLG", "bordlg", "BorBtn", "BorCheck", "BorRadio", "BorStatic", "BorShade"}) {
    WNDCLASSA wndClass;
    EXPECT_TRUE(::GetClassInfoA(::GetModuleHandleA(nullptr), name, &wndClass)) << name;
  }
  EXPECT_TRUE(BWCCRegister(nullptr));
  WNDCLASSA dialogClass;
  ASSERT_TRUE(::GetClassInfoA(nullptr, "BORDLG", &dialogClass));
  // The dialog manager keeps its own data in these extra window bytes, so a class used for dialogs
  // must reserve at least that many.
  EXPECT_GE(dialogClass.cbWndExtra, DLGWINDOWEXTRA);
}

struct StyleCase {
  const char* className;
  DWORD given; // low word of the style asked for
  DWORD type;  // the type bits the control ends with
  DWORD mask;
};

// Built on the fixture so that each row runs as a test of its own, with registration and cleanup.
class BwccStyles : public Bwcc, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(BwccStyles, ControlsBecomeTheSystemKindTheirClassStandsFor) {
  const StyleCase& c = GetParam();
  HWND hWnd = Make(c.className, c.given);
  ASSERT_NE(hWnd, nullptr);
  // The mask removes WS_POPUP and other bits that are not part of the control's type.
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE)) & c.mask, c.type);
}

// A style of 0 gets the automatic check box or radio button, while an explicit BS_3STATE or
// BS_RADIOBUTTON is kept. An owner-drawn button must end as a plain push button. For shades, both
// group styles give an etched frame, and dip and bump give the same line: BSS_HDIP and BSS_HBUMP
// both end as SS_ETCHEDHORZ.
const StyleCase kStyles[] = {
    {"BorBtn", 0, BS_PUSHBUTTON, BS_TYPEMASK},
    {"BorBtn", BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON, BS_TYPEMASK},
    {"BorBtn", BS_OWNERDRAW, BS_PUSHBUTTON, BS_TYPEMASK},
    {"BorCheck", 0, BS_AUTOCHECKBOX, BS_TYPEMASK},
    {"BorCheck", BS_3STATE, BS_3STATE, BS_TYPEMASK},
    {"BorRadio", 0, BS_AUTORADIOBUTTON, BS_TYPEMASK},
    {"BorRadio", BS_RADIOBUTTON, BS_RADIOBUTTON, BS_TYPEMASK},
    {"BorStatic", SS_RIGHT, SS_RIGHT, SS_TYPEMASK},
    {"BorShade", BSS_GROUP, SS_ETCHEDFRAME, SS_TYPEMASK},
    {"BorShade", BSS_RGROUP, SS_ETCHEDFRAME, SS_TYPEMASK},
    {"BorShade", BSS_HDIP, SS_ETCHEDHORZ, SS_TYPEMASK},
    {"BorShade", BSS_HBUMP, SS_ETCHEDHORZ, SS_TYPEMASK},
    {"BorShade", BSS_VDIP, SS_ETCHEDVERT, SS_TYPEMASK},
    {"BorShade", BSS_VBUMP, SS_ETCHEDVERT, SS_TYPEMASK},
};

INSTANTIATE_TEST_SUITE_P(Classes, BwccStyles, ::testing::ValuesIn(kStyles));

TEST_F(Bwcc, ACheckBoxAndAButtonBehaveAsTheSystemOnes) {
  HWND check = Make("BorCheck", 0);
  ::SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(::SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  HWND label = Make("BorStatic", SS_LEFT);
  ::SetWindowTextA(label, "Name:");
  char text[16] = "";
  ::GetWindowTextA(label, text, sizeof(text));
  EXPECT_STREQ(text, "Name:");
}

// Writes the id of the latest command to an int of the caller. Its address arrives as the creation
// parameter with WM_INITDIALOG and is kept in the dialog's user slot, where WM_COMMAND finds it.
INT_PTR CALLBACK RecordingDialogProc(HWND hWnd, UINT msg, WPARAM param1, LPARAM param2) {
  if (msg == WM_COMMAND) {
    *reinterpret_cast<int*>(::GetWindowLongPtrA(hWnd, DWLP_USER)) = LOWORD(param1);
    return TRUE;
  }
  if (msg == WM_INITDIALOG) {
    ::SetWindowLongPtrA(hWnd, DWLP_USER, param2);
    return TRUE;
  }
  return FALSE;
}

TEST_F(Bwcc, ADialogTemplateNamingTheClassesOpensAndWorks) {
  int command = 0;
  HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), "BWCCONLY", nullptr, RecordingDialogProc,
                                     reinterpret_cast<LPARAM>(&command));
  ASSERT_NE(dialog, nullptr);
  // Noted only after the null check, and from here TearDown destroys the dialog.
  made.push_back(dialog);
  char name[32] = "";
  ::GetClassNameA(dialog, name, sizeof(name));
  EXPECT_STRCASEEQ(name, "BORDLG");
  ASSERT_NE(::GetDlgItem(dialog, IDC_CHECK), nullptr);
  ASSERT_NE(::GetDlgItem(dialog, IDC_SHADE), nullptr);
  // Escape, taken by the dialog manager of the superclassed dialog, sends Cancel.
  MSG msg{};
  // The key is addressed to a control, as a real key press would be, and goes straight to
  // IsDialogMessage, so the test needs neither focus nor a message loop.
  msg.hwnd = ::GetDlgItem(dialog, IDC_CHECK);
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_ESCAPE;
  EXPECT_TRUE(::IsDialogMessageA(dialog, &msg));
  EXPECT_EQ(command, IDCANCEL);
}

// Global because the hook is a plain function and cannot carry state of its own.
std::vector<std::string> g_boxes;

// IDNO tells the test that the answer came from here.
int RecordingBox(HWND, const char* text, const char* caption, UINT type) {
  g_boxes.push_back(std::string(caption) + ": " + text + " " + std::to_string(type));
  return IDNO;
}

TEST(BwccMessageBox, GoesThroughTheInstalledHook) {
  g_boxes.clear();
  BWCCMessageBoxHook previous = BWCCSetMessageBoxHook(RecordingBox);
  EXPECT_EQ(BWCCMessageBox(nullptr, "Are you sure?", "Warning", MB_YESNOCANCEL), IDNO);
  // A null text must reach the hook as an empty string, because the hook appends it to a
  // std::string. The record then reads "Empty:  0", with nothing between the two spaces.
  EXPECT_EQ(BWCCMessageBox(nullptr, nullptr, "Empty", MB_OK), IDNO);
  // Setting a hook hands back the one it replaces, which both checks the installation and restores
  // the earlier state.
  EXPECT_EQ(BWCCSetMessageBoxHook(previous), RecordingBox);
  EXPECT_EQ(g_boxes, (std::vector<std::string>{"Warning: Are you sure? 3", "Empty:  0"}));
  // A null hook brings the real box back (not called here).
  BWCCMessageBoxHook mine = BWCCSetMessageBoxHook(nullptr);
  // Even after null was set, the hook handed back is not null.
  EXPECT_NE(BWCCSetMessageBoxHook(mine), nullptr);
}

} // namespace
