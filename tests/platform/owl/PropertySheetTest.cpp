// Property sheets with two pages: modeless and modal, pages set up when first
// shown, OK and Cancel ending the sheet, and the pages going with the sheet.
#include "OwlTestIds.h"
#include "OwlTestSupport.h"

#include <owl/owl.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// Setup and apply events of sheet and pages in order; the fixture clears it before each test.
std::vector<std::string> g_pages;

class TLoggingPage : public TPropertyPage {
public:
  TLoggingPage(TPropertySheet* sheet, int templateId, const char* name, bool* deleted = nullptr)
      : TPropertyPage(sheet, templateId), Name(name), Deleted(deleted) {}
  ~TLoggingPage() override {
    if (Deleted != nullptr)
      *Deleted = true;
  }
  // Logged after the base call, so an entry means that the page's setup has finished.
  void SetupWindow() override {
    TPropertyPage::SetupWindow();
    g_pages.push_back("setup " + Name);
  }
  TResult WindowProc(TMsgId msg, TParam1 p1, TParam2 p2) override {
    // PSN_APPLY is a negative number while the code field is unsigned, hence the cast.
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(p2)->code == static_cast<UINT>(PSN_APPLY))
      g_pages.push_back("apply " + Name);
    return TPropertyPage::WindowProc(msg, p1, p2);
  }
  std::string Name;
  bool* Deleted;
};

class TLoggingSheet : public TPropertySheet {
public:
  // PSH_NOAPPLYNOW leaves out the Apply button, so in these tests applying comes from OK alone.
  TLoggingSheet() : TPropertySheet(nullptr, nullptr, 0, false, PSH_NOAPPLYNOW) {}
  void SetupWindow() override {
    TPropertySheet::SetupWindow();
    g_pages.push_back("setup sheet");
  }
};

HWND TabControlOf(HWND sheet) { return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0)); }

struct Sheets : ::testing::Test {
  void SetUp() override { g_pages.clear(); }
};

TEST_F(Sheets, AModelessSheetWithTwoPagesOpensAndClosesWithOk) {
  TLoggingSheet sheet;
  // Constructing a page adds it to the sheet, as the count below shows. The sheet deletes its
  // pages, so they must come from new.
  auto* first = new TLoggingPage(&sheet, IDD_PAGE_ONE, "first");
  auto* second = new TLoggingPage(&sheet, IDD_PAGE_TWO, "second");
  sheet.SetCaption("Menu");
  EXPECT_EQ(sheet.GetPageCount(), 2u);

  ASSERT_TRUE(sheet.Create());
  ASSERT_TRUE(sheet.IsWindow());
  EXPECT_EQ(TabCtrl_GetItemCount(TabControlOf(sheet.HWindow)), 2);
  EXPECT_EQ(WindowTextOf(sheet.HWindow), "Menu");
  EXPECT_NE(first->HWindow, nullptr);
  // Both tabs exist by now, but only the shown page has a window.
  EXPECT_EQ(second->HWindow, nullptr);
  EXPECT_EQ(first->GetSheet(), &sheet);

  // The second page is made and set up when it is first shown.
  ::SendMessageA(sheet.HWindow, PSM_SETCURSEL, 1, 0);
  ASSERT_NE(second->HWindow, nullptr);
  EXPECT_NE(::GetDlgItem(second->HWindow, IDC_CHECK), nullptr);
  EXPECT_EQ(::GetAncestor(second->HWindow, GA_ROOT), sheet.HWindow);

  ::SendMessageA(sheet.HWindow, PSM_PRESSBUTTON, PSBTN_OK, 0);
  // The system does not destroy a modeless sheet on OK; that is the application's part. The null
  // handle shows that the framework has done it before the send returns.
  EXPECT_EQ(sheet.HWindow, nullptr);
  EXPECT_EQ(first->HWindow, nullptr);
  EXPECT_EQ(g_pages,
            (std::vector<std::string>{"setup sheet", "setup first", "setup second", "apply first", "apply second"}));
}

