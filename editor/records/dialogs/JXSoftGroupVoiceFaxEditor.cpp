/*
 * Edits the voice or fax items of an application record in a list with buttons for adding,
 * editing, deleting, copying and pasting. A style of the statement picks voice or fax, and with it
 * the fields, dialogs and clipboard calls. A button click reads the item array afresh from the
 * record, changes it, stores it through StoreItems, which commits or discards, and has FillList
 * rebuild the list. A selection notification posted afterwards brings the buttons up to date. List
 * items point to records in m_shown, so changes find their target in the fresh array by item ID.
 */
#include "JXSoftGroupVoiceFaxEditor.h"

#include "JXItemDialogs.h"
#include "JXItemListSupport.h"
#include "JXNotification.h"
#include "JXSoftDlg.h"

#include <JXArgList.h>
#include <JXAssert.h>
#include <JXDialogStatements.h>
#include <JXFaultHandler.h>
#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXRecordsNew.h>
#include <JXSoftRec.h>
#include <JXStatement.h>
#include <JXWinAppServices.h>
#include <definition_tokens.h>
#include <items_ids.h>
#include <records_ids.h>

#include <commctrl.h>

#include <memory>
#include <vector>

namespace {

constexpr unsigned short kStyleVoice = 0x001;
constexpr unsigned short kStyleFax = 0x002;
constexpr unsigned short kStyleImages = 0x004;
constexpr int kNameWidth = 100;
constexpr int kNarrowWidth = 50;
// Member positions of the buttons in the group. OnNotification searches from kAddButton to
// kPasteButton, so the numbers must stay consecutive.
constexpr int kAddButton = 1;
constexpr int kEditButton = 2;
constexpr int kDeleteButton = 3;
constexpr int kCopyButton = 4;
constexpr int kPasteButton = 5;
// Compared with the text of the in-use field, so it must match what that field delivers exactly.
const char kYes[] = "Yes";

FieldId ColumnField(const void* pContext, int column) {
  return static_cast<const JXSoftGroupVoiceFaxEditor*>(pContext)->GetSortField(column);
}

} // namespace

JXSoftGroupVoiceFaxEditor::JXSoftGroupVoiceFaxEditor(unsigned short groupId, JXSoftDlg* pSoftDlg,
                                                     JXStatement* pStatement)
    : JXSoftGroupCtrl(groupId, pSoftDlg, pStatement) {}

JXSoftGroupVoiceFaxEditor::~JXSoftGroupVoiceFaxEditor() { ForgetShownRecords(); }

void JXSoftGroupVoiceFaxEditor::ForgetShownRecords() { m_shown.reset(); }

// The styles are taken as alternatives: voice wins if set, and otherwise the fax style is
// expected.
bool JXSoftGroupVoiceFaxEditor::IsVoice() const {
  if (m_pStatement->HasStyle(SDS(kStyleVoice)))
    return true;
  JX_ASSERT(m_pStatement->HasStyle(SDS(kStyleFax)));
  return false;
}

FieldId JXSoftGroupVoiceFaxEditor::ItemsField() const { return IsVoice() ? FLD_APP_VOICE_ITEMS : FLD_APP_FAX_ITEMS; }

// The ID links a row of the list to its record in a newly read array, where pointers and positions
// may differ.
FieldId JXSoftGroupVoiceFaxEditor::IdField() const { return IsVoice() ? FLD_VOICE_ID : FLD_FAX_ID; }

// Columns are name, ID and in-use mark, in this order; OnSelectionChanged relies on the mark being
// column 2.
FieldId JXSoftGroupVoiceFaxEditor::GetSortField(int column) const {
  const bool voice = IsVoice();
  switch (column) {
  case 0:
    return voice ? FLD_VOICE_NAME : FLD_FAX_NAME;
  case 1:
    return voice ? FLD_VOICE_ID : FLD_FAX_ID;
  case 2:
    return voice ? FLD_VOICE_IN_USE : FLD_FAX_IN_USE;
  }
  JX_ASSERT(0);
  return 0;
}

HWND JXSoftGroupVoiceFaxEditor::GetListHWND() const { return m_pSoftDlg->GetCtrlHWND(GetListCtrlID()); }

HWND JXSoftGroupVoiceFaxEditor::GetButtonHWND(int member) const {
  return m_pSoftDlg->GetCtrlHWND(GetSubCtrlID(member));
}

int JXSoftGroupVoiceFaxEditor::GetSelectedCount() const {
  return static_cast<int>(::SendMessageA(GetListHWND(), LVM_GETSELECTEDCOUNT, 0, 0));
}

int CALLBACK JXSoftGroupVoiceFaxEditor::CompareItems(LPARAM record1, LPARAM record2, LPARAM key) {
  return JXCompareRecords(reinterpret_cast<JXSoftRec*>(record1), reinterpret_cast<JXSoftRec*>(record2), key);
}

