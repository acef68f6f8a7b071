/*
 * Keeps a combo box, an ID text and a button in step with one record field. The list holds special
 * entries first, counted by m_nSpecial, then the items sorted by name, so methods find an item by
 * subtracting m_nSpecial and repeating the same sort. Transfer selects the entry for the field and
 * posts a change; OnNotification answers that change, or one made by the user, by updating the
 * button and the ID text. Transfer back stores an item's ID from that ID text, so the text has to
 * be current first. A click on the button leads to NewItem or EditItem, which store their result
 * in the application at once.
 */
#include "JXSoftGroupVoiceFaxPicker.h"

#include "JXItemDialogs.h"
#include "JXItemListSupport.h"
#include "JXNotification.h"
#include "JXSoftDlg.h"

#include <CString.h>
#include <JXArgList.h>
#include <JXAssert.h>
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

#include <memory>

namespace {

// Each style is a separate bit, so they combine: a voice list with the none and new item entries
// has 0x001, 0x004 and 0x010, together 0x015.
constexpr unsigned short kStyleVoice = 0x001;
constexpr unsigned short kStyleFax = 0x002;
constexpr unsigned short kStyleNone = 0x004;
constexpr unsigned short kStyleDefaultPrompt = 0x008;
constexpr unsigned short kStyleNewItem = 0x010;
constexpr int16_t kNoItem = 0;
constexpr int16_t kDefaultPrompt = 5000;
constexpr int16_t kFirstItemId = 1;
constexpr int16_t kLastItemId = 3000;

CString Text(unsigned short id) {
  CString text;
  text.LoadString(JXSoftObj::GetInstance(), id);
  return text;
}

// Both bounds count as items. The markers 0 and 5000 lie outside the range, so a field value is
// either an item ID or a case for EntryOfValue.
bool IsItemId(int16_t v) { return v >= kFirstItemId && v <= kLastItemId; }

} // namespace

JXSoftGroupVoiceFaxPicker::JXSoftGroupVoiceFaxPicker(unsigned short groupId, JXSoftDlg* pSoftDlg,
                                                     JXStatement* pStatement)
    : JXSoftGroupCtrl(groupId, pSoftDlg, pStatement) {}

HWND JXSoftGroupVoiceFaxPicker::GetListHWND() const { return m_pSoftDlg->GetCtrlHWND(GetListCtrlID()); }
HWND JXSoftGroupVoiceFaxPicker::GetIDHWND() const { return m_pSoftDlg->GetCtrlHWND(GetIDCtrlID()); }
HWND JXSoftGroupVoiceFaxPicker::GetButtonHWND() const { return m_pSoftDlg->GetCtrlHWND(GetButtonCtrlID()); }

// The voice style wins when it is set. The fax style is only asserted, and anything without the
// voice style is treated as fax.
bool JXSoftGroupVoiceFaxPicker::IsVoice() const {
  if (m_pStatement->HasStyle(SDS(kStyleVoice)))
    return true;
  JX_ASSERT(m_pStatement->HasStyle(SDS(kStyleFax)));
  return false;
}

bool JXSoftGroupVoiceFaxPicker::GetItems(JXFieldValue& source) const {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  return pApp && pApp->GetDataSource(IsVoice() ? SD_SOURCE_VOICE_ITEMS : SD_SOURCE_FAX_ITEMS, source);
}

void JXSoftGroupVoiceFaxPicker::CheckListStyles() const {
  JX_ASSERT(m_pSoftDlg->WinCtrlHasStyle(GetListCtrlID(), 0x0003L) == 1);
  JX_ASSERT(m_pSoftDlg->WinCtrlHasStyle(GetListCtrlID(), 0x0100L) == 0);
}

int JXSoftGroupVoiceFaxPicker::Selection() const {
  return static_cast<int>(::SendMessageA(GetListHWND(), CB_GETCURSEL, 0, 0));
}

// The range test comes before the array access, so it also answers false for -1 (no selection) and
// for the positions of ordinary items.
bool JXSoftGroupVoiceFaxPicker::IsNewItemEntry(int s) const {
  return s >= 0 && s < m_nSpecial && m_specials[static_cast<size_t>(s)] == kEntryNewItem;
}

