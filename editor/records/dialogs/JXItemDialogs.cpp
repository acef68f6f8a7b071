/*
 * Runs the edit dialogs for voice and fax items and stores what was typed. The name check wraps
 * the dialog in a loop that ends on a usable name or on cancelling. The content dialog builds on
 * it and then copies the edited item over the stored one with the same id, committing the
 * application record.
 */
#include "JXItemDialogs.h"

#include "JXItemListSupport.h"

#include <CString.h>
#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXSoftObj.h>
#include <JXSoftRec.h>
#include <JXWinAppServices.h>
#include <items_ids.h>
#include <records_ids.h>

#include <windows.h>

namespace {

// The check also answers for an id, but that answer is not read here, so it does not matter which
// id is passed.
constexpr int kAnyId = 1000;

} // namespace

bool JXEditItemWithNameCheck(JXSoftRec& item, bool voice, unsigned short dialogId, int helpId) {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  if (!pApp)
    return false;
  const FieldId nameField = voice ? FLD_VOICE_NAME : FLD_FAX_NAME;
  // Read before the dialog runs, because the dialog changes the item itself.
  const CString oldName = JXFieldValue(nameField, &item).GetText();
  while (item.EditWithDialog(dialogId, helpId) == IDOK) {
    const CString name = JXFieldValue(nameField, &item).GetText();
    int nameFree = 0;
    int idFree = 0;
    if (voice)
      pApp->CheckNewVoiceItem(name.c_str(), kAnyId, nameFree, idFree);
    else
      pApp->CheckNewFaxItem(name.c_str(), kAnyId, nameFree, idFree);
    // An unchanged name may be reported as taken by the item itself, hence the comparison with the
    // old name. Otherwise the message is shown and the dialog opens again.
    if (nameFree || name == oldName)
      return true;
    JXReportValidation(voice ? IDS_ITEM_VOICE_NAME_IN_USE : IDS_ITEM_FAX_NAME_IN_USE);
  }
  return false;
}

bool JXEditNewItemContent(JXSoftRec& item, bool voice) {
  const FieldId idField = voice ? FLD_VOICE_ID : FLD_FAX_ID;
  // The id box is read-only: the stored item is found by the id it had.
  const int32_t id = JXFieldValue(idField, &item).GetInt16();
  if (!JXEditItemWithNameCheck(item, voice, voice ? SDLG_VOICE_ITEM_CONTENT : SDLG_FAX_ITEM_CONTENT,
                               voice ? HLP_VOICE_ITEM_CONTENT : HLP_FAX_ITEM_CONTENT))
    return false;
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  JXSoftRec* pAppRecord = pApp ? pApp->GetActiveUserAppRecord() : nullptr;
  if (!pAppRecord)
    return false;
  JXFieldValue list(voice ? FLD_APP_VOICE_ITEMS : FLD_APP_FAX_ITEMS, pAppRecord);
  JXRecArray stored(list.GetRecArray());
  // The search gives -1 when the list has no item with this id; nothing is stored then.
  const int n = FindRecordByInt32(idField, id, stored);
  JXSoftRec* pStored = n != -1 ? stored.GetAt(n) : nullptr;
  if (!pStored)
    return false;
  pStored->CopyFrom(item);
  // The changed array has to be set back into the field for the commit to include it.
  list.SetRecArray(stored);
  if (pAppRecord->Commit() != 1) {
    // Only 1 counts as success; after a failure the pending change is dropped so that a later
    // commit does not store it.
    pAppRecord->DiscardChanges();
    return false;
  }
  return true;
}
