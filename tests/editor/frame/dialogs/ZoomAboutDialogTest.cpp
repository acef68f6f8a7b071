// The zoom and about dialogs from their templates, driven from a timer inside
// their modal loops; the about box also through the frame's command.
#include "FrameTestSupport.h"
#include "OwlTestSupport.h"

#include <TAboutDialog.h>
#include <TScaleDialog.h>
#include <frame_ids.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The click is posted, not sent, so the calling step can finish while the window still exists; the
// modal loop handles it afterwards.
void Press(HWND dialog, int id) {
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// CB_GETLBTEXT copies without knowing the buffer's size, so this suits only lists whose items are
// shorter than 16 characters, like the zoom values. A failed count is -1 and gives an empty list.
std::vector<std::string> ListOf(HWND combo) {
  std::vector<std::string> items;
  const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[16] = "";
    ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

TEST(ZoomEntry, OnlyDigitsWithAnOptionalPercentFrom35To100AreValid) {
  // The value and the form both count: "045" passes as 45, while "0100%" is refused for its four
  // digits although it would make 100. A percent sign is accepted once, and only at the end.
  const struct {
    const char* text;
    bool valid;
  } entries[] = {
      {"35", true},   {"35%", true},   {"100", true},    {"100%", true}, {"045", true},  {"34", false},
      {"101", false}, {"0", false},    {"1000", false},  {"", false},    {"%50", false}, {"5%0", false},
      {"50x", false}, {"50%%", false}, {"0100%", false}, {" 50", false},
  };
  for (const auto& entry : entries)
    EXPECT_EQ(IsValidZoom(entry.text), entry.valid) << '"' << entry.text << '"';
  // A null text is simply invalid.
  EXPECT_FALSE(IsValidZoom(nullptr));
}

class ScaleDialog : public testing::Test {
protected:
  FrameworkBoxesThroughSeam frameworkBoxes;
  MessageBoxScript boxes;
};

TEST_F(ScaleDialog, ShowsTheZoomOffersFiftyToAHundredAndTakesATypedValue) {
  // The value 89 is not among the offered ones, so the test also shows that the entry field starts
  // with the current zoom and not with the nearest list item. The dialog writes its result back
  // into this variable.
  int32_t zoom = 89;
  TScaleDialog dialog(nullptr, zoom);
  std::string caption, current, entry;
  std::vector<std::string> list;
  // The step is scheduled before Execute because Execute returns only when the dialog closes. What
  // it reads goes into locals, since the controls are gone by the time of the checks.
  RunSoon([&] {
    HWND h = dialog.HWindow;
    ASSERT_NE(h, nullptr);
    caption = WindowTextOf(h);
    current = WindowTextOf(::GetDlgItem(h, TScaleDialog::kCurrentZoom));
    entry = WindowTextOf(::GetDlgItem(h, TScaleDialog::kNewZoom));
    list = ListOf(::GetDlgItem(h, TScaleDialog::kNewZoom));
    ::SetWindowTextA(::GetDlgItem(h, TScaleDialog::kNewZoom), "45%");
    Press(h, IDOK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(caption, "Set Zoom");
  EXPECT_EQ(current, "89");
  EXPECT_EQ(entry, "89");
  EXPECT_EQ(list, (std::vector<std::string>{"50", "60", "70", "80", "90", "100"}));
  // The percent sign typed with the number is dropped: "45%" gives 45.
  EXPECT_EQ(zoom, 45);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ScaleDialog, AnInvalidEntryIsRefusedWithItsMessageAndTheDialogStays) {
  int32_t zoom = 70;
  TScaleDialog dialog(nullptr, zoom);
  // Queued for the message that the refused OK brings up inside the step.
  boxes.Then(IDOK);
  bool openAfterOk = false;
  RunSoon([&] {
    HWND h = dialog.HWindow;
    ASSERT_NE(h, nullptr);
    ::SetWindowTextA(::GetDlgItem(h, TScaleDialog::kNewZoom), "101");
    ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // OK was sent and not posted, so its handling, message included, is over here, and the
    // window's existence tells whether the dialog refused to close.
    openAfterOk = ::IsWindow(h) != FALSE;
    Press(h, IDCANCEL);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_TRUE(openAfterOk);
  // Neither the refused 101 nor the cancel changed the caller's value.
  EXPECT_EQ(zoom, 70);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "     Invalid Entry  \n    Please try again");
  EXPECT_EQ(boxes.Last().caption, "Cadenzo");
  EXPECT_EQ(boxes.Last().style, static_cast<UINT>(MB_OK));
}

TEST_F(ScaleDialog, AChosenListItemReachesTheEditFieldAtOnce) {
  int32_t zoom = 100;
  TScaleDialog dialog(nullptr, zoom);
  std::string shown;
  RunSoon([&] {
    HWND h = dialog.HWindow;
    ASSERT_NE(h, nullptr);
    // Index 2 of 50, 60, 70 and so on is "70". Setting the selection by message raises no
    // CBN_SELCHANGE, so the step sends that itself.
    HWND combo = ::GetDlgItem(h, TScaleDialog::kNewZoom);
    ::SendMessageA(combo, CB_SETCURSEL, 2, 0);
    // The edit field still shows what was typed when the choice is announced.
    ::SetWindowTextA(combo, "45");
    ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(TScaleDialog::kNewZoom, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    // Read before OK, so that "70" can come only from the handling of the selection change.
    shown = WindowTextOf(combo);
    Press(h, IDOK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(shown, "70");
  EXPECT_EQ(zoom, 70);
}

// An installation key of the test's own, so that the product's stays as it is.
class AboutDialog : public testing::Test {
protected:
  // The process id keeps test runs at the same time apart. Only the name is made here; the key
  // itself exists once WriteVersion has created it.
  AboutDialog() : key("SOFTWARE\\Kestrane\\Velmora\\CadenzoAboutTest" + std::to_string(::GetCurrentProcessId())) {}
  // For a test that never wrote a version the deletion finds no key and fails without effect.
  ~AboutDialog() override { ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str()); }

  // The length passed includes the terminating null. ASSERT_EQ leaves only this function, so after
  // a failure the test goes on to its own comparison.
  void WriteVersion(const char* text) {
    HKEY handle = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
        ERROR_SUCCESS);
    ::RegSetValueExA(handle, "Cadenzo Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                     static_cast<DWORD>(lstrlenA(text) + 1));
    ::RegCloseKey(handle);
  }
  // The product line the box shows, closed with OK.
  std::string ProductLine(TWindow* owner = nullptr, RECT* placed = nullptr) {
    // The dialog gets a pointer into the fixture's string, which outlives it.
    TAboutDialog dialog(owner, key.c_str());
    std::string line;
    RunSoon([&] {
      HWND h = dialog.HWindow;
      ASSERT_NE(h, nullptr);
      line = WindowTextOf(::GetDlgItem(h, TAboutDialog::kProductLine));
      // The rectangle has to be taken while the box is open, ahead of the click that closes it.
      if (placed)
        ::GetWindowRect(h, placed);
      Press(h, IDOK);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    return line;
  }

  std::string key;
};

TEST_F(AboutDialog, WithoutTheInstallationKeyTheTemplatesLineStays) { EXPECT_EQ(ProductLine(), "Cadenzo for Velmora"); }

TEST_F(AboutDialog, TheRecordedBuildJoinsTheProductLine) {
  WriteVersion("4.2 build 1077");
  EXPECT_EQ(ProductLine(), "Cadenzo for Velmora 4.2 build 1077");
}

TEST_F(AboutDialog, AnOverlongBuildTextIsCutAtThirtyTwoCharacters) {
  // Of the 40 sevens written 32 are shown; the product name before them does not count towards the
  // limit.
  const std::string build(40, '7');
  WriteVersion(build.c_str());
  EXPECT_EQ(ProductLine(), "Cadenzo for Velmora " + std::string(32, '7'));
}

TEST_F(AboutDialog, TheBoxIsCentredOverItsOwner) {
  // A bare popup has no frame, so its window rectangle is exactly the one given: 600 by 400 at
  // (60, 40), with its centre at (360, 240).
  HWND ownerWindow = ::CreateWindowA("STATIC", "owner", WS_POPUP | WS_VISIBLE, 60, 40, 600, 400, nullptr, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(ownerWindow, nullptr);
  TWindow owner(ownerWindow);
  RECT placed{};
  ProductLine(&owner, &placed);
  ::DestroyWindow(ownerWindow);
  // One pixel of tolerance covers the halving of odd sizes.
  EXPECT_NEAR((placed.left + placed.right) / 2, 60 + 300, 1);
  EXPECT_NEAR((placed.top + placed.bottom) / 2, 40 + 200, 1);
}

// The dialog of this thread with the caption, or null.
HWND ThreadDialog(const char* caption) {
  // A window callback cannot capture, so the caption goes in and the handle comes out through this
  // structure, whose address is passed as the LPARAM.
  struct Search {
    const char* caption;
    HWND found;
  } search{caption, nullptr};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        // "#32770" is the system's class for dialogs; testing it keeps out other windows that bear
        // the same caption.
        if (ClassNameOf(window) == "#32770" && WindowTextOf(window) == s->caption) {
          s->found = window;
          // FALSE ends the enumeration at the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST(FrameAbout, TheAboutCommandOpensTheAboutBoxOverTheFrame) {
  TempFolder prefs;
  MessageBoxScript boxes;
  StartedEditor editor(prefs.File("MERANDOL.INI"));
  HWND shown = nullptr;
  HWND owner = nullptr;
  RunSoon([&] {
    // The frame creates this box itself, so the test has no dialog object to ask and looks for the
    // window by its caption.
    shown = ThreadDialog("About Cadenzo");
    ASSERT_NE(shown, nullptr);
    owner = ::GetWindow(shown, GW_OWNER);
    Press(shown, IDOK);
  });
  // The call returns only after the box is closed, which is why the step was scheduled first.
  editor.Frame().SendMessage(WM_COMMAND, CM_ABOUT, 0);
  // Checked again here because the assertion inside the step ends only the step, not the test.
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(owner, editor.Frame().HWindow);
  EXPECT_FALSE(::IsWindow(shown)) << "closed by OK";
}

} // namespace
