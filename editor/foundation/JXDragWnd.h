#pragma once

#include "JXWnd.h"

class JXPaletteManager;

// The class of the caption window, registered by the palette manager.
constexpr const char* kPaletteClassName = "Palette Class";

// The palette's frame: its caption, the grip at its right edge and the handle
// by which the user moves it. A press starts the manager's move, which the
// caption's mouse messages drive while it holds the mouse; a double click
// docks or floats it.
class JXDragWnd : public JXWnd {
public:
  explicit JXDragWnd(JXPaletteManager* pManager) : m_pManager(pManager) {}

  BOOL Create(const char* title, int x, int y, int width, int height, HWND hwndParent, BOOL bFloating);

  LRESULT OnClose() override;
  void OnSpare(LPARAM value) override { JXWnd::OnSpare(value); }
  LRESULT OnLButtonDown(WPARAM keys, WORD x, WORD y) override;
  LRESULT OnLButtonDblClk(WPARAM keys, WORD x, WORD y) override;
  LRESULT OnLButtonUp(WPARAM keys, WORD x, WORD y) override;
  LRESULT OnMouseMove(WPARAM keys, WORD x, WORD y) override;
  LRESULT OnNcHitTest(WORD x, WORD y) override;
  LRESULT OnPaint() override;
  LRESULT OnSize(WPARAM type, WORD cx, WORD cy) override;
  LRESULT OnCancelMode() override;
  LRESULT OnCaptureChanged(HWND hwndNew) override;

private:
  POINT ScreenPoint(WORD x, WORD y) const;

  JXPaletteManager* m_pManager;
};
