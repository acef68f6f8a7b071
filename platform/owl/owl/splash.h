#pragma once

// A splash window: a bitmap in a borderless window centred on the screen, with
// an optional line of text and an optional progress gauge. It closes itself
// (destroys its screen window; the object stays with its owner) when clicked
// or when its time-out has passed.

#include <owl/dib.h>
#include <owl/window.h>

#include <string>

namespace owl {

class TSplashWindow : public TWindow {
public:
  enum TStyle : unsigned {
    None = 0,
    ShrinkToFit = 0x1,  // the window is no larger than the bitmap
    MakeGauge = 0x2,    // a progress gauge along the bottom
    MakeStatic = 0x4,   // a line of text above the gauge
    CaptureMouse = 0x8, // a click anywhere closes it
  };
  static constexpr UINT_PTR TimerId = 1;
  static constexpr int GaugeHeight = 14;
  static constexpr int TextHeight = 18;
  static constexpr int Margin = 8;

  // The bitmap is copied; a time-out of 0 never closes the window by itself.
  TSplashWindow(const TDib& dib, int width, int height, unsigned style = None, unsigned timeOut = 0,
                const char* title = nullptr, TModule* module = nullptr);

  const char* GetClassName() override { return "OwlSplashWindow"; }
  void GetWindowClass(WNDCLASS& wndClass) override;
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  void SetText(const char* text);
  const char* GetText() const { return m_text.c_str(); }
  // Clamped to 0..100; the window is repainted at once.
  void SetPercentDone(int percent);
  int GetPercentDone() const { return m_percent; }
  unsigned GetStyle() const { return m_style; }
  unsigned GetTimeOut() const { return m_timeOut; }

  // The parts of the client area, for painting and for tests.
  TRect GaugeRect() const;
  TRect TextRect() const;

  void EvLButtonDown(unsigned modKeys, TPoint& point);
  void EvRButtonDown(unsigned modKeys, TPoint& point);
  void EvTimer(unsigned timerId);

private:
  void CloseSplash();
  TRect ClientArea() const;

  TDib m_dib;
  unsigned m_style;
  unsigned m_timeOut;
  std::string m_text;
  int m_percent = 0;
  TSize m_clientSize;

  DECLARE_RESPONSE_TABLE(TSplashWindow);
};

} // namespace owl
