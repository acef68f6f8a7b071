#pragma once

// The text layout shared by the printed reports: one layout record measured
// from the report's body font on the printer, a text printer that wraps a
// text into the page's text box and carries what does not fit to new pages,
// and the page frame with its border and page number.

#include <windows.h>

#include <cstdint>
#include <string>

struct ComboStruct;
struct PrintState;

struct ReportLayout {
  int32_t aveCharWidth = 0;
  int32_t lineHeight = 0;
  int32_t pageHeight = 0;
  int32_t pageWidth = 0;
  int32_t frameMarginX = 0;
  int32_t frameMarginY = 0;
  int32_t textLeft = 0;
  int32_t textTop = 0;
  int32_t pageNumber = 1;
  HFONT footerFont = nullptr;
  ComboStruct* languages = nullptr;
  ComboStruct* systemPrompts = nullptr;
  ComboStruct* resPermLists = nullptr;
  ComboStruct* voiceItems = nullptr;
  ComboStruct* faxItems = nullptr;
};

// The one layout of the report that is printing.
ReportLayout& GetReportLayout();

// Fills the layout from the body font on the DC; the page number starts at 1.
void SetUpReportLayout(HDC dc, HFONT bodyFont);

// Prints the text with its top-left corner at (x, y); with advance set, y
// becomes the bottom of what was printed. May end the page and start new
// ones; a page that cannot start drops the rest of the text.
void PrintReportText(HDC dc, PrintState& state, const std::string& text, int x, int& y, HFONT font, bool advance);
void PrintReportPageFrame(HDC dc);
// Spaces put into the words too wide for the text box at (x, y).
std::string BreakLongWords(HDC dc, const std::string& text, int x, int y);

// The report fonts, in the order of the table of heights.
struct ReportFonts {
  enum Kind { kTitle, kHeading, kSubheading, kBody, kComment, kCount };
  ReportFonts(int pageHeight, bool fixedHeights, bool withSubheading = true);
  ~ReportFonts();
  ReportFonts(const ReportFonts&) = delete;
  ReportFonts& operator=(const ReportFonts&) = delete;
  HFONT operator[](Kind kind) const { return fonts[kind]; }
  // The heights chosen for the page height (fixed or scaled).
  static void Heights(int pageHeight, bool fixedHeights, int& title, int& heading, int& base);

  HFONT fonts[kCount] = {};
};
