#include <ChooseFontObject.h>
#include <FontObject.h>
#include <FoundationDoubles.h>
#include <TestSeams.h>
#include <gtest/gtest.h>
#include <owl/window.h>

#include <dlgs.h>

#include <memory>
#include <string>

namespace {

// Answers the font dialog from a thread timer: the first answer to the dialog
// that is open, then Cancel to anything still open, so that a box the dialog
// raises cannot keep the test waiting.
struct DialogAnswer {
  static WPARAM first;
  static int ticks;
  static HWND seenOwner;
  // Chosen in the size list before the first answer, when set.
  static const char* typedSize;

  static BOOL CALLBACK Find(HWND hwnd, LPARAM found) {
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0) {
      *reinterpret_cast<HWND*>(found) = hwnd;
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &Find, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
      return;
    if (ticks == 0) {
      seenOwner = GetWindow(dialog, GW_OWNER);
      if (typedSize) {
        HWND sizes = GetDlgItem(dialog, cmb3);
        SendMessageA(sizes, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typedSize));
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb3, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes));
      }
    }
    PostMessageA(dialog, WM_COMMAND, ticks++ == 0 ? first : IDCANCEL, 0);
  }
};
WPARAM DialogAnswer::first = IDCANCEL;
int DialogAnswer::ticks = 0;
HWND DialogAnswer::seenOwner = nullptr;
const char* DialogAnswer::typedSize = nullptr;

// A TrueType face of the screen that the dialog lists; what is installed differs
// between machines.
int CALLBACK TakeFace(const LOGFONTA* logFont, const TEXTMETRICA*, DWORD type, LPARAM found) {
  auto* face = reinterpret_cast<std::string*>(found);
  if ((type & TRUETYPE_FONTTYPE) && logFont->lfCharSet == ANSI_CHARSET && logFont->lfFaceName[0] != '@' &&
      (face->empty() || lstrcmpA(logFont->lfFaceName, "DejaVu Sans") == 0))
    *face = logFont->lfFaceName;
  return 1;
}

std::string ListedFace() {
  std::string face;
  HDC screen = GetDC(nullptr);
  LOGFONTA all{};
  all.lfCharSet = ANSI_CHARSET;
  EnumFontFamiliesExA(screen, &all, &TakeFace, reinterpret_cast<LPARAM>(&face), 0);
  ReleaseDC(nullptr, screen);
  return face;
}

std::unique_ptr<FontObject> RunDialog(FontObject& font, HWND ownerWindow, WPARAM answer,
                                      const char* typedSize = nullptr) {
  owl::TWindow owner(ownerWindow);
  DialogAnswer::first = answer;
  DialogAnswer::typedSize = typedSize;
  DialogAnswer::ticks = 0;
  DialogAnswer::seenOwner = nullptr;
  UINT_PTR timer = SetTimer(nullptr, 0, 10, &DialogAnswer::Tick);
  std::unique_ptr<FontObject> chosen(ChooseFontObject(&font, &owner));
  KillTimer(nullptr, timer);
  return chosen;
}

} // namespace

TEST(ChooseFontObject, CancelAnswersNull) {
  TestTopWindow owner;
  FontObject font("powerblock_label", "arial", -16, 400, 0, nullptr);
  EXPECT_EQ(RunDialog(font, owner.Handle(), IDCANCEL), nullptr);
  EXPECT_EQ(DialogAnswer::ticks, 1);
  EXPECT_EQ(DialogAnswer::seenOwner, owner.Handle());
}

TEST(ChooseFontObject, OkAnswersANewFontOfTheSameNameWithTheChoice) {
  TestTopWindow owner;
  std::string face = ListedFace();
  if (face.empty())
    GTEST_SKIP() << "no TrueType face on this machine";
  FontObject font("powerblock_label", face.c_str(), -16, 700, 1, nullptr);
  // A size chosen in the dialog, so that a chooser answering the font it was
  // given cannot pass.
  std::unique_ptr<FontObject> chosen = RunDialog(font, owner.Handle(), IDOK, "20");
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(DialogAnswer::ticks, 1);
  EXPECT_STREQ(chosen->GetName(), "powerblock_label");
  EXPECT_EQ(chosen->GetFace(), face);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(chosen->GetRequestedHeight(), -MulDiv(20, dpi, 72));
  EXPECT_EQ(chosen->GetWeight(), font.GetWeight());
  EXPECT_TRUE(chosen->IsItalic());
  EXPECT_NE(chosen->GetFont(), font.GetFont());
}
