#pragma once

#include <owl/owl.h>

// Priorities of the status-line text: hints and cleared text, the progress of
// a long operation, a timed message (red, kept for at least four seconds).
constexpr int kStatusPriorityNormal = 0;
constexpr int kStatusPriorityProgress = 2;
constexpr int kStatusPriorityTimed = 3;

// The status line at the bottom of the main frame.
class StatusLineChild : public TWindow {
public:
  static constexpr UINT_PTR kTimerId = 1;
  static constexpr UINT kTimedMilliseconds = 4000;
  static constexpr int kTextSize = 256;

  explicit StatusLineChild(TWindow* parent);

  const char* GetClassName() override { return "STATUSLINE"; }
  void GetWindowClass(WNDCLASS& wndClass) override;

  void Show(bool show);
  bool IsShown() const { return (m_flags & kVisible) != 0; }
  // Takes its height from the bottom of the rectangle, when shown.
  void PlaceAtBottom(TRect& rect);
  int BarHeight() const;

  void SetText(int priority, const char* text, bool updateNow);
  void AppendText(int priority, const char* text, bool updateNow);
  // An empty line at the lowest priority, whatever was shown.
  void Clear();
  const char* GetText() const { return m_text; }
  int GetPriority() const { return m_priority; }

  void Paint(TDC& dc, bool erase, TRect& rect) override;
  void EvTimer(unsigned timerId);

private:
  static constexpr unsigned kVisible = 0x1;
  static constexpr int kTextLimit = kTextSize - 1;
  static constexpr int kCompareLimit = 254;
  static constexpr int kTextTop = 3;

  unsigned m_flags = 0;
  int m_priority = kStatusPriorityNormal;
  char m_text[kTextSize];

  DECLARE_RESPONSE_TABLE(StatusLineChild);
};
