/*
 * Creates a list view and drives it by sending it the control's own messages, so image lists and
 * items live in the control and this class stores nothing but the handle.
 */
#include "JXListCtrl.h"

#include "JXAssert.h"
#include "JXImageList.h"

BOOL JXListCtrl::Create(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                        int width, int height, HWND hwndParent, HMENU hMenu, LPVOID lpParam) {
  m_hWnd = CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, hwndParent, hMenu,
                           GetCreationInstance(), lpParam);
  return m_hWnd != nullptr;
}

HIMAGELIST JXListCtrl::SetImageList(JXImageList* pImageList, int which) {
  // A null list detaches the current one; the control answers with the list it had before.
  return reinterpret_cast<HIMAGELIST>(
      SendMessage(LVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr)));
}

int JXListCtrl::InsertItem(int iItem, const char* text, int iImage) {
  JX_ASSERT(::IsWindow(m_hWnd));
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = iItem;
  item.iSubItem = 0;
  // The field is not const, but an insert only reads the text; null becomes an empty label.
  item.pszText = const_cast<char*>(text ? text : "");
  item.iImage = iImage;
  return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}
