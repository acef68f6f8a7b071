/*
 * Reads the server's lists into record rows that dialogs and checks can use. The constructor fills
 * the standard prompts, restriction/permission lists, languages and volumes; applications come
 * later, through LoadApplications or PumpApplications, which share AddApplications. Each list
 * arrives as an array from the client library, is copied row by row and then given back to the
 * library. The record owns all its rows and deletes them in the destructor.
 */
#include "JXServerRec.h"

#include "JXUserApp.h"
#include "JXWinApp.h"

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <jx/JXClientApi.h>
#include <records_ids.h>
#include <session_ids.h>

namespace {

const char* const kStandardPrompts[] = {"<beep>",
                                        "<beep> Selection not recognized",
                                        "<beep> Please make another choice",
                                        "Please try again",
                                        "For help, press star",
                                        "For more information, press star",
                                        "Transferring to an attendant",
                                        "<beep> No operator is available",
                                        "Please contact your administrator",
                                        "<beep> That number is busy, try later",
                                        "<beep> Number cannot be reached",
                                        "<beep> Your call cannot be completed",
                                        "<beep> Invalid password",
                                        "<beep> Invalid password, try again",
                                        "<beep> Invalid password, transferring",
                                        "Maximum fax selections reached",
                                        "Goodbye"};

JXSoftRec* NewRow(RecordTypeId type) { return JXSoftRec::CreateRecord(type, 0); }

// Deletes the rows first and then empties the array, so no pointer to a deleted row stays behind.
// A missing array is accepted.
void DeleteRows(JXObArray* rows) {
  if (!rows)
    return;
  for (int i = 0; i < rows->GetSize(); ++i)
    delete rows->GetAt(i);
  if (rows->GetSize() > 0)
    rows->RemoveAt(0, rows->GetSize());
}

// The text of a fixed field of a list entry, however it ends.
CString FieldText(const char* field, size_t size) {
  // Stops at the first zero or at the field's size, so a name that fills its field without a
  // terminator is not read past its end.
  size_t length = 0;
  while (length < size && field[length])
    ++length;
  return CString(std::string(field, length).c_str());
}

void ReportList(int messageId) { ReportMessage(JXFAULT_SERVERREC, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, messageId); }

} // namespace

// The read flags are set only when the call succeeds and returns a list, which lets callers tell
// an empty list from an unread one.
JXServerRec::JXServerRec(int32_t listMode) : JXSoftRecDataLink(REC_SERVER_LISTS), m_listMode(listMode) {
  for (const char* prompt : kStandardPrompts) {
    JXSoftRec* row = NewRow(REC_SYSTEM_PROMPT);
    JXFieldValue(FLD_PROMPT_NAME, row).SetText(prompt);
    row->Commit();
    Prompts()->Add(row);
  }

  JXResPermEntry* lists = nullptr;
  if (JXResPermToDisplay(&lists) == JX_RC_OK && lists) {
    m_resPermListsRead = true;
    // The array carries no count; an entry with list id 0 ends it.
    for (const JXResPermEntry* e = lists; e->ListID != 0; ++e) {
      JXSoftRec* row = NewRow(REC_SERVER_RESPERM);
      JXFieldValue(FLD_RESPERM_LIST_ID, row).SetInt32(e->ListID);
      JXFieldValue(FLD_RESPERM_NAME, row).SetText(FieldText(e->Name, sizeof e->Name));
      row->Commit();
      ResPermLists()->Add(row);
    }
    // The rows hold their own copies by now, so the library's array can go back.
    JXFreeAllocatedMemory(lists);
  } else if (ForLists()) {
    ReportList(IDS_NO_RESPERM_LIST);
  }

  JXLanguageEntry* languages = nullptr;
  if (JXLanguagesToDisplay(&languages) == JX_RC_OK && languages) {
    m_languagesRead = true;
    // Here a customer number of 0 marks the end.
    for (const JXLanguageEntry* e = languages; e->CustomerNumber != 0; ++e) {
      JXSoftRec* row = NewRow(REC_LANGUAGE);
      // Two ids are kept: the prompt language id as the global one, and the language id as the
      // local one that FindLanguage searches.
      JXFieldValue(FLD_LANGUAGE_GLOBAL_ID, row).SetInt32(e->PromptLanguageID);
      JXFieldValue(FLD_LANGUAGE_LOCAL_ID, row).SetInt32(e->LanguageID);
      JXFieldValue(FLD_LANGUAGE_CUSTOMER, row).SetInt32(e->CustomerNumber);
      JXFieldValue(FLD_LANGUAGE_NAME, row).SetText(FieldText(e->Name, sizeof e->Name));
      JXFieldValue(FLD_LANGUAGE_MODIFICATION, row).SetInt32(e->ModificationNumber);
      row->Commit();
      Languages()->Add(row);
    }
    JXFreeAllocatedMemory(languages);
  } else if (ForLists()) {
    ReportList(IDS_NO_LANGUAGE_LIST);
  }

  JXVolumeEntry* volumes = nullptr;
  if (JXVolumeToDisplay(&volumes) == JX_RC_OK && volumes) {
    for (const JXVolumeEntry* e = volumes; e->VolumeNumber != 0; ++e) {
      JXSoftRec* row = NewRow(REC_VOLUME);
      JXFieldValue(FLD_VOLUME_ID, row).SetInt32(e->VolumeNumber);
      JXFieldValue(FLD_VOLUME_NAME, row).SetText(FieldText(e->VolumeText, sizeof e->VolumeText));
      row->Commit();
      Volumes()->Add(row);
    }
    JXFreeAllocatedMemory(volumes);
  } else if (!ForLists() && m_listMode < 2300) {
    ReportList(IDS_NO_VOLUME_LIST);
  }
  Commit();
}

