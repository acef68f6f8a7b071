/*
 * Helps dialogs that show records in a list view: it sets up the list's style, images and columns,
 * sorts the rows and supplies their text. The rows carry a record pointer as their item parameter,
 * and sorting, text requests and row lookup all depend on it. Sort field and direction travel to
 * the comparison packed into one number. It also reports validation messages.
 */
#include "JXItemListSupport.h"

#include "JXSoftDlg.h"

#include <JXArgList.h>
#include <JXAssert.h>
#include <JXFaultHandler.h>
#include <JXFieldValue.h>
#include <JXSoftRec.h>
#include <JXSoftObj.h>
#include <definition_tokens.h>

#include <commctrl.h>

#include <cstring>

void JXPrepareRecordList(JXSoftDlg* pSoftDlg, unsigned short listId, bool singleSelection) {
  HWND hList = pSoftDlg->GetCtrlHWND(listId);
  // The existing bits are read first and kept. LVS_SHOWSELALWAYS leaves the selection visible
  // while another control has the focus.
  LONG style = ::GetWindowLongA(hList, GWL_STYLE) | LVS_SHOWSELALWAYS;
  if (singleSelection)
    style |= LVS_SINGLESEL;
  else
    style &= ~LVS_SINGLESEL;
  ::SetWindowLongA(hList, GWL_STYLE, style);
  ::SetWindowLongA(hList, GWL_EXSTYLE, ::GetWindowLongA(hList, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY);
  const long l = ::GetWindowLongA(hList, GWL_STYLE);
  // The four constants combine to 3, so only the two lowest style bits are tested, and they must
  // equal 1.
  JX_ASSERT((l & (0x0001 | 0x0002 | 0x0003 | 0x0000)) == 0x0001);
  JX_ASSERT(pSoftDlg->WinCtrlHasStyle(listId, 0x0008));
}

// Each image is 16 pixels wide, so a bitmap 48 wide gives three. Pixels in the mask colour become
// transparent.
void JXLoadSmallImages(HWND hList, unsigned short bitmapId) {
  constexpr COLORREF kMaskColour = RGB(255, 0, 255);
  ListView_SetImageList(hList,
                        ImageList_LoadImageA(JXSoftObj::GetInstance(), MAKEINTRESOURCEA(bitmapId), 16, 0, kMaskColour,
                                             IMAGE_BITMAP, LR_DEFAULTCOLOR),
                        LVSIL_SMALL);
}

void JXReportValidation(int msgId) {
  JXFaultHandlerObj* pHandler = GetFaultHandler();
  JX_ASSERT(pHandler != 0);
  if (!pHandler)
    return;
  JXArgList msg(msgId);
  pHandler->Report(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, &msg, nullptr, 0, __FILE__, __LINE__);
}

void JXInsertRecordColumn(HWND hList, int column, unsigned short headerId, int width, int format) {
  CString header;
  header.LoadString(JXSoftObj::GetInstance(), headerId);
  LVCOLUMNA lvc{};
  lvc.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  lvc.fmt = format;
  lvc.cx = width;
  // The cast is needed because the structure is also used for reading columns; inserting only
  // reads the text, and the message returns before the header string is destroyed.
  lvc.pszText = const_cast<char*>(header.c_str());
  lvc.iSubItem = column;
  ::SendMessageA(hList, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&lvc));
}

namespace {

bool IsNumber(JXSoftRec* pRecord, FieldId fieldId) {
  const JXSOFTTYPE type = pRecord->GetNativeType(fieldId);
  return type == SDT_INT16 || type == SDT_INT32;
}

int32_t NumberOf(JXSoftRec* pRecord, FieldId fieldId) {
  JXFieldValue value(fieldId, pRecord);
  return pRecord->GetNativeType(fieldId) == SDT_INT16 ? value.GetInt16() : value.GetInt32();
}

} // namespace

// The low word of the key is the field id, and a high word of 1 means ascending. A missing record
// compares as equal.
int JXCompareRecords(JXSoftRec* pRecord1, JXSoftRec* pRecord2, LPARAM key) {
  if (!pRecord1 || !pRecord2)
    return 0;
  const FieldId fieldId = LOWORD(key);
  int order = 0;
  // The first record's type decides for both, so the two should have the same native type for this
  // field. Numbers put 9 before 10, where text order would put "10" first.
  if (IsNumber(pRecord1, fieldId)) {
    const int32_t a = NumberOf(pRecord1, fieldId);
    const int32_t b = NumberOf(pRecord2, fieldId);
    // Comparing instead of subtracting avoids overflow for numbers far apart.
    order = a < b ? -1 : (a > b ? 1 : 0);
  } else {
    const int c =
        lstrcmpA(JXFieldValue(fieldId, pRecord1).GetText().c_str(), JXFieldValue(fieldId, pRecord2).GetText().c_str());
    order = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // For 3 and 8 the order is -1, which descending turns into 1.
  return HIWORD(key) == 1 ? order : -order;
}

// The list view hands the item parameters of two rows and this key to the comparison, which must
// unpack the key as JXCompareRecords does.
void JXSortRecordList(HWND hList, FieldId fieldId, int ascending, PFNLVCOMPARE compare) {
  ::SendMessageA(hList, LVM_SORTITEMS, static_cast<WPARAM>(MAKELONG(fieldId, ascending ? 1 : 0)),
                 reinterpret_cast<LPARAM>(compare));
}

// The answer points into the caller's text, so that string must stay alive and unchanged until the
// list view has used it.
void JXAnswerDispText(void* pRequest, FieldId (*columnField)(const void* pContext, int column), const void* pContext,
                      CString& text) {
  auto* pInfo = static_cast<NMLVDISPINFOA*>(pRequest);
  if (!pInfo || !(pInfo->item.mask & LVIF_TEXT))
    return;
  JXSoftRec* pRecord = reinterpret_cast<JXSoftRec*>(pInfo->item.lParam);
  // When the request carries no record, the list that sent it is asked for the row's item
  // parameter.
  if (!pRecord) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = pInfo->item.iItem;
    if (::SendMessageA(pInfo->hdr.hwndFrom, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
      pRecord = reinterpret_cast<JXSoftRec*>(item.lParam);
  }
  if (!pRecord)
    return;
  const FieldId fieldId = columnField(pContext, pInfo->item.iSubItem);
  // Field id 0 marks a column without a field; the request then stays unanswered.
  if (!fieldId)
    return;
  text = JXFieldValue(fieldId, pRecord).GetText();
  pInfo->item.pszText = const_cast<char*>(text.c_str());
  pInfo->item.cchTextMax = text.GetLength();
}

// The search starts behind the given row, so -1 finds the first selected one; the result is -1
// when there are no more.
int JXNextSelected(HWND hList, int after) {
  return static_cast<int>(::SendMessageA(hList, LVM_GETNEXTITEM, static_cast<WPARAM>(after), LVNI_SELECTED));
}

JXSoftRec* JXRowRecord(HWND hList, int row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  // A row that the list does not have gives null.
  if (!::SendMessageA(hList, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
    return nullptr;
  return reinterpret_cast<JXSoftRec*>(item.lParam);
}
