#pragma once

#include "JXWnd.h"

// A tab control ("SysTabControl32"); its notifications reach the parent.
class JXTabCtrl : public JXWnd {
public:
  BOOL Create(DWORD style, const RECT* rect, JXWnd* pParentWnd, HMENU hMenu);
  void AdjustRect(BOOL bLarger, RECT* rect);
  // The index of the new tab, or -1.
  int InsertItem(int index, TCITEMA* item);
};
