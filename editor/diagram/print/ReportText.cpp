/*
 * Prints wrapped text on a printer DC and carries what does not fit onto new pages.
 * PrintReportText draws a text that fits; otherwise it passes a head and a tail to PrintSplit,
 * which shortens the head until it fits, ends the page and gives the tail back to PrintReportText.
 * Both read the file-wide layout record, so SetUpReportLayout has to run first. The caller's y
 * goes by reference through this recursion, because a page change sends it back to the top.
 */
#include "ReportText.h"

#include <print_ids.h>

#include <DisplayTexts.h>

#include <jxbuf/PrintState.h>

#include <cstdlib>

namespace {

ReportLayout g_layout;

// Measuring wraps with the same flags as drawing, so the height found is the height drawn.
constexpr UINT kMeasure = DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK;
constexpr UINT kDraw = DT_EXPANDTABS | DT_WORDBREAK;
// An empty text still takes one line.
constexpr char kOneLine[] = "dummy";
// Without a line feed, a text moves to a new page when fewer lines are left.
constexpr int kMinimumLinesLeft = 10;

constexpr int kFixedTitle = 121;
constexpr int kFixedHeading = 98;
constexpr int kFixedBase = 82;
constexpr int kBaseLines = 75;
// The ratios of the fixed heights, 98 / 82 and 121 / 98, so that scaled fonts keep the same
// proportions.
constexpr float kHeadingFactor = 1.195122f;
constexpr float kTitleFactor = 1.2346939f;
constexpr char kReportFace[] = "Helv";

int TextRight() { return g_layout.pageWidth - 4 * g_layout.lineHeight; }
int TextBottom() { return g_layout.pageHeight - 4 * g_layout.lineHeight; }

RECT Box(int x, int y) { return RECT{x, y, TextRight(), g_layout.pageHeight}; }

// The result is a page coordinate, not a height. The text's font must already be selected.
int MeasuredBottom(HDC dc, const std::string& text, int x, int y) {
  RECT r = Box(x, y);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, kMeasure);
  return r.bottom;
}

void Draw(HDC dc, const std::string& text, int x, int y) {
  RECT r = Box(x, y);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, kMeasure);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, kDraw);
}

// Ends the full page and starts the next; false when it did not start.
bool NextPage(HDC dc, PrintState& state, int& y) {
  // y is reset even when the new page then fails to start. The frame is drawn before end_page, as
  // it belongs to the page being left.
  y = g_layout.textTop;
  PrintReportPageFrame(dc);
  state.end_page();
  return state.new_page() != 0;
}

// A line break is a carriage return and line feed; the head leaves the pair out.
std::string BeforeLineFeed(const std::string& text, std::size_t d) { return text.substr(0, d >= 1 ? d - 1 : 0); }

HFONT MakeReportFont(int height, int weight, bool italic, bool underlined) {
  return CreateFontA(height, 0, 0, 0, weight, italic ? TRUE : FALSE, underlined ? TRUE : FALSE, FALSE, ANSI_CHARSET, 0,
                     0, 0, 0, kReportFace);
}

void PrintSplit(HDC dc, PrintState& state, std::string head, std::string tail, bool byLineFeed, int x, int& y,
                HFONT font, bool advance);

} // namespace

ReportLayout& GetReportLayout() { return g_layout; }

void SetUpReportLayout(HDC dc, HFONT bodyFont) {
  TEXTMETRICA metrics{};
  HGDIOBJ previous = SelectObject(dc, bodyFont);
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  g_layout.aveCharWidth = metrics.tmAveCharWidth;
  g_layout.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  g_layout.pageHeight = GetDeviceCaps(dc, VERTRES);
  g_layout.pageWidth = GetDeviceCaps(dc, HORZRES);
  g_layout.frameMarginX = g_layout.frameMarginY = 2 * g_layout.lineHeight;
  g_layout.textLeft = g_layout.textTop = 4 * g_layout.lineHeight;
  g_layout.pageNumber = 1;
  // Only the handle is kept: the font must stay alive until the last page frame is drawn.
  g_layout.footerFont = bodyFont;
}

std::string BreakLongWords(HDC dc, const std::string& text, int x, int y) {
  RECT r = Box(x, y);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, kMeasure);
  // While wrapping, the measuring call widens the box only for a word too wide for a line, so a
  // right edge inside the limit means there is nothing to break.
  if (r.right <= TextRight())
    return text;
  std::string result;
  std::string word;
  for (char c : text) {
    word += c;
    if (c == ' ' || c == '\n') {
      word.clear();
    } else {
      RECT w = Box(x, y);
      DrawTextA(dc, word.c_str(), static_cast<int>(word.size()), &w, kMeasure);
      if (w.right > TextRight()) {
        result += ' ';
        word.clear();
      }
    }
    result += c;
  }
  return result;
}

