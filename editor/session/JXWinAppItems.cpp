// The session controller's voice and fax item commands: the Define dialogs,
// the checks and server calls the item records make, recording and importing.

#include "JXItemFamily.h"
#include "JXMediaCalls.h"
#include "JXUserApp.h"
#include "JXWinApp.h"
#include "StatusConfirmation.h"

#include <JXItemOperations.h>
#include <UIApp.h>
#include <UIAppOptions.h>

#include <JXAssert.h>
#include <JXFieldValue.h>
#include <JXSoftRec.h>
#include <items_ids.h>
#include <records_ids.h>
#include <session_ids.h>
#include <vok/VokApi.h>

#include <commdlg.h>

#include <string>

namespace {

constexpr int kHelpDefineVoiceItems = 11030;
constexpr int kHelpDefineFaxItems = 11040;
constexpr int16_t kSpokenNameItem = 9999;
// Any Windows path: a media file deep in a folder tree is imported as well.
constexpr size_t kImportPathSize = MAX_PATH;

void Edit(int messageId) { ReportMessage(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, messageId); }
void Server(int messageId) { ReportMessage(JXFAULT_SERVER, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, messageId); }

// Builds the form of an item that the server calls take. The family supplies the field IDs, so one
// function serves voice and fax records.
JXItemRecord RecordOf(JXSoftRec* item, const JXItemFamily& family) {
  return JXMakeItemRecord(JXFieldValue(family.id, item).GetInt16(), family.mediaType,
                          JXFieldValue(family.name, item).GetText(), JXFieldValue(family.description, item).GetText());
}

// The system's open-file dialog on a filter of the string table ("text|pattern|").
bool ChooseFileWithDialog(HWND owner, const JXMediaFileKind& kind, std::string& path) {
  // The dialog wants pairs of null-terminated strings with one more null at the end.
  // "Sound|*.wav|" becomes "Sound", null, "*.wav", null, and the push_back adds the closing null.
  std::string filter = SessionString(kind.filterId).c_str();
  for (char& ch : filter)
    if (ch == '|')
      ch = '\0';
  filter.push_back('\0');
  // The dialog structure keeps bare pointers to these texts, so they have to be named variables
  // that live until the call returns.
  const CString title = SessionString(kind.titleId);
  const CString extension = SessionString(kind.extensionId);
  // The buffer must start empty, because the dialog takes its content as the file name to show
  // first.
  char file[kImportPathSize] = "";
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  // The call also returns zero when the user cancels, so false does not by itself mean an error.
  // Path is then left as it was.
  if (!::GetOpenFileNameA(&dialog))
    return false;
  path = file;
  return true;
}

// Returns the stored chooser by reference, so that SetMediaFileChooser can replace it. It starts
// as the system dialog.
JXMediaFileChooser& ChooserHook() {
  static JXMediaFileChooser chooser = ChooseFileWithDialog;
  return chooser;
}

const JXMediaFileKind kWavFile = {IDS_WAV_FILTER, IDS_WAV_IMPORT_TITLE, IDS_WAV_EXTENSION};
const JXMediaFileKind kTifFile = {IDS_TIF_FILTER, IDS_TIF_IMPORT_TITLE, IDS_TIF_EXTENSION};

// Picks the message for a failed import. A full server comes first, then an unsupported format,
// and the general text covers the rest.
int ImportFailureMessage(JXResultCode result, int unsupportedMsg, int otherMsg) {
  if (const int full = ServerFullMessage(result))
    return full;
  return result == JX_RC_FORMAT_UNSUPPORTED ? unsupportedMsg : otherMsg;
}

} // namespace

// Null brings back the system dialog, so ImportItem has a chooser to call even after a reset. The
// previous one is returned for restoring.
JXMediaFileChooser SetMediaFileChooser(JXMediaFileChooser chooser) {
  JXMediaFileChooser previous = ChooserHook();
  ChooserHook() = chooser ? chooser : JXMediaFileChooser(ChooseFileWithDialog);
  return previous;
}

