#pragma once

#include "JXWnd.h"

class JXImageList;

// A list view ("SysListView32"); its notifications reach the parent.
class JXListCtrl : public JXWnd {
public:
  BOOL Create(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
              int height, HWND hwndParent, HMENU hMenu, LPVOID lpParam);
  // which: LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE.
  HIMAGELIST SetImageList(JXImageList* pImageList, int which);
  // The index of the new item.
  int InsertItem(int iItem, const char* text, int iImage);
};