// Runs once. The columns must exist before FillList sets their texts.
void JXSoftGroupVoiceFaxEditor::Create() {
  if (m_bCreated)
    return;
  m_bCreated = 1;
  JXPrepareRecordList(m_pSoftDlg, GetListCtrlID(), false);
  HWND hList = GetListHWND();
  if (m_pStatement->HasStyle(SDS(kStyleImages)))
    JXLoadSmallImages(hList, m_pStatement->GetOperandByKey(SDK_GROUP_IMAGES));
  for (int column = 0; column < 3; ++column)
    JXInsertRecordColumn(hList, column, GetSortField(column), column == 0 ? kNameWidth : kNarrowWidth, LVCFMT_LEFT);
  FillList();
  // Nothing is selected yet, so the buttons that work on a selection start disabled.
  for (int member : {kEditButton, kDeleteButton, kCopyButton})
    ::EnableWindow(GetButtonHWND(member), FALSE);
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  // Paste stays enabled if items of this kind were copied, they come from another application and
  // the block clipboard is empty. A missing application counts as nothing copied, which also keeps
  // the next condition from using a null pointer.
  const bool nothingCopied = !pApp || (IsVoice() ? pApp->IsVoiceItemClipboardEmpty() : pApp->IsFaxItemClipboardEmpty());
  if (nothingCopied || pApp->IsClipboardFromActiveApp() || !pApp->IsBlockClipboardEmpty())
    ::EnableWindow(GetButtonHWND(kPasteButton), FALSE);
}