// Rebuilds the list from scratch. CB_RESETCONTENT also drops the selection, so a caller that needs
// it back has to transfer the field again, as Refresh does.
void JXSoftGroupVoiceFaxPicker::Fill() {
  HWND hList = GetListHWND();
  ::SendMessageA(hList, CB_RESETCONTENT, 0, 0);
  // The count and the kinds are cleared together, because m_nSpecial must equal the size of
  // m_specials for the position arithmetic elsewhere.
  m_nSpecial = 0;
  m_specials.clear();
  const bool voice = IsVoice();
  // Adds the text and its kind in one step, so that entry i of the list is described by
  // m_specials[i]. This relies on a combo box that appends strings and does not sort them itself.
  auto add = [&](Special kind, unsigned short textId) {
    ::SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(textId).c_str()));
    m_specials.push_back(kind);
    ++m_nSpecial;
  };
  if (m_pStatement->HasStyle(SDS(kStyleNone)))
    add(kEntryNone, IDS_PICKER_NONE);
  if (m_pStatement->HasStyle(SDS(kStyleDefaultPrompt))) {
    // Fax items have no system prompt.
    JX_ASSERT(voice);
    if (voice)
      add(kEntryDefaultPrompt, IDS_PICKER_DEFAULT_PROMPT);
  }
  if (m_pStatement->HasStyle(SDS(kStyleNewItem)))
    add(kEntryNewItem, voice ? IDS_PICKER_NEW_VOICE_ITEM : IDS_PICKER_NEW_FAX_ITEM);
  JXFieldValue source;
  // Without a data source the list still offers its special entries.
  if (!GetItems(source))
    return;
  // The sort field and direction must match those in ItemIdText, Transfer and EditItem. With two
  // special entries, list position 5 is the item at sorted position 3 in each of them.
  JXSortRecArray items(source.GetRecArray());
  const FieldId nameField = voice ? FLD_VOICE_NAME : FLD_FAX_NAME;
  items.Sort(nameField, 1);
  for (int i = 0; i < items.GetSortedSize(); ++i)
    ::SendMessageA(hList, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(JXFieldValue(nameField, items.GetAt(i)).GetText().c_str()));
}

// Fills the list on the first call only; later calls just check the styles. Refresh is the way to
// load changed items.
void JXSoftGroupVoiceFaxPicker::Create() {
  CheckListStyles();
  if (m_bCreated)
    return;
  Fill();
  m_bCreated = 1;
}

void JXSoftGroupVoiceFaxPicker::Refresh() {
  CheckListStyles();
  Fill();
  m_bCreated = 1;
  Transfer(JXSoftIntrfc::FieldToCtrl);
}

// Reads and sorts the items anew on each call, so the position must come from a list filled from
// the same items. A position outside the array gives an empty text.
CString JXSoftGroupVoiceFaxPicker::ItemIdText(int position) const {
  JXFieldValue source;
  if (!GetItems(source))
    return CString();
  const bool voice = IsVoice();
  JXSortRecArray items(source.GetRecArray());
  items.Sort(voice ? FLD_VOICE_NAME : FLD_FAX_NAME, 1);
  if (position < 0 || position >= items.GetSortedSize())
    return CString();
  return JXFieldValue(voice ? FLD_VOICE_ID : FLD_FAX_ID, items.GetAt(position)).GetText();
}

// Finds the special entry for a value that is not an item ID. With the entries none and new item,
// 0 gives entry 0, while 5000 gives -1 because no system prompt entry exists.
int JXSoftGroupVoiceFaxPicker::EntryOfValue(int16_t value) const {
  for (int i = 0; i < m_nSpecial; ++i) {
    const Special kind = m_specials[static_cast<size_t>(i)];
    if (value == kNoItem && kind == kEntryNone)
      return i;
    if (value == kDefaultPrompt && kind == kEntryDefaultPrompt)
      return i;
  }
  // Without "<none>", no item shows the first entry: the system prompt or the new item.
  if (value == kNoItem && m_nSpecial > 0)
    return 0;
  return -1;
}

