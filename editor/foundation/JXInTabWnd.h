#pragma once

#include "JXGDIRez.h"
#include "JXInnerWnd.h"

class JXListCtrl;
class JXTabCtrl;

// The palette's content: a tab per block group over a list view of the
// group's PowerBlock icons, filled by the palette panes through the palette
// messages, and the palette side of the drag of an icon onto a page.
class JXInTabWnd : public JXInnerWnd, public JXGDIRez {
public:
  static constexpr int kTabControlId = 999;
  static constexpr int kListViewId = 997;

  JXInTabWnd() = default;
  ~JXInTabWnd() override;

  BOOL DestroyWindow() override;
  LRESULT OnClose() override;
  LRESULT OnCreate(LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, WORD x, WORD y) override;
  LRESULT OnMouseMove(WPARAM keys, WORD x, WORD y) override;
  LRESULT OnSize(WPARAM type, WORD cx, WORD cy) override;
  LRESULT OnBeginDrag(NMHDR* pnmh) override;
  LRESULT OnSelChange() override;
  LRESULT OnAddPaletteItem(LPARAM lParam) override;
  LRESULT OnClearPaletteItems() override;
  LRESULT OnAddPaletteTab(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnSelectPaletteTab(WPARAM wParam) override;
  LRESULT OnResetPalette() override;
  LRESULT OnCancelMode() override;
  LRESULT OnCaptureChanged(HWND hwndNew) override;

  // The frame brackets a rebuild of the resized icon list with these two.
  void BeginUpdate();
  void EndUpdate();
  void SetDragging(BOOL b) { m_bDragging = b; }
  BOOL IsDragging() const { return m_bDragging; }
  int GetCurSel();

  JXTabCtrl* GetTabCtrl() const { return m_pTabCtrl; }
  JXListCtrl* GetListCtrl() const { return m_pListCtrl; }

private:
  // Ends a drag that lost the mouse, without a drop.
  void CancelDrag();

  JXTabCtrl* m_pTabCtrl = nullptr;
  JXListCtrl* m_pListCtrl = nullptr;
  HFONT m_hTabFont = nullptr;
  int m_nItems = 0;
  BOOL m_bDragging = FALSE;
  int m_nTabs = 0;
  BOOL m_bPlaceholderTab = FALSE;
};
