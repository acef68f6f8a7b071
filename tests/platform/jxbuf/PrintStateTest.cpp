// Print jobs on the private PDF queue that ctest starts around these tests.

#include <jxbuf/PrintState.h>

#include <PrinterRig.h>

#include <gtest/gtest.h>

namespace {

// Stands in for the printer dialog: the default printer, as if OK was pressed.
BOOL ChooseDefaultPrinter(PRINTDLGA* dialog) {
  // A setup request is accepted without touching the structure.
  if (dialog->Flags & PD_PRINTSETUP)
    return TRUE;
  // PrintDlg rejects PD_RETURNDEFAULT unless both handles are null, so those of an earlier choice
  // are freed and cleared first.
  if (dialog->hDevMode || dialog->hDevNames) {
    GlobalFree(dialog->hDevMode);
    GlobalFree(dialog->hDevNames);
    dialog->hDevMode = dialog->hDevNames = nullptr;
  }
  // With this flag PrintDlgA fills in the default printer and returns without showing a dialog.
  dialog->Flags |= PD_RETURNDEFAULT;
  return PrintDlgA(dialog);
}

BOOL CancelChoice(PRINTDLGA*) { return FALSE; }

// Swaps the dialog runner, which is shared by all PrintState objects, for one that needs no user,
// and puts the previous one back after each test.
class PrintStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(printer_rig::Folder().empty()) << "no printer rig";
    m_previous = PrintState::SetDialogRunner(ChooseDefaultPrinter);
    // The snapshot must precede the job: NextPrinted recognises the output as a file that is not
    // in this list.
    m_before = printer_rig::PrintedFiles();
  }
  void TearDown() override {
    PrintState::SetDialogRunner(m_previous);
    PrintState(nullptr).cleanup(0);
  }
  std::string NextPrinted() { return printer_rig::WaitForNewFile(m_before); }

  std::vector<std::string> m_before;
  PrintState::DialogRunner m_previous = nullptr;
};

void PrintLine(HDC dc, const char* text) { TextOutA(dc, 300, 300, text, static_cast<int>(lstrlenA(text))); }

TEST_F(PrintStateTest, AJobOfTwoPagesReachesTheQueue) {
  PrintState state(nullptr);
  HDC dc = state.make_printer_dc(0);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(state.status(), PrintState::kReady);
  EXPECT_EQ(state.get_printer_dc(PrintState::kJobDC), dc);
  ASSERT_TRUE(state.begin_job("Two pages"));
  ASSERT_TRUE(state.new_page());
  PrintLine(dc, "first sheet");
  state.end_page();
  ASSERT_TRUE(state.new_page());
  PrintLine(dc, "second sheet");
  // The second page is still open here. end_job has to finish it, as the page count of 2 and the
  // text "second sheet" confirm.
  state.end_job();
  EXPECT_FALSE(state.job_open());

  const std::string pdf = NextPrinted();
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(printer_rig::PageCount(pdf), 2);
  const std::string text = printer_rig::Text(pdf);
  EXPECT_NE(text.find("first sheet"), std::string::npos) << text;
  EXPECT_NE(text.find("second sheet"), std::string::npos) << text;
  // A form feed separates the pages in the extracted text, so this places "first sheet" on page
  // one.
  EXPECT_LT(text.find("first sheet"), text.find('\f')) << text;
}

TEST_F(PrintStateTest, ACancelledChoiceLeavesNoPrinter) {
  // Overrides the runner installed by SetUp; TearDown still restores the one from before the test.
  PrintState::SetDialogRunner(CancelChoice);
  PrintState state(nullptr);
  EXPECT_EQ(state.make_printer_dc(0), nullptr);
  EXPECT_EQ(state.status(), PrintState::kNoPrinter);
}

TEST_F(PrintStateTest, AJobWithoutAChoiceUsesTheCurrentPrinter) {
  PrintState state(nullptr);
  // No make_printer_dc call comes first, so begin_job must obtain the printer context itself.
  ASSERT_TRUE(state.begin_job("No choice"));
  HDC dc = state.get_printer_dc(PrintState::kJobDC);
  ASSERT_NE(dc, nullptr);
  ASSERT_TRUE(state.new_page());
  PrintLine(dc, "current printer");
  state.end_page();
  state.end_job();
  const std::string pdf = NextPrinted();
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(printer_rig::PageCount(pdf), 1);
}

TEST_F(PrintStateTest, MetricsContextsAreKeptUntilAskedAfresh) {
  PrintState state(nullptr);
  HDC first = state.get_printer_dc(PrintState::kMetricsDC);
  ASSERT_NE(first, nullptr);
  EXPECT_GT(GetDeviceCaps(first, HORZRES), 0);
  // A second, temporary object returns the same handle, even when asked for the job context:
  // contexts are shared between PrintState objects and outlive each of them.
  EXPECT_EQ(PrintState(nullptr).get_printer_dc(PrintState::kJobDC), first);
  HDC fresh = state.get_printer_dc(PrintState::kFreshMetricsDC);
  ASSERT_NE(fresh, nullptr);
  // The fresh context replaces the kept one, so later plain requests return it.
  EXPECT_EQ(state.get_printer_dc(PrintState::kMetricsDC), fresh);
}

TEST_F(PrintStateTest, PagesAreRefusedOutsideAJobAndAJobLeftOpenIsAborted) {
  {
    PrintState state(nullptr);
    EXPECT_FALSE(state.new_page());
    // Without a job these two calls must do nothing, and must not prevent the begin_job that
    // follows.
    state.end_page();
    state.end_job();
    ASSERT_TRUE(state.begin_job("Left open"));
    ASSERT_TRUE(state.new_page());
    PrintLine(state.get_printer_dc(PrintState::kJobDC), "never printed");
  }
  // The first object was destroyed with its job and page open. Its destructor must abort them, or
  // this job could not start cleanly.
  PrintState state(nullptr);
  ASSERT_TRUE(state.begin_job("After"));
  ASSERT_TRUE(state.new_page());
  PrintLine(state.get_printer_dc(PrintState::kJobDC), "after the aborted one");
  state.end_job();
  const std::string pdf = NextPrinted();
  ASSERT_FALSE(pdf.empty());
  EXPECT_NE(printer_rig::Text(pdf).find("after the aborted one"), std::string::npos);
}

} // namespace