void JXSoftGroupVoiceFaxPicker::Transfer(int direction) {
  JXFieldValue field(GetFieldID(), m_pSoftDlg->GetRecord());
  HWND hList = GetListHWND();
  const bool voice = IsVoice();
  if (direction == JXSoftIntrfc::FieldToCtrl) {
    const int16_t v = field.GetInt16();
    // CB_SETCURSEL with -1 clears the selection, so this start value stands for a field value that
    // has no entry.
    int entry = -1;
    CString idText;
    if (!IsItemId(v)) {
      entry = EntryOfValue(v);
    } else {
      JXFieldValue source;
      if (GetItems(source)) {
        JXSortRecArray items(source.GetRecArray());
        const FieldId idField = voice ? FLD_VOICE_ID : FLD_FAX_ID;
        items.Sort(voice ? FLD_VOICE_NAME : FLD_FAX_NAME, 1);
        // The search compares against a field value, so a temporary record is made just to carry
        // the wanted ID. The unique_ptr releases it when the block ends.
        JXSoftRec* pProbe = JXSoftRec::CreateRecord(voice ? REC_VOICE_ITEM : REC_FAX_ITEM, 0);
        std::unique_ptr<JXSoftRec> probe(pProbe);
        JXFieldValue(idField, pProbe).SetInt16(v);
        const int nRec = FindSortedRecordByValue(idField, JXFieldValue(idField, pProbe), items);
        // An ID without its item (a deleted item) shows no choice.
        if (nRec != -1) {
          // The sorted position is shifted past the special entries: with two of them, the item
          // found at 3 is selected as entry 5.
          entry = m_nSpecial + nRec;
          idText = JXFieldValue(idField, items.GetAt(nRec)).GetText();
        }
      }
    }
    ::SendMessageA(hList, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    ::SetWindowTextA(GetIDHWND(), idText.c_str());
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the change is announced here. OnNotification then
    // sets the button for the new selection.
    m_pSoftDlg->PostNotification(JX_NEW(0, JXNotification, GetListCtrlID(), NOTIF_CHANGED, nullptr));
    return;
  }
  const int s = Selection();
  // No choice, or the entry that only offers a new item: the field keeps what it holds.
  if (s < 0 || IsNewItemEntry(s))
    return;
  // The new item entry has already returned above, so only none and the system prompt get here;
  // they store 0 and 5000.
  if (s < m_nSpecial) {
    field.SetInt16(m_specials[static_cast<size_t>(s)] == kEntryDefaultPrompt ? kDefaultPrompt : kNoItem);
    return;
  }
  BOOL ok = FALSE;
  // An item's ID is taken from the ID control and not looked up through the list position.
  // FieldToCtrl and OnNotification are what put it there.
  const UINT id = ::GetDlgItemInt(m_pSoftDlg->GetHWND(), GetIDCtrlID(), &ok, FALSE);
  field.SetInt16(static_cast<int16_t>(id));
}

int JXSoftGroupVoiceFaxPicker::FilterMessage(unsigned short id, int code, LPARAM lParam) {
  if (id == GetListCtrlID() && code == CBN_SELCHANGE)
    return 1;
  return JXSoftGroupCtrl::FilterMessage(id, code, lParam);
}

void JXSoftGroupVoiceFaxPicker::SetButton(int s) {
  HWND hButton = GetButtonHWND();
  const bool newItem = IsNewItemEntry(s);
  // No selection is -1 and stays below m_nSpecial even when that is 0, so the button is disabled
  // then, as it is for none and the system prompt.
  const bool enabled = s >= m_nSpecial || newItem;
  ::SetWindowTextA(hButton, Text(newItem ? IDS_PICKER_NEW : IDS_PICKER_EDIT).c_str());
  ::EnableWindow(hButton, enabled && ::IsWindowEnabled(GetListHWND()));
}

void JXSoftGroupVoiceFaxPicker::OnNotification(const JXNotification& notification) {
  const unsigned short id = notification.GetCtrlID();
  if (id == GetListCtrlID() && notification.GetCode() == NOTIF_CHANGED) {
    const int s = Selection();
    SetButton(s);
    // The state is read back from the window because SetButton also disables the button when the
    // list itself is disabled.
    const bool enabled = ::IsWindowEnabled(GetButtonHWND()) != FALSE;
    m_pSoftDlg->PostNotification(
        JX_NEW(0, JXNotification, GetButtonCtrlID(), enabled ? NOTIF_ENABLED : NOTIF_DISABLED, nullptr));
    m_pSoftDlg->PostNotification(JX_NEW(0, JXNotification, GetButtonCtrlID(), NOTIF_CHANGED, nullptr));
    ::SetWindowTextA(GetIDHWND(), s >= m_nSpecial ? ItemIdText(s - m_nSpecial).c_str() : "");
    m_pSoftDlg->PostNotification(JX_NEW(0, JXNotification, GetIDCtrlID(), NOTIF_CHANGED, nullptr));
    return;
  }
  if (id != GetButtonCtrlID() || notification.GetCode() != NOTIF_CLICKED)
    return;
  const int s = Selection();
  if (s < 0)
    return;
  if (IsNewItemEntry(s))
    NewItem();
  else if (s >= m_nSpecial)
    EditItem(s - m_nSpecial);
  else
    return;
  // Also reached after a cancelled dialog, since NewItem sets the field to 0 in that case.
  m_pSoftDlg->RefreshControls();
}

void JXSoftGroupVoiceFaxPicker::NewItem() {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  JXFieldValue source;
  if (!pApp || !GetItems(source))
    return;
  const bool voice = IsVoice();
  JXSoftRec* pNew = voice ? pApp->NewVoiceItem() : pApp->NewFaxItem();
  if (!pNew)
    return;
  JXRecArray items(source.GetRecArray());
  // The array takes the new record.
  const int index = items.Add(pNew);
  JXSoftRec* const pItem = pNew;
  int nameFree = 0;
  int idFree = 0;
  // The same record is shown again until it passes the check or the user cancels, so a refused
  // name or ID can be corrected in place.
  for (;;) {
    if (pItem->EditWithDialog(voice ? SDLG_ADD_VOICE_ITEM : SDLG_ADD_FAX_ITEM,
                              voice ? HLP_ADD_VOICE_ITEM : HLP_ADD_FAX_ITEM) != IDOK) {
      // Cancelling takes the record out of the array before SetRecArray is reached, and the field
      // is left with no item.
      items.RemoveAt(index);
      JXFieldValue(GetFieldID(), m_pSoftDlg->GetRecord()).SetInt16(kNoItem);
      return;
    }
    const int ok =
        voice ? pApp->CheckVoiceItemRecord(pItem, nameFree, idFree) : pApp->CheckFaxItemRecord(pItem, nameFree, idFree);
    if (ok)
      break;
    // A taken name is reported first. If the ID is taken as well, that message comes in the next
    // round, once the name is free.
    if (!nameFree)
      JXReportValidation(voice ? IDS_ITEM_VOICE_NAME_IN_USE : IDS_ITEM_FAX_NAME_IN_USE);
    else
      JXReportValidation(voice ? IDS_ITEM_VOICE_ID_IN_USE : IDS_ITEM_FAX_ID_IN_USE);
  }
  source.SetRecArray(items);
  JXSoftRec* pAppRecord = pApp->GetActiveUserAppRecord();
  JX_ASSERT(pAppRecord != 0);
  // The application's arrays refer to the new record until they are stored or dropped.
  if (pAppRecord && pAppRecord->Commit() != 1)
    pAppRecord->DiscardChanges();
  // The check is used in reverse: once the record is stored, its own name and ID are in use and
  // the check fails. After discarded changes they are free again and the check passes, so this has
  // to run after the commit.
  const int stored =
      voice ? !pApp->CheckVoiceItemRecord(pItem, nameFree, idFree) : !pApp->CheckFaxItemRecord(pItem, nameFree, idFree);
  if (!stored)
    return;
  // The field gets the ID before the content is edited, so the new item stays chosen whatever
  // happens in that editor.
  JXFieldValue(GetFieldID(), m_pSoftDlg->GetRecord())
      .SetInt16(JXFieldValue(voice ? FLD_VOICE_ID : FLD_FAX_ID, pItem).GetInt16());
  JXEditNewItemContent(*pItem, voice);
}

// Takes a sorted position, with the special entries already subtracted by the caller.
void JXSoftGroupVoiceFaxPicker::EditItem(int position) {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  JXFieldValue source;
  if (!pApp || !GetItems(source))
    return;
  const bool voice = IsVoice();
  const FieldId nameField = voice ? FLD_VOICE_NAME : FLD_FAX_NAME;
  JXSortRecArray items(source.GetRecArray());
  items.Sort(nameField, 1);
  // Only the upper bound is tested; OnNotification calls this with s >= m_nSpecial, so the
  // position is not negative.
  JXSoftRec* pItem = position < items.GetSortedSize() ? items.GetAt(position) : nullptr;
  if (!pItem)
    return;
  if (!JXEditItemWithNameCheck(*pItem, voice, voice ? SDLG_VOICE_ITEM : SDLG_FAX_ITEM,
                               voice ? HLP_VOICE_ITEM : HLP_FAX_ITEM))
    return;
  source.SetRecArray(items);
  JXSoftRec* pAppRecord = pApp->GetActiveUserAppRecord();
  JX_ASSERT(pAppRecord != 0);
  // As in NewItem, a failed commit drops the changes so that none stay pending in the application
  // record.
  if (pAppRecord && pAppRecord->Commit() != 1)
    pAppRecord->DiscardChanges();
}

// Refuses to leave the new item entry selected, because it stands for no value and Transfer would
// silently keep the old one. A disabled list passes.
int JXSoftGroupVoiceFaxPicker::Validate(int silent) {
  HWND hList = GetListHWND();
  if (!::IsWindowEnabled(hList) || !IsNewItemEntry(Selection()))
    return 1;
  JXReportValidation(IsVoice() ? IDS_ITEM_VOICE_LEFT_NEW : IDS_ITEM_FAX_LEFT_NEW);
  return 0;
}

void JXSoftGroupVoiceFaxPicker::React(JXSoftDlg* pSoftDlg, JXStatement* pReaction) {
  // The base class goes first, so the button state set below is the one that remains.
  JXSoftGroupCtrl::React(pSoftDlg, pReaction);
  const unsigned short code = pReaction->GetWord(1);
  if (code != SD_REACT_ENABLE && code != SD_REACT_DISABLE)
    return;
  const int s = Selection();
  // Enabling the group does not enable the button while nothing is selected, as there would be
  // nothing to edit or create.
  if (code == SD_REACT_DISABLE || s < 0) {
    ::EnableWindow(GetButtonHWND(), FALSE);
    return;
  }
  ::EnableWindow(GetButtonHWND(), s >= m_nSpecial || IsNewItemEntry(s));
}