// Services of the item records and the item pickers and editors. ---------------

JXSoftRec* JXWinApp::GetActiveUserAppRecord() { return GetActiveDocument(); }

// Returns null when no application is active, after the assertion, so callers must check the
// result.
JXSoftRec* JXWinApp::NewVoiceItem() {
  JXUserApp* active = GetActiveDocument();
  JX_ASSERT(active != 0);
  return active ? active->NewVoiceItemRecord() : nullptr;
}

JXSoftRec* JXWinApp::NewFaxItem() {
  JXUserApp* active = GetActiveDocument();
  JX_ASSERT(active != 0);
  return active ? active->NewFaxItemRecord() : nullptr;
}

// The ID is narrowed to 16 bits before the lookup, so it has to fit that range. Without an active
// application no ID is in use.
bool JXWinApp::IsVoiceItemIDInUse(int id) {
  JXUserApp* active = GetActiveDocument();
  return active && active->HasVoiceItem(static_cast<int16_t>(id));
}

bool JXWinApp::IsFaxItemIDInUse(int id) {
  JXUserApp* active = GetActiveDocument();
  return active && active->HasFaxItem(static_cast<int16_t>(id));
}

// Both answers are filled in, so the caller can say which of the two clashes. A taken name with a
// free ID gives nameFree 0, idFree 1 and the result 0. A null name is checked as an empty one.
int JXWinApp::CheckNewVoiceItem(const char* name, int id, int& nameFree, int& idFree) {
  nameFree = vokIsNameInUse(name ? name : "") == 0 ? 1 : 0;
  idFree = IsVoiceItemIDInUse(id) ? 0 : 1;
  return nameFree && idFree ? 1 : 0;
}

int JXWinApp::CheckNewFaxItem(const char* name, int id, int& nameFree, int& idFree) {
  nameFree = vokIsNameInUse(name ? name : "") == 0 ? 1 : 0;
  idFree = IsFaxItemIDInUse(id) ? 0 : 1;
  return nameFree && idFree ? 1 : 0;
}

// Shared by the four add and delete commands below: the family and the add flag select the server
// call and the message shown when no application is active. A server failure returns -1 without a
// message from here.
int JXWinApp::ChangeItemOnServer(JXSoftRec* item, const JXItemFamily& family, bool add) {
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(add ? family.noActiveAddMsg : family.noActiveDeleteMsg);
    return -1;
  }
  // The wait cursor is taken back before the result is looked at, so success and failure both
  // restore the arrow.
  SetWaitCursor();
  const JXItemRecord record = RecordOf(item, family);
  const CString name = record.Name, description = record.Description;
  const bool voice = &family == &VoiceItemFamily();
  JXResultCode result;
  if (add)
    result = voice ? active->AddVoiceItemOnServer(name, record.ItemID, description)
                   : active->AddFaxItemOnServer(name, record.ItemID, description);
  else
    result = voice ? active->DeleteVoiceItemOnServer(name, record.ItemID, description)
                   : active->DeleteFaxItemOnServer(name, record.ItemID, description);
  RestoreArrowCursor();
  UpdateCommandUI();
  return result == JX_RC_OK ? 0 : -1;
}

int JXWinApp::AddVoiceItem(JXSoftRec* item) { return ChangeItemOnServer(item, VoiceItemFamily(), true); }
int JXWinApp::DeleteVoiceItem(JXSoftRec* item) { return ChangeItemOnServer(item, VoiceItemFamily(), false); }
int JXWinApp::AddFaxItem(JXSoftRec* item) { return ChangeItemOnServer(item, FaxItemFamily(), true); }
int JXWinApp::DeleteFaxItem(JXSoftRec* item) { return ChangeItemOnServer(item, FaxItemFamily(), false); }

