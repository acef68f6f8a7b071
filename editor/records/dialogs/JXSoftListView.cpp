/*
 * Shows the record array held by a field as rows of a report list view. The body of the data link
 * statement describes the columns: Create adds one column for each body statement, and Transfer
 * later reads the field named by the same statement for each row's cell. Transfer rebuilds all
 * rows each time and keeps their array in m_rows, because the rows point to its records. Nothing
 * is written back to the field.
 */
#include "JXSoftDlg.h"
#include "JXSoftPlainCtrl.h"

#include <JXAssert.h>
#include <JXDialogStatements.h>
#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXSoftRec.h>
#include <definition_tokens.h>
#include <records_ids.h>

#include <commctrl.h>

namespace {

// State images count from 1 and sit in bits 12 to 15 of the item state, so index 2 becomes 0x2000.
constexpr UINT kCheckedStateImage = INDEXTOSTATEIMAGEMASK(2);
constexpr int kColumnWidth = 150;
constexpr COLORREF kMaskColour = RGB(255, 0, 255);

// Cuts the bitmap into images 16 pixels wide and makes its magenta pixels transparent.
HIMAGELIST LoadImages(WORD bitmapId) {
  return ImageList_LoadImageA(JXSoftObj::GetInstance(), MAKEINTRESOURCEA(bitmapId), 16, 0, kMaskColour, IMAGE_BITMAP,
                              LR_DEFAULTCOLOR);
}

} // namespace

int JXSoftListView::FilterMessage(unsigned short, int, LPARAM) { return 0; }

// Runs to the end once. m_bPrepared is set last, so a call that finds no data link statement
// leaves it clear and a later call tries again.
void JXSoftListView::Create() {
  if (m_bPrepared)
    return;
  HWND hWnd = GetHWND();
  if (m_pStatement->HasStyle(SDS(SDS_CTRL_LIST_ICONS)))
    ListView_SetImageList(hWnd, LoadImages(m_pStatement->GetOperand(0)), LVSIL_SMALL);
  if (m_pStatement->HasStyle(SDS(SDS_CTRL_LIST_CHECKS)))
    ListView_SetImageList(hWnd, LoadImages(IDB_LIST_CHECKBOXES), LVSIL_STATE);
  JXDataLinkStatement* pS = GetDataLink();
  JX_ASSERT(pS != 0);
  if (!pS)
    return;
  const int n = pS->GetNbStatements(JXSLK_BODY);
  JX_ASSERT(n > 0);
  for (int i = 0; i < n; ++i) {
    JXStatement* pSubS = pS->GetStatement(JXSLK_BODY, i);
    JX_ASSERT(pSubS->GetType() == SD_PARAM);
    CString header;
    header.LoadString(JXSoftObj::GetInstance(), pSubS->GetWord(0));
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | (i > 0 ? LVCF_SUBITEM : 0);
    column.fmt = LVCFMT_LEFT;
    column.cx = kColumnWidth;
    column.pszText = const_cast<char*>(header.c_str());
    column.iSubItem = i;
    ::SendMessageA(hWnd, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    // Replaces the starting width of 150 with one that fits the header text.
    ListView_SetColumnWidth(hWnd, i, LVSCW_AUTOSIZE_USEHEADER);
  }
  m_bPrepared = 1;
}

// Called after the rows are in, since this mode measures the cell texts as well as the header. A
// list without a header counts as having no columns.
void JXSoftListView::FitColumns() {
  HWND hWnd = GetHWND();
  HWND hHeader = ListView_GetHeader(hWnd);
  const int columns = hHeader ? Header_GetItemCount(hHeader) : 0;
  for (int i = 0; i < columns; ++i)
    ListView_SetColumnWidth(hWnd, i, LVSCW_AUTOSIZE_USEHEADER);
}

void JXSoftListView::Transfer(int direction) {
  m_bLoaded = 1;
  if (direction != JXSoftIntrfc::FieldToCtrl)
    return;
  HWND hWnd = GetHWND();
  // The rows go before the array does, because their lParam values are plain pointers to its
  // records.
  ListView_DeleteAllItems(hWnd);
  m_rows.reset();
  JXDataLinkStatement* pS = GetDataLink();
  if (!pS)
    return;
  m_rows = std::make_unique<JXRecArray>(JXFieldValue(GetFieldID(), m_pSoftDlg->GetRecord()).GetRecArray());
  JXRecArray& rows = *m_rows;
  const int n = pS->GetNbStatements(JXSLK_BODY);
  for (int r = 0; r < rows.GetSize(); ++r) {
    JXSoftRec* pRow = rows.GetAt(r);
    for (int i = 0; i < n; ++i) {
      CString text = JXFieldValue(pS->GetStatement(JXSLK_BODY, i)->GetWord(0), pRow).GetText();
      LVITEMA item{};
      item.iItem = r;
      item.iSubItem = i;
      item.pszText = const_cast<char*>(text.c_str());
      // Column 0 creates the row and carries the record pointer. The other columns can only set
      // text in a row that exists, so it has to come first.
      if (i == 0) {
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.lParam = reinterpret_cast<LPARAM>(pRow);
        if (m_pStatement->HasStyle(SDS(SDS_CTRL_LIST_ICONS))) {
          item.mask |= LVIF_IMAGE;
          item.iImage = 0;
        }
        // Each row starts out checked; the record is not asked.
        if (m_pStatement->HasStyle(SDS(SDS_CTRL_LIST_CHECKS))) {
          item.mask |= LVIF_STATE;
          item.state = kCheckedStateImage;
          item.stateMask = LVIS_STATEIMAGEMASK;
        }
        ::SendMessageA(hWnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
      } else {
        item.mask = LVIF_TEXT;
        ::SendMessageA(hWnd, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
      }
    }
  }
  FitColumns();
}