// Made for the lists themselves (-1), or for the checks of the blocks' lists
// and languages (0): a missing list of those is what the person must hear
// of, not the volumes of an application list.
bool JXServerRec::ForLists() const { return m_listMode == -1 || m_listMode == 0; }

// Application rows are deleted as JXUserApp, the other rows through the general helper.
JXServerRec::~JXServerRec() {
  ClearApplications();
  DeleteRows(Prompts());
  DeleteRows(ResPermLists());
  DeleteRows(Languages());
  DeleteRows(Volumes());
}

// Gives the stored array itself, not a copy, so changes through it reach the record at once.
JXObArray* JXServerRec::Array(FieldId fieldId) { return static_cast<JXObArray*>(GetFieldAddress(fieldId)); }

void JXServerRec::ClearApplications() {
  JXObArray* rows = Applications();
  if (!rows)
    return;
  for (int i = 0; i < rows->GetSize(); ++i)
    delete static_cast<JXUserApp*>(rows->GetAt(i));
  if (rows->GetSize() > 0)
    rows->RemoveAt(0, rows->GetSize());
}

void JXServerRec::StoreField(FieldId fieldId) {
  // The lists are kept in their stored arrays; only edits of the application
  // list go through the record array.
  if (fieldId == FLD_SERVER_APPLICATIONS)
    JXSoftRecDataLink::StoreField(fieldId);
}

// Common end of both loading calls: reports a failed read, or turns the entries into rows, frees
// the entries and commits. Existing rows stay, so loading twice without ClearApplications lists
// applications twice.
void JXServerRec::AddApplications(int32_t startPosition, bool insert, JXResultCode result, JXAppListEntry* entries) {
  if (result != JX_RC_OK || !entries) {
    ReportList(IDS_NO_APPLICATION_LIST);
    return;
  }
  JXObArray* rows = Applications();
  // A negative start counts as 0.
  int at = startPosition < 0 ? 0 : startPosition;
  // Ends at the first entry whose customer number or application id is 0.
  for (const JXAppListEntry* e = entries; e->CustomerNumber != 0 && e->AppID != 0; ++e) {
    auto* row = new JXUserApp(*e);
    // With 5 rows and a start of 2, new rows take places 2, 3 and so on and push the old ones
    // back. With a start beyond the end they are appended, still in the server's order.
    if (insert && at <= rows->GetSize())
      rows->InsertAt(at++, row);
    else
      rows->Add(row);
  }
  JXFreeAllocatedMemory(entries);
  Commit();
}

// Passes the active document's id along with the list mode, or 0 when no document is open, and
// appends what comes back.
void JXServerRec::LoadApplications() {
  JXWinApp* session = JXWinApp::Instance();
  JXUserApp* active = session ? session->GetActiveDocument() : nullptr;
  JXAppListEntry* entries = nullptr;
  const JXResultCode result = JXFilesToDisplay(&entries, m_listMode, 1, active ? active->GetAppID() : 0);
  AddApplications(0, false, result, entries);
}

// Asks for the entries from a position on and inserts them at the same position, so row numbers
// follow the server's positions.
void JXServerRec::PumpApplications(int32_t startPosition) {
  JXAppListEntry* entries = nullptr;
  const JXResultCode result = JXFilesToPump(&entries, startPosition);
  AddApplications(startPosition, true, result, entries);
}

// Returns the row index, not the id, or -1 when no row has it. After a failed read that also gives
// -1, so HasResPermLists should be asked as well.
int JXServerRec::FindResPermList(int32_t listID) {
  JXObArray* rows = ResPermLists();
  for (int i = 0; rows && i < rows->GetSize(); ++i)
    if (JXFieldValue(FLD_RESPERM_LIST_ID, static_cast<JXSoftRec*>(rows->GetAt(i))).GetInt32() == listID)
      return i;
  return -1;
}

// Compares the local id; the first match wins and -1 means none, which HasLanguages helps to
// interpret.
int JXServerRec::FindLanguage(int32_t languageID) {
  JXObArray* rows = Languages();
  for (int i = 0; rows && i < rows->GetSize(); ++i)
    if (JXFieldValue(FLD_LANGUAGE_LOCAL_ID, static_cast<JXSoftRec*>(rows->GetAt(i))).GetInt32() == languageID)
      return i;
  return -1;
}