TEST_F(Sheets, AModelessSheetClosesWithCancelWithoutApplying) {
  TLoggingSheet sheet;
  new TLoggingPage(&sheet, IDD_PAGE_ONE, "first");
  new TLoggingPage(&sheet, IDD_PAGE_TWO, "second");
  ASSERT_TRUE(sheet.Create());
  ::SendMessageA(sheet.HWindow, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  EXPECT_EQ(sheet.HWindow, nullptr);
  // The second page was never shown, so it has no setup entry, and Cancel adds no apply entry.
  EXPECT_EQ(g_pages, (std::vector<std::string>{"setup sheet", "setup first"}));
}

TEST_F(Sheets, AModalSheetRunsUntilOkAndAnswersPropertySheetsResult) {
  TLoggingSheet sheet;
  sheet.SetCaption("Modal");
  new TLoggingPage(&sheet, IDD_PAGE_ONE, "first");
  new TLoggingPage(&sheet, IDD_PAGE_TWO, "second");
  std::string caption;
  // Execute blocks until the sheet ends, so the button press is arranged beforehand and runs in
  // the sheet's own loop. The captured locals stay valid because Execute returns only later.
  RunSoon([&] {
    // The caption is read here because the window is gone once Execute returns.
    caption = WindowTextOf(sheet.HWindow);
    ::SendMessageA(sheet.HWindow, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  EXPECT_GT(sheet.Execute(), 0);
  EXPECT_EQ(caption, "Modal");
  EXPECT_EQ(sheet.HWindow, nullptr);
  // OK applies only pages that have been made; the second was never shown, so it is neither set up
  // nor applied.
  EXPECT_EQ(g_pages, (std::vector<std::string>{"setup sheet", "setup first", "apply first"}));
}

TEST_F(Sheets, AModalSheetCancelledAnswersZeroAndAppliesNoPage) {
  TLoggingSheet sheet;
  new TLoggingPage(&sheet, IDD_PAGE_ONE, "first");
  new TLoggingPage(&sheet, IDD_PAGE_TWO, "second");
  RunSoon([&] {
    // Both pages made, and marked changed, before the cancel.
    ::SendMessageA(sheet.HWindow, PSM_SETCURSEL, 1, 0);
    ::SendMessageA(sheet.HWindow, PSM_CHANGED, ::SendMessageA(sheet.HWindow, PSM_GETCURRENTPAGEHWND, 0, 0), 0);
    ::SendMessageA(sheet.HWindow, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  EXPECT_EQ(sheet.Execute(), 0);
  EXPECT_THAT(g_pages, testing::Contains("setup first"));
  EXPECT_THAT(g_pages, testing::Contains("setup second"));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "apply first" gives 0, "setup first" gives npos.
  for (const std::string& event : g_pages)
    EXPECT_EQ(event.rfind("apply", 0), std::string::npos) << event;
}

TEST_F(Sheets, ASheetWithoutPagesDoesNotRun) {
  TLoggingSheet sheet;
  // Distinct from the 0 of a cancelled sheet, so a caller can tell failure from Cancel.
  EXPECT_EQ(sheet.Execute(), -1);
  EXPECT_FALSE(sheet.Create());
}

TEST_F(Sheets, ThePagesGoWithTheSheet) {
  bool deleted = false;
  {
    // The inner scope destroys the sheet while its window is still open. The flag lies outside,
    // since the page's destructor writes to it.
    TLoggingSheet sheet;
    new TLoggingPage(&sheet, IDD_PAGE_ONE, "first", &deleted);
    ASSERT_TRUE(sheet.Create());
  }
  EXPECT_TRUE(deleted);
}

TEST_F(Sheets, APageFlagAddedByTheCallerReachesThePage) {
  TLoggingSheet sheet;
  auto* page = new TLoggingPage(&sheet, IDD_PAGE_ONE, "first");
  // The flag is added to those already set, which keeps the framework's own, and before Create,
  // when the sheet is built from them.
  page->SetFlags(page->GetFlags() | PSP_HASHELP);
  // Both flags are needed: this one gives the sheet a Help button, the page's flag enables it
  // while that page is shown.
  sheet.SetFlags(sheet.GetFlags() | PSH_HASHELP);
  ASSERT_TRUE(sheet.Create());
  // With PSP_HASHELP on the shown page the sheet's Help button is enabled.
  HWND help = ::GetDlgItem(sheet.HWindow, IDHELP);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(::IsWindowEnabled(help));
}

} // namespace
