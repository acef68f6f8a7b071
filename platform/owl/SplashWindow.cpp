/*
 * Shows a bitmap in a centred popup, with an optional text line and progress gauge. The style bits
 * decide which parts exist, and GaugeRect and TextRect place them upwards from the bottom edge for
 * both painting and invalidating. SetText and SetPercentDone repaint at once, without waiting for
 * the message loop. A click or the timer ends the window through CloseSplash.
 */
#include <owl/splash.h>

#include <owl/dc.h>

#include <algorithm>

namespace owl {

DEFINE_RESPONSE_TABLE1(TSplashWindow, TWindow)
EV_WM_LBUTTONDOWN, EV_WM_RBUTTONDOWN, EV_WM_TIMER, END_RESPONSE_TABLE;

TSplashWindow::TSplashWindow(const TDib& dib, int width, int height, unsigned style, unsigned timeOut,
                             const char* title, TModule* module)
    : TWindow(nullptr, title, module), m_dib(dib), m_style(style), m_timeOut(timeOut) {
  // The bitmap can only reduce the requested size: 400 by 300 with a bitmap of 320 by 400 gives
  // 320 by 300.
  if ((style & ShrinkToFit) && m_dib.IsOK()) {
    width = std::min(width, m_dib.Width());
    height = std::min(height, m_dib.Height());
  }
  m_clientSize = TSize(width, height);
  Attr.Style = WS_POPUP | WS_BORDER;
  Attr.ExStyle = WS_EX_TOOLWINDOW;
  // The border is outside the client area, which is what the bitmap fills.
  const int borderW = 2 * ::GetSystemMetrics(SM_CXBORDER);
  const int borderH = 2 * ::GetSystemMetrics(SM_CYBORDER);
  Attr.W = width + borderW;
  Attr.H = height + borderH;
  // With a width of 400 and a border of 1, Attr.W is 402; on a screen 1920 wide, X is (1920 - 402)
  // / 2 = 759.
  Attr.X = (::GetSystemMetrics(SM_CXSCREEN) - Attr.W) / 2;
  Attr.Y = (::GetSystemMetrics(SM_CYSCREEN) - Attr.H) / 2;
}

TRect TSplashWindow::ClientArea() const {
  // Before creation there is no window to ask, so the size planned in the constructor is used.
  return HWindow != nullptr ? GetClientRect() : TRect(TPoint(0, 0), m_clientSize);
}

void TSplashWindow::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  wndClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

void TSplashWindow::SetupWindow() {
  TWindow::SetupWindow();
  // A time-out of zero starts no timer.
  if (m_timeOut > 0)
    SetTimer(TimerId, m_timeOut);
  if (m_style & CaptureMouse)
    SetCapture();
}

TRect TSplashWindow::GaugeRect() const {
  const TRect client = ClientArea();
  if (!(m_style & MakeGauge))
    return TRect();
  return TRect(client.left + Margin, client.bottom - Margin - GaugeHeight, client.right - Margin,
               client.bottom - Margin);
}

TRect TSplashWindow::TextRect() const {
  const TRect client = ClientArea();
  if (!(m_style & MakeStatic))
    return TRect();
  // If Margin were 8 and GaugeHeight 16, a client bottom of 200 would put the gauge at 176 to 192
  // and end the text at 168.
  const int bottom = (m_style & MakeGauge) ? client.bottom - 2 * Margin - GaugeHeight : client.bottom - Margin;
  return TRect(client.left + Margin, bottom - TextHeight, client.right - Margin, bottom);
}

void TSplashWindow::Paint(TDC& dc, bool, TRect&) {
  const TRect client = ClientArea();
  m_dib.StretchTo(dc, client);

  if (m_style & MakeStatic && !m_text.empty()) {
    TRect textRect = TextRect();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ oldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.DrawText(m_text.c_str(), -1, textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(oldFont);
  }

  if (m_style & MakeGauge) {
    TRect gauge = GaugeRect();
    dc.FillRect(gauge, ::GetSysColorBrush(COLOR_BTNFACE));
    TRect done = gauge;
    // A gauge 200 wide at 25 percent gets 50 filled; MulDiv holds the product in 64 bits, so it
    // cannot overflow.
    done.right = gauge.left + MulDiv(gauge.Width(), m_percent, 100);
    if (done.right > done.left)
      dc.FillRect(done, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    dc.FrameRect(gauge, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  }
}

void TSplashWindow::SetText(const char* text) {
  m_text = text != nullptr ? text : "";
  if (m_style & MakeStatic) {
    InvalidateRect(TextRect());
    UpdateWindow();
  }
}

void TSplashWindow::SetPercentDone(int percent) {
  percent = std::max(0, std::min(100, percent));
  // Frequent calls with the same value cost no repaint.
  if (percent == m_percent)
    return;
  m_percent = percent;
  if (m_style & MakeGauge) {
    // No erase is needed, since Paint covers the whole gauge, and leaving it out avoids flicker.
    InvalidateRect(GaugeRect(), false);
    UpdateWindow();
  }
}

void TSplashWindow::CloseSplash() {
  if (HWindow == nullptr)
    return;
  // The timer and the capture are given up first, because both calls do nothing once the handle is
  // gone.
  KillTimer(TimerId);
  ReleaseCapture();
  Destroy();
}

void TSplashWindow::EvLButtonDown(unsigned, TPoint&) { CloseSplash(); }

void TSplashWindow::EvRButtonDown(unsigned, TPoint&) { CloseSplash(); }

void TSplashWindow::EvTimer(unsigned timerId) {
  if (timerId == TimerId)
    CloseSplash();
}

} // namespace owl
