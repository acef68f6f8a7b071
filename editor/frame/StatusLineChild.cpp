/*
 * Draws one line of text with a size grip and decides by priority which text may replace the shown
 * one. A text of lower priority than the current one is dropped. A timed text starts a timer whose
 * expiry lowers the priority again but leaves the text standing until something else is set. Font
 * measures are looked up afresh for each layout and paint, so height and text position follow the
 * same font data.
 */
#include "StatusLineChild.h"

#include "FrameStrings.h"

#include <Brushes.h>
#include <FontObject.h>
#include <Fonts.h>
#include <frame_ids.h>

#include <cstring>

namespace {

constexpr COLORREF kTimedColour = RGB(255, 0, 0);

// The measures of the "status_line" font, or of the GUI font without the table.
struct LineMetrics {
  int charHeight;
  int internalLeading;
  int aveCharWidth;
};

LineMetrics StatusFontMetrics() {
  if (FontObject* font = FindFont(GetProgramFonts(), "status_line"))
    return {font->GetCharHeight(), font->GetInternalLeading(), font->GetAveCharWidth()};
  // These values stand only if no device context or text metrics can be had.
  LineMetrics metrics{13, 3, 6};
  HDC dc = GetDC(nullptr);
  if (dc) {
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    // The character height leaves out the internal leading: a tmHeight of 16 with a leading of 3
    // gives 13.
    if (GetTextMetricsA(dc, &tm))
      metrics = {static_cast<int>(tm.tmHeight - tm.tmInternalLeading), static_cast<int>(tm.tmInternalLeading),
                 static_cast<int>(tm.tmAveCharWidth)};
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
  }
  return metrics;
}

} // namespace

DEFINE_RESPONSE_TABLE1(StatusLineChild, TWindow)
EV_WM_TIMER, END_RESPONSE_TABLE;

StatusLineChild::StatusLineChild(TWindow* parent) : TWindow(parent) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
  m_text[0] = '\0';
  if (GetModule())
    GetModule()->LoadString(IDS_STATUS_INITIALIZING, m_text, sizeof m_text);
}

void StatusLineChild::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  if (BrushObject* brush = FindBrush(GetProgramBrushes(), "status_background"))
    wndClass.hbrBackground = brush->GetBrush();
}

void StatusLineChild::Show(bool show) { ShowFrameBar(*this, show, m_flags, kVisible); }

int StatusLineChild::BarHeight() const {
  LineMetrics metrics = StatusFontMetrics();
  // With the fallback measures this is 13 + 3 * 3 = 22 pixels.
  return metrics.charHeight + 3 * metrics.internalLeading;
}

// The rectangle is both input and output: with a bottom of 300 and a height of 22 the line is
// placed at 278, and 278 becomes the bottom left for the other children. A hidden line takes
// nothing.
void StatusLineChild::PlaceAtBottom(TRect& rect) {
  if (!IsShown())
    return;
  int height = BarHeight();
  SetWindowPos(nullptr, rect.left, rect.bottom - height, rect.Width(), height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  rect.bottom -= height;
}

void StatusLineChild::SetText(int priority, const char* text, bool updateNow) {
  if (priority >= m_priority) {
    if (!text)
      text = "";
    // Without a running timer nothing would lower the timed priority later, so the text falls back
    // to normal. Setting the same timer ID again restarts the four seconds.
    if (priority == kStatusPriorityTimed && (!HWindow || !SetTimer(kTimerId, kTimedMilliseconds)))
      priority = kStatusPriorityNormal;
    m_priority = priority;
    if (std::strncmp(m_text, text, kCompareLimit) != 0) {
      lstrcpynA(m_text, text, kTextSize);
      Invalidate(true);
    }
  }
  if (updateNow)
    UpdateWindow();
}

void StatusLineChild::AppendText(int priority, const char* text, bool updateNow) {
  if (priority < m_priority)
    return;
  if (priority > m_priority) {
    SetText(priority, text, false);
    return;
  }
  size_t length = std::strlen(m_text);
  if (text && length < static_cast<size_t>(kTextLimit)) {
    // The count includes the terminator: with 250 characters present, 6 bytes remain, so at most 5
    // characters are added.
    lstrcpynA(m_text + length, text, static_cast<int>(kTextSize - length));
    // Appending leaves the existing characters in place, so the background need not be erased.
    Invalidate(false);
  }
  if (updateNow)
    UpdateWindow();
}

void StatusLineChild::Clear() {
  // The priority drops first, since SetText would otherwise refuse a normal text over a higher
  // one.
  m_priority = kStatusPriorityNormal;
  SetText(kStatusPriorityNormal, "", false);
}

void StatusLineChild::EvTimer(unsigned timerId) {
  if (timerId != kTimerId)
    return;
  // One expiry is enough: it only lowers the priority.
  KillTimer(kTimerId);
  m_priority = kStatusPriorityNormal;
}

void StatusLineChild::Paint(TDC& dc, bool, TRect& rect) {
  LineMetrics metrics = StatusFontMetrics();
  HGDIOBJ oldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_priority == kStatusPriorityTimed ? kTimedColour : GetSysColor(COLOR_WINDOWTEXT));
  RECT clip = rect;
  ExtTextOutA(dc, metrics.aveCharWidth, kTextTop, ETO_CLIPPED, &clip, m_text, static_cast<UINT>(std::strlen(m_text)),
              nullptr);
  TRect client = GetClientRect();
  // The grip is a square as wide as the line is high: a client area of 400 by 22 puts it from 378
  // to 400.
  RECT grip{client.right - client.Height(), 0, client.right, client.bottom};
  DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  dc.SelectObject(oldFont);
}
