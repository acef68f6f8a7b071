// The printed reports on the rig's PDF queue, read back as text.

#include "PrintTestKit.h"

#include <CanvasTestKit.h>
#include <ReportText.h>
#include <Reports.h>

#include <gtest/gtest.h>

namespace {

class ReportTest : public CanvasTest {
protected:
  void SetUp() override { ASSERT_FALSE(printer_rig::Folder().empty()) << "no printer rig"; }

  // Waits for the next PDF. When none comes, the page count is -1 and the text is empty, so both
  // the exact page checks and the "at least one page" check fail.
  std::string PrintedText(int& pages) {
    const std::string pdf = printer.NextPrinted();
    pages = pdf.empty() ? -1 : printer_rig::PageCount(pdf);
    return pdf.empty() ? "" : printer_rig::Text(pdf);
  }
  static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  // Built with the fixture, so the files already in the queue's folder are noted before the test
  // body prints, and a test reads only what came after.
  RigPrinter printer;
};

TEST_F(ReportTest, TheSuperBlockReportListsEveryPageWithItsComment) {
  program->SetFileName("C:\\Programs\\Sales.ed");
  PrintSuperBlockReport(frame.Handle(), program.get());
  int pages = 0;
  const std::string text = PrintedText(pages);
  EXPECT_EQ(pages, 1);
  for (const char* part :
       {"Wevo SuperBlock Report", "\"Sales.ed\"", "Main", "No SuperBlock comments", "Return Vectors", "None", "Page 1"})
    EXPECT_TRUE(Holds(text, part)) << part << "\n" << text;
  // The program's path holds "Programs" as its folder; the report may show the file name alone.
  EXPECT_FALSE(Holds(text, "Programs")) << text;
}

TEST_F(ReportTest, TheItemScriptPrintsVoiceAndFaxItemsOnPagesOfTheirOwn) {
  ReportApplication application;
  application.name = "Sales";
  application.id = "1200";
  // Only a fax item is added: the first sheet must then say "No voice items" and the fax item must
  // start the second.
  application.faxItems.push_back({7, "PriceList", "", "Sent to you"});
  PrintApplicationItemScript(frame.Handle(), &application);
  int pages = 0;
  const std::string text = PrintedText(pages);
  EXPECT_EQ(pages, 2);
  // The extracted text has a form feed between pages. A text that is not found gives npos, the
  // largest value, so the two EXPECT_LT checks also fail when their text is missing.
  const std::size_t sheetEnd = text.find('\f');
  EXPECT_LT(text.find("Cadenzo Voice Items (Sales/1200)"), sheetEnd) << text;
  EXPECT_LT(text.find("No voice items"), sheetEnd) << text;
  EXPECT_GT(text.find("Cadenzo Fax Items (Sales/1200)"), sheetEnd) << text;
  for (const char* part : {"PriceList/7", "Fax Item Description:", "<no description>", "\"Sent to you\"", "Page 2"})
    EXPECT_TRUE(Holds(text, part)) << part << "\n" << text;
}

TEST_F(ReportTest, WithoutAnApplicationTheItemScriptAndBlockReportReturnQuietly) {
  PrintApplicationItemScript(frame.Handle(), nullptr);
  PrintApplicationBlockDetails(frame.Handle(), program.get(), nullptr);
  // The fixture's session has no open application.
  PrintItemScript(frame.Handle(), program.get());
  PrintBlockDetails(frame.Handle(), program.get());
  // Quietly means that no message box was raised by any of the four calls.
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ReportTest, TheBlockReportPrintsEachBlockWithItsModelSettings) {
  PowerBlock* begin = AddBlock(vok::kBlockBegin, "Begin", 40, 40);
  PowerBlock* voice = AddBlock(vok::kBlockExpressVoiceMessaging, "Greeting", 200, 40);
  voice->SetDescription("Says hello");
  // This connection is what the report later shows as "Start: Greeting" among the fields of Begin.
  Connect(*begin, "Start", *voice);
  ReportApplication application;
  application.name = "Sales";
  application.id = "1200";
  PrintApplicationBlockDetails(frame.Handle(), program.get(), &application);
  int pages = 0;
  const std::string text = PrintedText(pages);
  EXPECT_GE(pages, 1);
  for (const char* part : {"Cadenzo Block Report \"Sales (1200)\"", "Greeting", "Block Type", "Completed?", "No",
                           "Says hello", "Block Fields", "Start: Greeting", "Page 1"})
    EXPECT_TRUE(Holds(text, part)) << part << "\n" << text;
}

// A text whose only line feed begins it and that fills several pages is
// carried over page by page to its end.
TEST_F(ReportTest, ALongTextAfterALeadingLineBreakRunsOverPagesToItsEnd) {
  // The job and its first page must be open before anything is drawn, and the layout is set up
  // from the job's DC and the body font before its margins are read below.
  PrintState state(frame.Handle());
  ASSERT_TRUE(state.begin_job("Long text"));
  HDC dc = state.get_printer_dc(PrintState::kJobDC);
  ASSERT_TRUE(state.new_page());
  ReportFonts fonts(0, true);
  SetUpReportLayout(dc, fonts[ReportFonts::kBody]);
  // After this one line feed come 400 numbered words and "theend" with spaces between them, so the
  // page breaks have to come from wrapping the text and not from line ends in it.
  std::string text = "\r\n";
  for (int i = 0; i < 400; ++i)
    text += "word" + std::to_string(i) + " ";
  text += "theend";
  int y = GetReportLayout().textTop;
  PrintReportText(dc, state, text, GetReportLayout().textLeft, y, fonts[ReportFonts::kBody], true);
  PrintReportPageFrame(dc);
  // The job has to end before PrintedText waits for its file.
  state.end_job();
  int pages = 0;
  const std::string printed = PrintedText(pages);
  EXPECT_GT(pages, 1);
  EXPECT_TRUE(Holds(printed, "theend")) << printed;
  // The last numbered word is checked too, so a text that loses words just before its end does not
  // pass.
  EXPECT_TRUE(Holds(printed, "word399")) << printed;
}

struct HeightCase {
  int pageHeight;
  bool fixed;
  int title, heading, base;
};

// The two tall pages, 6068 and 6313, give the same heights. A page of 3150, about half as high,
// gives 61, 50 and 42, roughly half of them, while the same page with fixed set gets the full 121,
// 98 and 82.
class ReportFontHeights : public ::testing::TestWithParam<HeightCase> {};

TEST_P(ReportFontHeights, FollowThePageHeightUnlessFixed) {
  const HeightCase& c = GetParam();
  int title = 0, heading = 0, base = 0;
  ReportFonts::Heights(c.pageHeight, c.fixed, title, heading, base);
  EXPECT_EQ(title, c.title);
  EXPECT_EQ(heading, c.heading);
  EXPECT_EQ(base, c.base);
}

INSTANTIATE_TEST_SUITE_P(Heights, ReportFontHeights,
                         ::testing::Values(HeightCase{6068, false, 121, 98, 82}, HeightCase{6313, false, 121, 98, 82},
                                           HeightCase{3150, false, 61, 50, 42}, HeightCase{3150, true, 121, 98, 82}));

TEST(ReportModelNames, AreBoundedToTheModelsFortyEightCharacters) {
  std::string name;
  // 15 characters, the "$" and 30 more make 46, which fits in 48; the last case makes 20 + 1 + 30
  // = 51 and is refused. With 0 as the second argument the name stands alone, without the page's
  // name and "$".
  EXPECT_TRUE(ReportModelName(std::string(15, 'p').c_str(), 1, std::string(30, 'b').c_str(), name));
  EXPECT_EQ(name, std::string(15, 'p') + "$" + std::string(30, 'b'));
  EXPECT_TRUE(ReportModelName("Main", 0, "Begin", name));
  EXPECT_EQ(name, "Begin");
  EXPECT_FALSE(ReportModelName(std::string(20, 'p').c_str(), 1, std::string(30, 'b').c_str(), name));
}

} // namespace