// Rebuilds the list from the record. This drops the selection, so callers have the button states
// renewed afterwards.
void JXSoftGroupVoiceFaxEditor::FillList() {
  HWND hList = GetListHWND();
  // The items go before the array they point into is released.
  ListView_DeleteAllItems(hList);
  ForgetShownRecords();
  m_shown = std::make_unique<JXRecArray>(JXFieldValue(ItemsField(), m_pSoftDlg->GetRecord()).GetRecArray());
  JXRecArray& items = *m_shown;
  const bool voice = IsVoice();
  for (int r = 0; r < items.GetSize(); ++r) {
    JXSoftRec* pRow = items.GetAt(r);
    if (!pRow)
      continue;
    CString name = JXFieldValue(GetSortField(0), pRow).GetText();
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (voice ? LVIF_IMAGE : 0);
    item.iItem = r;
    item.pszText = const_cast<char*>(name.c_str());
    item.lParam = reinterpret_cast<LPARAM>(pRow);
    item.iImage = 0;
    // Null records are skipped, so the row can lie before r; the other columns have to use the
    // position the list returned.
    const int row = static_cast<int>(::SendMessageA(hList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    for (int column = 1; column < 3; ++column) {
      // The list copies the text it is given, so a local string is enough.
      CString text = JXFieldValue(GetSortField(column), pRow).GetText();
      LVITEMA sub{};
      sub.mask = LVIF_TEXT;
      sub.iItem = row;
      sub.iSubItem = column;
      sub.pszText = const_cast<char*>(text.c_str());
      ::SendMessageA(hList, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&sub));
    }
  }
  // Rows were inserted in record order; this restores the column and direction the user chose
  // last.
  Sort();
}

void JXSoftGroupVoiceFaxEditor::Sort() {
  JXSortRecordList(GetListHWND(), GetSortField(m_nSortColumn), m_bAscending, CompareItems);
}

int JXSoftGroupVoiceFaxEditor::FilterMessage(unsigned short id, int code, LPARAM lParam) {
  if (id == GetListCtrlID() && code == WM_NOTIFY && lParam) {
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    switch (static_cast<int>(pHeader->code)) {
    case static_cast<int>(LVN_GETDISPINFOA):
    case static_cast<int>(LVN_COLUMNCLICK):
      return 1;
    case static_cast<int>(LVN_ITEMCHANGED): {
      const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(lParam);
      // Old and new state are joined so that losing a selection counts as well as gaining one: the
      // buttons depend on the whole selection.
      if (pView->uChanged == LVIF_STATE && ((pView->uOldState | pView->uNewState) & LVIS_SELECTED))
        return 1;
      break;
    }
    }
  }
  return JXSoftGroupCtrl::FilterMessage(id, code, lParam);
}

// Derives the buttons from the current selection. The search for an item in use stops at the first
// hit, since one is enough to block deletion.
void JXSoftGroupVoiceFaxEditor::OnSelectionChanged() {
  HWND hList = GetListHWND();
  const int n = GetSelectedCount();
  bool inUse = false;
  for (int row = JXNextSelected(hList, -1); row != -1 && !inUse; row = JXNextSelected(hList, row))
    if (JXSoftRec* pRecord = JXRowRecord(hList, row))
      inUse = JXFieldValue(GetSortField(2), pRecord).GetText() == kYes;
  // With two rows selected, one of them in use, Edit and Delete are off and Copy is on; with no
  // row all three are off.
  const bool states[] = {n == 1, n >= 1 && !inUse, n >= 1};
  const int members[] = {kEditButton, kDeleteButton, kCopyButton};
  for (int i = 0; i < 3; ++i) {
    ::EnableWindow(GetButtonHWND(members[i]), states[i]);
    // Tells the dialog of the new state, so that reactions tied to a button follow it.
    m_pSoftDlg->PostNotification(
        JX_NEW(0, JXNotification, GetSubCtrlID(members[i]), states[i] ? NOTIF_ENABLED : NOTIF_DISABLED, nullptr));
  }
}

void JXSoftGroupVoiceFaxEditor::OnNotification(const JXNotification& notification) {
  const unsigned short id = notification.GetCtrlID();
  if (id == GetListCtrlID()) {
    switch (notification.GetCode()) {
    case NOTIF_SELCHANGED:
      OnSelectionChanged();
      return;
    case NOTIF_COLUMNCLICK: {
      const int column = static_cast<const NMLISTVIEW*>(notification.GetData())->iSubItem;
      // A new column starts ascending, a repeated click on the same one reverses the order.
      m_bAscending = (column == m_nSortColumn && m_bAscending == 1) ? 0 : 1;
      m_nSortColumn = column;
      Sort();
      return;
    }
    case NOTIF_GETDISPTEXT:
      JXAnswerDispText(notification.GetData(), ColumnField, this, m_text);
      return;
    }
    return;
  }
  if (notification.GetCode() != NOTIF_CLICKED)
    return;
  // 0 means that the click came from none of the five buttons.
  int member = 0;
  for (int i = kAddButton; i <= kPasteButton; ++i)
    if (GetSubCtrlID(i) == id)
      member = i;
  if (member == 0)
    return;
  // Read anew for the operation; Add, Edit and Delete change this array and not the one behind the
  // list.
  JXRecArray items(JXFieldValue(ItemsField(), m_pSoftDlg->GetRecord()).GetRecArray());
  switch (member) {
  case kAddButton:
    Add(items);
    break;
  case kEditButton:
    Edit(items);
    break;
  case kDeleteButton:
    Delete(items);
    break;
  case kCopyButton:
    Copy();
    break;
  // Returns instead of leaving the switch because Paste posts the selection change itself, and
  // just when it has pasted.
  case kPasteButton:
    Paste();
    return;
  }
  // Refilling the list has dropped the selection, so the buttons are worked out again.
  m_pSoftDlg->PostNotification(JX_NEW(0, JXNotification, GetListCtrlID(), NOTIF_SELCHANGED, nullptr));
}

// Writes the array to the dialog's record and then commits the active application record; a result
// other than 1 discards the pending changes. Callers refill the list afterwards so that it shows
// what the record really holds.
void JXSoftGroupVoiceFaxEditor::StoreItems(JXRecArray& items) {
  JXFieldValue(ItemsField(), m_pSoftDlg->GetRecord()).SetRecArray(items);
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  JXSoftRec* pAppRecord = pApp ? pApp->GetActiveUserAppRecord() : nullptr;
  JX_ASSERT(pAppRecord != 0);
  // The application's arrays refer to the records of this operation until they are stored or dropped.
  if (pAppRecord && pAppRecord->Commit() != 1)
    pAppRecord->DiscardChanges();
}

// The new record joins the array before its dialog opens, and a cancel takes it out again by its
// index. Nothing is stored until name and ID have passed the check.
void JXSoftGroupVoiceFaxEditor::Add(JXRecArray& items) {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  if (!pApp)
    return;
  const bool voice = IsVoice();
  // The array takes the new record.
  JXSoftRec* pItem = voice ? pApp->NewVoiceItem() : pApp->NewFaxItem();
  if (!pItem)
    return;
  const int index = items.Add(pItem);
  int nameFree = 0;
  int idFree = 0;
  // Repeats the dialog on the same record, so the user corrects the entries instead of typing them
  // again.
  for (;;) {
    if (pItem->EditWithDialog(voice ? SDLG_ADD_VOICE_ITEM : SDLG_ADD_FAX_ITEM,
                              voice ? HLP_ADD_VOICE_ITEM : HLP_ADD_FAX_ITEM) != IDOK) {
      items.RemoveAt(index);
      return;
    }
    if (voice ? pApp->CheckVoiceItemRecord(pItem, nameFree, idFree) : pApp->CheckFaxItemRecord(pItem, nameFree, idFree))
      break;
    // If both name and ID are taken, the name is reported first; the ID follows in a later round.
    JXReportValidation(!nameFree ? IDS_ITEM_NAME_IN_USE : (voice ? IDS_ITEM_VOICE_ID_IN_USE : IDS_ITEM_FAX_ID_IN_USE));
  }
  StoreItems(items);
  FillList();
  // The same check ended the loop by passing. The content editor opens if it now fails, after the
  // item has been stored.
  const int free =
      voice ? pApp->CheckVoiceItemRecord(pItem, nameFree, idFree) : pApp->CheckFaxItemRecord(pItem, nameFree, idFree);
  if (!free && JXEditNewItemContent(*pItem, voice))
    FillList();
}

// Works on the first selected row; the Edit button is enabled for a single selection. The list is
// refilled even after a cancel.
void JXSoftGroupVoiceFaxEditor::Edit(JXRecArray& items) {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  HWND hList = GetListHWND();
  JXSoftRec* pShown = JXRowRecord(hList, JXNextSelected(hList, -1));
  // The row's record belongs to m_shown, so its counterpart in items is looked up by ID; -1 means
  // there is none and nothing is edited.
  const int nRec = pShown ? FindRecordByValue(IdField(), JXFieldValue(IdField(), pShown), items) : -1;
  JXSoftRec* pItem = nRec != -1 ? items.GetAt(nRec) : nullptr;
  if (pApp && pItem) {
    const bool voice = IsVoice();
    if (JXEditItemWithNameCheck(*pItem, voice, voice ? SDLG_VOICE_ITEM : SDLG_FAX_ITEM,
                                voice ? HLP_VOICE_ITEM : HLP_FAX_ITEM))
      StoreItems(items);
  }
  FillList();
}

// Removes the selected items from the array and leaves the list alone until the end, so that row
// numbers stay valid during the loop. One store then covers the whole selection.
void JXSoftGroupVoiceFaxEditor::Delete(JXRecArray& items) {
  HWND hList = GetListHWND();
  const int count = ListView_GetItemCount(hList);
  int removed = 0;
  for (int row = JXNextSelected(hList, -1); row != -1 && removed < count; row = JXNextSelected(hList, row)) {
    JXSoftRec* pShown = JXRowRecord(hList, row);
    // Looked up again for each row, because a removal shifts the rest: after item 1 is gone, the
    // former item 2 is at 1.
    const int indexToDelete = pShown ? FindRecordByValue(IdField(), JXFieldValue(IdField(), pShown), items) : -1;
    JX_ASSERT(indexToDelete != -1);
    if (indexToDelete == -1)
      continue;
    items.RemoveAt(indexToDelete);
    ++removed;
  }
  StoreItems(items);
  FillList();
}

// Copies the selected records one by one, with 1 as the second argument for the first and 0 for
// the others: three rows give 1, 0, 0. Paste is then disabled, in line with Create, which keeps it
// off for a clipboard filled by the active application.
void JXSoftGroupVoiceFaxEditor::Copy() {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  if (!pApp)
    return;
  HWND hList = GetListHWND();
  bool first = true;
  for (int row = JXNextSelected(hList, -1); row != -1; row = JXNextSelected(hList, row)) {
    JXSoftRec* pRecord = JXRowRecord(hList, row);
    if (!pRecord)
      continue;
    if (IsVoice())
      pApp->CopyVoiceItemToClipboard(pRecord, first ? 1 : 0, 1);
    else
      pApp->CopyFaxItemToClipboard(pRecord, first ? 1 : 0, 1);
    // Cleared after a record was really copied, so a row without one does not use up the mark.
    first = false;
    ::EnableWindow(GetButtonHWND(kPasteButton), FALSE);
  }
}

void JXSoftGroupVoiceFaxEditor::Paste() {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  if (!pApp)
    return;
  std::vector<TClipInfo*> conflicts;
  const int32_t n = pApp->GetItemNameConflicts(conflicts);
  std::unique_ptr<JXItemPasteResolution> resolution(pApp->CreatePasteResolution(conflicts.data(), n));
  // Name conflicts must be resolved before anything is pasted; if that fails, record, list and
  // selection stay as they were. Without conflicts the resolution is not run and may be null.
  if (n > 0 && (!resolution || resolution->Resolve() != 1))
    return;
  if (IsVoice())
    pApp->PasteVoiceItems(resolution.get());
  else
    pApp->PasteFaxItems(resolution.get());
  // The application pastes the items itself, so StoreItems with its array is not used; the commit
  // or discard follows the same rule.
  JXSoftRec* pAppRecord = pApp->GetActiveUserAppRecord();
  if (pAppRecord && pAppRecord->Commit() != 1)
    pAppRecord->DiscardChanges();
  FillList();
  m_pSoftDlg->PostNotification(JX_NEW(0, JXNotification, GetListCtrlID(), NOTIF_SELCHANGED, nullptr));
}