// With advance false, y stays put only while the text fits; a page change still moves it to the
// top of the new page.
void PrintReportText(HDC dc, PrintState& state, const std::string& original, int x, int& y, HFONT font, bool advance) {
  if (!dc)
    return;
  HGDIOBJ previous = SelectObject(dc, font);
  if (original.empty()) {
    const int bottom = MeasuredBottom(dc, kOneLine, x, y);
    if (advance)
      y = bottom;
    SelectObject(dc, previous);
    return;
  }
  const std::string text = BreakLongWords(dc, original, x, y);
  const int bottom = MeasuredBottom(dc, text, x, y);
  if (bottom <= TextBottom()) {
    Draw(dc, text, x, y);
    if (advance)
      y = bottom;
    SelectObject(dc, previous);
    return;
  }
  const int L = g_layout.lineHeight;
  const std::size_t lineFeed = text.rfind('\n');
  // A line feed at the very start leaves no head: it is no place to cut.
  if (lineFeed != std::string::npos && lineFeed > 1) {
    // For "ab\r\ncd" the line feed is at 3: the head is "ab" and the tail "\ncd". The tail keeps
    // its line feed at index 0, where the test above does not cut again.
    PrintSplit(dc, state, BeforeLineFeed(text, lineFeed), text.substr(lineFeed), true, x, y, font, advance);
  } else if (y > g_layout.textTop && g_layout.pageHeight - y - 4 * L < kMinimumLinesLeft * L) {
    // The whole text moves; on a fresh page it is cut instead.
    if (NextPage(dc, state, y))
      PrintReportText(dc, state, original, x, y, font, advance);
  } else {
    const std::size_t space = text.rfind(' ');
    if (space != std::string::npos && space > 0)
      PrintSplit(dc, state, text.substr(0, space), text.substr(space + 1), false, x, y, font, advance);
    else
      // No break is left: the text is cut in two.
      PrintSplit(dc, state, text.substr(0, text.size() / 2), text.substr(text.size() / 2), false, x, y, font, advance);
  }
  SelectObject(dc, previous);
}

namespace {

void PrintSplit(HDC dc, PrintState& state, std::string head, std::string tail, bool byLineFeed, int x, int& y,
                HFONT font, bool advance) {
  // Each round moves a piece from the end of head to the front of tail, so the text keeps its
  // order and head gets shorter until it fits or has no separator left.
  for (;;) {
    if (MeasuredBottom(dc, head, x, y) <= TextBottom()) {
      Draw(dc, head, x, y);
      if (NextPage(dc, state, y))
        PrintReportText(dc, state, tail, x, y, font, advance);
      return;
    }
    const std::size_t e = head.rfind(byLineFeed ? '\n' : ' ');
    // Without a further separator, or one that would leave the head empty,
    // both parts print on their own; each is shorter than the whole.
    if (e == std::string::npos || e <= 1) {
      PrintReportText(dc, state, head, x, y, font, advance);
      PrintReportText(dc, state, tail, x, y, font, advance);
      return;
    }
    if (byLineFeed) {
      tail = head.substr(e) + tail;
      head = BeforeLineFeed(head, e);
    } else {
      // Puts back the space dropped at the previous cut: "one two" and "three" become "one" and
      // "two three".
      tail = head.substr(e + 1) + " " + tail;
      head = head.substr(0, e);
    }
  }
}

} // namespace

void PrintReportPageFrame(HDC dc) {
  const int L = g_layout.lineHeight;
  const int mode = SetBkMode(dc, TRANSPARENT);
  const RECT border{2 * L, 2 * L, g_layout.pageWidth - 2 * L, g_layout.pageHeight - 2 * L};
  FrameRect(dc, &border, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  char footer[64];
  wsprintfA(footer, LoadDiagramText(IDS_REPORT_PAGE_FOOTER).c_str(), g_layout.pageNumber);
  // Counts once per frame drawn, so a page must get its frame exactly once.
  ++g_layout.pageNumber;
  RECT footerRect{0, g_layout.pageHeight - 3 * L, g_layout.pageWidth, g_layout.pageHeight};
  HGDIOBJ previous = g_layout.footerFont ? SelectObject(dc, g_layout.footerFont) : nullptr;
  DrawTextA(dc, footer, -1, &footerRect, DT_CENTER);
  if (previous)
    SelectObject(dc, previous);
  SetBkMode(dc, mode);
}

void ReportFonts::Heights(int pageHeight, bool fixedHeights, int& title, int& heading, int& base) {
  title = kFixedTitle;
  heading = kFixedHeading;
  base = kFixedBase;
  if (fixedHeights)
    return;
  // Page heights from 6068 to 6313 give 74 to 76 here and keep the fixed heights.
  const int q = pageHeight / kFixedBase;
  if (std::abs(q - kBaseLines) <= 1)
    return;
  // A page height of 3300 gives a base of 44, a heading of 52 and a title of 64; the fractions are
  // cut off.
  const int16_t scaledBase = static_cast<int16_t>(pageHeight / kBaseLines);
  base = scaledBase;
  heading = static_cast<int>(scaledBase * kHeadingFactor);
  title = static_cast<int>(heading * kTitleFactor);
}

ReportFonts::ReportFonts(int pageHeight, bool fixedHeights, bool withSubheading) {
  int title = 0, heading = 0, base = 0;
  Heights(pageHeight, fixedHeights, title, heading, base);
  fonts[kTitle] = MakeReportFont(title, FW_BOLD, false, false);
  fonts[kHeading] = MakeReportFont(heading, FW_BOLD, false, true);
  // Without a subheading its handle stays null, so such a report must not ask for that kind.
  if (withSubheading)
    fonts[kSubheading] = MakeReportFont(base, FW_NORMAL, false, true);
  fonts[kBody] = MakeReportFont(base, FW_NORMAL, false, false);
  fonts[kComment] = MakeReportFont(base, 200, true, false);
}

ReportFonts::~ReportFonts() {
  for (HFONT font : fonts)
    if (font)
      DeleteObject(font);
}
