#pragma once

#include "ToolBarDescriptor.h"

#include <owl/owl.h>

class JXToolBar;

// The tool bar at the top of the main frame: one bit button per tool of its
// descriptor, with a JXToolBar that keeps the buttons' enabled look.
class IconBoxChild : public TWindow {
public:
  IconBoxChild(TWindow* parent, const ToolBarDescriptor* descriptor);
  ~IconBoxChild() override;

  const char* GetClassName() override { return "ICONBOX"; }
  void GetWindowClass(WNDCLASS& wndClass) override;
  void SetupWindow() override;

  void Show(bool show);
  bool IsShown() const { return (m_flags & kVisible) != 0; }
  // Takes the band's height from the top of the rectangle, when shown.
  void PlaceAtTop(TRect& rect);
  int BandHeight() const { return m_pDescriptor->bandHeight; }
  JXToolBar* GetToolBar() const { return m_pToolBar; }

  void Paint(TDC& dc, bool erase, TRect& rect) override;
  TResult EvCommand(unsigned id, HWND hWndCtl, unsigned notifyCode) override;
  void EvMouseMove(unsigned modKeys, TPoint& point);

private:
  static constexpr unsigned kVisible = 0x1;

  const ToolBarDescriptor* m_pDescriptor;
  unsigned m_flags = 0;
  HPEN m_hDividerPen = nullptr;
  JXToolBar* m_pToolBar;

  DECLARE_RESPONSE_TABLE(IconBoxChild);
};