// The Define dialogs. ---------------------------------------------------------

int JXWinApp::DefineItems(unsigned short dialogId, int helpId, int noActiveMsg) {
  // Without an active application there is nothing to edit, so the caller's own message is shown
  // and -1 returned. The dialog's outcome is not reported: the result is 0 once it has been run.
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(noActiveMsg);
    return -1;
  }
  active->EditWithDialog(dialogId, helpId);
  UpdateCommandUI();
  return 0;
}

int JXWinApp::DefineVoiceItems() {
  return DefineItems(SDLG_DEFINE_VOICE_ITEMS, kHelpDefineVoiceItems, IDS_SELECT_TO_DEFINE_VOICE_ITEMS);
}

int JXWinApp::DefineFaxItems() {
  return DefineItems(SDLG_DEFINE_FAX_ITEMS, kHelpDefineFaxItems, IDS_SELECT_TO_DEFINE_FAX_ITEMS);
}

// Recording and importing. -------------------------------------------------------

int JXWinApp::RecordItem(const JXItemRecord& record, bool serverFullMessages) {
  // The result is -1 without an active application, 1 when recording failed and 0 on success. The
  // application is marked modified on success alone.
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(IDS_SELECT_TO_RECORD_VOICE_ITEM);
    return -1;
  }
  SetWaitCursor();
  const JXResultCode result = MediaCalls().record(1, active->GetAppID(), &record);
  RestoreArrowCursor();
  if (result != JX_RC_OK) {
    // Callers that pass false get the general recording message even when the server is full.
    const int full = serverFullMessages ? ServerFullMessage(result) : 0;
    Server(full ? full : IDS_RECORD_VOICE_FAILED);
    return 1;
  }
  active->SetModified();
  UpdateCommandUI();
  return 0;
}

// The fax flag says which kind of file is imported, not which kind of item receives it: a voice
// file can also go to a fax item. Returns -1 without an active application or a chosen file, 1
// when the server fails and 0 on success.
int JXWinApp::ImportItem(const JXItemRecord& record, bool fax, int noActiveMsg) {
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(noActiveMsg);
    return -1;
  }
  std::string path;
  // The chooser can be replaced, so the length is checked here too and not left to the dialog's
  // buffer. Cancelling ends the command without a message.
  if (!ChooserHook()(::GetActiveWindow(), fax ? kTifFile : kWavFile, path) || path.size() >= kImportPathSize)
    return -1;
  SetWaitCursor();
  const JXResultCode result = fax ? MediaCalls().importFax(1, active->GetAppID(), &record, path.c_str())
                                  : MediaCalls().importVoice(1, active->GetAppID(), &record, path.c_str());
  RestoreArrowCursor();
  if (result != JX_RC_OK) {
    Server(fax ? ImportFailureMessage(result, IDS_FAX_FORMAT_UNSUPPORTED, IDS_IMPORT_FAX_FAILED)
               : ImportFailureMessage(result, IDS_WAV_FORMAT_UNSUPPORTED, IDS_IMPORT_VOICE_FAILED));
    return 1;
  }
  active->SetModified();
  // A voice file whose record has the fax media type comes from ImportVoiceForFaxItem and gets the
  // confirmation text. A record from ImportVoiceItem has the voice type and gets the plain voice
  // text.
  const bool confirmation = !fax && record.MediaType == FaxItemFamily().mediaType;
  ConfirmInStatusLine(fax            ? IDS_STATUS_FAX_IMPORTED
                      : confirmation ? IDS_STATUS_CONFIRMATION_IMPORTED
                                     : IDS_STATUS_VOICE_IMPORTED,
                      record.Name);
  UpdateCommandUI();
  return 0;
}

int JXWinApp::RecordVoiceItem(JXSoftRec* item) { return RecordItem(RecordOf(item, VoiceItemFamily()), true); }

