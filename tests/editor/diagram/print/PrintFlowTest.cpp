// Pages of a program printed on the rig's PDF queue and read back, and the
// labels and page size of the printed sheets.

#include "PrintTestKit.h"

#include <CanvasTestKit.h>
#include <PrintEdit.h>
#include <Printing.h>
#include <WindowLayout.h>

#include <FontObject.h>
#include <Fonts.h>
#include <JXTextUI.h>
#include <Page.h>

#include <gtest/gtest.h>

namespace {

class PrintFlowTest : public CanvasTest {
protected:
  void SetUp() override { ASSERT_FALSE(printer_rig::Folder().empty()) << "no printer rig"; }

  // The text of the one PDF the print made, with its page count; the text
  // extraction keeps neither runs of spaces nor the hyphen's code.
  std::string PrintedText(int& pages) {
    const std::string pdf = printer.NextPrinted();
    pages = pdf.empty() ? -1 : printer_rig::PageCount(pdf);
    return pdf.empty() ? "" : printer_rig::PlainText(pdf);
  }

  RigPrinter printer;
};

TEST_F(PrintFlowTest, APageThatFitsOneSheetPrintsOneLabelledSheet) {
  program->SetFileName("C:\\Programs\\Sales.ed");
  PowerBlock* begin = AddBlock(vok::kBlockBegin, "Begin", 40, 40);
  PowerBlock* voice = AddBlock(vok::kBlockExpressVoiceMessaging, "Greeting", 200, 40);
  Connect(*begin, "Start", *voice);
  PrintProgram(frame.Handle(), mainPage);

  int pages = 0;
  const std::string text = PrintedText(pages);
  EXPECT_EQ(pages, 1);
  EXPECT_NE(text.find("C:\\Programs\\Sales.ed (Main) Page A-1"), std::string::npos) << text;
  EXPECT_NE(text.find("Greeting"), std::string::npos) << text;
  EXPECT_NE(text.find("Begin"), std::string::npos) << text;
}

TEST_F(PrintFlowTest, SheetsWithoutObjectsAreSkippedButCounted) {
  // Far right of the first sheet of an A4 page at any of the queue's resolutions.
  AddBlock(vok::kBlockExpressVoiceMessaging, "FarRight", 1600, 40);
  PrintProgram(frame.Handle(), mainPage);

  int pages = 0;
  const std::string text = PrintedText(pages);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(text.find("Page A-1"), std::string::npos) << text;
  EXPECT_NE(text.find("(Main) Page A-2"), std::string::npos) << text;
  EXPECT_NE(text.find("FarRight"), std::string::npos) << text;
}

TEST_F(PrintFlowTest, AWideAndTallPagePrintsEveryOccupiedSheetInRowOrder) {
  AddBlock(vok::kBlockBegin, "TopLeft", 40, 40);
  AddBlock(vok::kBlockExpressVoiceMessaging, "BottomRight", 1600, 900);
  PrintProgram(frame.Handle(), mainPage);

  int pages = 0;
  const std::string text = PrintedText(pages);
  EXPECT_EQ(pages, 2);
  const std::size_t first = text.find("Page A-1");
  const std::size_t second = text.find("Page B-2");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, text.find('\f'));
  EXPECT_GT(second, text.find('\f'));
}

// The note's font is scaled from the screen's resolution to the printer's:
// on paper its text has the size it has on the screen.
TEST_F(PrintFlowTest, ANotePrintsInAFontOfPrinterSizeAndGetsItsScreenFontBack) {
  const FontObject* pattern = FindFont(GetProgramFonts(), "default_textnotes");
  ASSERT_NE(pattern, nullptr);
  auto* font = new FontObject("", pattern->GetFace(), -30, 400, 0, nullptr);
  auto* note = new JXTextUI(mainPage, 40, 400, 40, 200, font);
  mainPage->AddTextNote(*note);
  note->SetText("Wordnote");
  const HFONT screenFont = note->TextPart().GetFontHandle();
  PrintProgram(frame.Handle(), mainPage);
  EXPECT_EQ(note->TextPart().GetFontHandle(), screenFont);

  const std::string pdf = printer.NextPrinted();
  ASSERT_FALSE(pdf.empty());
  HDC screen = GetDC(nullptr);
  const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // 30 screen pixels in points; a printer-pixel font would be a fraction of it.
  const double points = 30.0 * 72.0 / screenDpi;
  bool found = false;
  for (const printer_rig::Word& word : printer_rig::Words(pdf)) {
    if (word.text != "Wordnote")
      continue;
    found = true;
    const double height = word.yMax - word.yMin;
    EXPECT_GT(height, 0.8 * points) << height;
    EXPECT_LT(height, 1.6 * points) << height;
  }
  EXPECT_TRUE(found) << printer_rig::Text(pdf);
}

TEST_F(PrintFlowTest, ACancelledPrinterChoicePrintsNothingAndSaysNothing) {
  RigPrinter cancelled(true);
  AddBlock(vok::kBlockBegin, "Begin", 40, 40);
  PrintProgram(frame.Handle(), mainPage);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PrintFlowTest, ThePrintedPageSizeComesInLayoutUnitsOfTheCanvasFont) {
  const ChildLayout* entry = FindChildLayout(kLayoutProgramCanvas);
  const FontObject* font = FindFont(GetProgramFonts(), entry->labelFont);
  ASSERT_NE(font, nullptr);
  int32_t width = 0, height = 0;
  GetPrintPageSize(frame.Handle(), font, true, width, height);
  // Eight units a character: an A4 sheet less its margins holds some ninety
  // characters of an 11-pixel font across and some seventy lines down.
  EXPECT_GT(width, 8 * 60);
  EXPECT_LT(width, 8 * 140);
  EXPECT_GT(height, 8 * 45);
  EXPECT_LT(height, 8 * 110);
  int32_t again = 0, againHeight = 0;
  GetPrintPageSize(frame.Handle(), font, false, again, againHeight);
  EXPECT_EQ(again, width);
  EXPECT_EQ(againHeight, height);
}

struct HeaderCase {
  int column;
  int row;
  const char* ending;
};

class SheetLabel : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(SheetLabel, NamesTheRowByLetterAndTheColumnByNumber) {
  const HeaderCase& c = GetParam();
  const std::string text = PrintEdit::HeaderText("C:\\Programs\\Sales.ed", "Main", c.column, c.row);
  EXPECT_EQ(text, std::string("C:\\Programs\\Sales.ed (Main)     Page ") + c.ending);
}

INSTANTIATE_TEST_SUITE_P(Rows, SheetLabel,
                         ::testing::Values(HeaderCase{1, 1, "A-1"}, HeaderCase{3, 2, "B-3"}, HeaderCase{1, 26, "Z-1"},
                                           HeaderCase{4, 27, "A-4"}));

TEST(SheetLabelLength, ALongPathIsCutAt255Characters) {
  const std::string path(300, 'p');
  EXPECT_EQ(PrintEdit::HeaderText(path.c_str(), "Main", 1, 1), std::string(255, 'p'));
}

} // namespace