// The record keeps the fax media type although voice is recorded, so the server call receives the
// fax item's own ID and type.
int JXWinApp::RecordVoiceForFaxItem(JXSoftRec* item) { return RecordItem(RecordOf(item, FaxItemFamily()), false); }

int JXWinApp::ImportVoiceItem(JXSoftRec* item) {
  return ImportItem(RecordOf(item, VoiceItemFamily()), false, IDS_SELECT_TO_IMPORT_VOICE_ITEM);
}

int JXWinApp::ImportFaxItem(JXSoftRec* item) {
  return ImportItem(RecordOf(item, FaxItemFamily()), true, IDS_SELECT_TO_IMPORT_FAX_ITEM);
}

// Passing false with a fax record selects a WAV file and the voice import, and leads to the
// confirmation text in ImportItem.
int JXWinApp::ImportVoiceForFaxItem(JXSoftRec* item) {
  return ImportItem(RecordOf(item, FaxItemFamily()), false, IDS_SELECT_TO_IMPORT_VOICE_ITEM);
}

// The spoken name is handled as a voice item with the fixed ID 9999, named and described after the
// application. RecordItem and ImportItem can then treat it like any other item.
JXItemRecord JXWinApp::SpokenNameRecord(JXSoftRec* application) {
  return JXMakeItemRecord(kSpokenNameItem, VoiceItemFamily().mediaType,
                          JXFieldValue(FLD_APP_NAME, application).GetText(),
                          JXFieldValue(FLD_APP_DESCRIPTION, application).GetText());
}

bool JXWinApp::EnsureSpokenNameItem(int noActiveMsg) {
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(noActiveMsg);
    return false;
  }
  // The item is added just when no spoken name is recorded yet; otherwise the second call is not
  // made.
  return active->IsSpokenNameRecorded() || active->AddSpokenNameItem() == JX_RC_OK;
}

int JXWinApp::RecordSpokenName(JXSoftRec* application) {
  // Tested here as well as in EnsureSpokenNameItem, so that a missing application returns -1 and a
  // failure to add the item returns 1.
  if (!GetActiveDocument()) {
    Edit(IDS_SELECT_TO_RECORD_VOICE_ITEM);
    return -1;
  }
  // The item has to exist before the recording is made into it.
  if (!EnsureSpokenNameItem(IDS_SELECT_TO_RECORD_VOICE_ITEM))
    return 1;
  return RecordItem(SpokenNameRecord(application), false);
}

int JXWinApp::ImportSpokenName(JXSoftRec* application) {
  if (!GetActiveDocument()) {
    Edit(IDS_SELECT_TO_IMPORT_VOICE_ITEM);
    return -1;
  }
  // As with recording, the item is added before the file is chosen, so it remains when the user
  // then cancels the file dialog.
  if (!EnsureSpokenNameItem(IDS_SELECT_TO_IMPORT_VOICE_ITEM))
    return 1;
  return ImportItem(SpokenNameRecord(application), false, IDS_SELECT_TO_IMPORT_VOICE_ITEM);
}

int JXWinApp::RemoveFaxItemOnServer(JXSoftRec* item) {
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(IDS_SELECT_TO_DELETE_FAX_ITEMS);
    return -1;
  }
  UIApp* app = GetUIApp();
  // The question depends on the user's option, and any answer but Yes leaves the item alone and
  // returns 1. Without an application object no question is asked.
  if (app && (app->GetOptions() & OPT_CONFIRM_DELETES) &&
      ReportMessage(JXFAULT_EDIT, JXSEV_QUESTION, JXBTN_YESNO, JXANS_NO, IDS_CONFIRM_DELETE_ITEM) != JXANS_YES)
    return 1;
  SetWaitCursor();
  const JXResultCode result = active->ResetFaxConfirmationOnServer(item);
  RestoreArrowCursor();
  UpdateCommandUI();
  return result == JX_RC_OK ? 0 : -1;
}
