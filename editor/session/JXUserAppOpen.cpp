// Opening, creating and recovering an application.

#include "JXUserApp.h"
#include "JXWinApp.h"

#include <Program.h>
#include <ProgramFolders.h>
#include <UIMDIFrame.h>

#include <JXFieldValue.h>
#include <jx/JXClientApi.h>
#include <jx/JXNameCheck.h>
#include <records_ids.h>
#include <session_ids.h>
#include <vok/VokSymbolData.h>

#include <windows.h>

#include <cstring>

namespace {

struct OpenFailure {
  int messageId;
  unsigned long cause;
  int result;
};

// The message of a refused open or create, and what OpenFile answers.
OpenFailure DescribeOpenFailure(JXResultCode code, int kind) {
  switch (code) {
  case JX_RC_OPEN_LOCKED:
    return {IDS_OPEN_LOCKED, JXFAULT_VALIDATION, 1};
  case JX_RC_ALREADY_OPEN:
    return kind == JXUserApp::kOpen ? OpenFailure{IDS_ALREADY_OPEN, JXFAULT_VALIDATION, -1}
                                    : OpenFailure{IDS_NAME_AND_ID_IN_USE, JXFAULT_VALIDATION, 1};
  case JX_RC_OPEN_DECLINED:
    return {0, 0, 1};
  case JX_RC_SERVER_DISK_FULL:
    return {IDS_SERVER_DISK_FULL, JXFAULT_SERVER, 1};
  case JX_RC_DATABASE_FULL:
    return {IDS_DATABASE_FULL, JXFAULT_SERVER, 1};
  case JX_RC_MISA_FULL:
    return {IDS_MISA_FULL, JXFAULT_SERVER, 1};
  case JX_RC_APP_LIMIT:
    return {IDS_APP_LIMIT, JXFAULT_VALIDATION, 1};
  case JX_RC_NAME_ID_IN_USE:
    return {IDS_NAME_AND_ID_IN_USE, JXFAULT_VALIDATION, 1};
  case JX_RC_ID_IN_USE:
    return {IDS_ID_IN_USE, JXFAULT_VALIDATION, 1};
  case JX_RC_NAME_IN_USE:
    return {IDS_NAME_IN_USE, JXFAULT_VALIDATION, 1};
  default:
    return {IDS_LOAD_FAILED, JXFAULT_SERVER, 1};
  }
}

// The program that a new application copies without a server.
constexpr const char* kNewProgramTemplate = "default\\default.ed";

// Without the template the copy fails, and the client library's answer for
// that is the server's message: name the missing file instead.
bool ReportMissingTemplate() {
  char path[kPathBufferSize] = "";
  GetProgramFolder(path);
  const size_t length = std::strlen(path);
  if (length + std::strlen(kNewProgramTemplate) >= sizeof path)
    return false;
  std::strcat(path, kNewProgramTemplate);
  if (::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
    return false;
  ReportMessage(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_NEW_TEMPLATE_MISSING, path);
  return true;
}

} // namespace

bool JXUserApp::IsStandaloneSession() const {
  JXWinApp* session = JXWinApp::Instance();
  return session && session->IsStandalone();
}

int JXUserApp::OpenFile(int kind) {
  if (kind == kOpen || kind == kNew) {
    // The name becomes the program file's; the library would refuse it
    // without a word the person could act on.
    const CString name = GetName();
    if (!JXIsSafeName((name + ".ED").c_str())) {
      ReportMessage(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_APP_NAME_NOT_A_FILE_NAME,
                    name.c_str());
      return 1;
    }
    if (kind == kNew && IsStandaloneSession() && ReportMissingTemplate())
      return 1;
    JXAppListEntry request;
    FillOpenRequest(request);
    JXAppProperties answer = {};
    const JXResultCode result = kind == kNew ? JXFileNew(&request, &answer) : JXFileOpen(&request, &answer);
    if (result != JX_RC_OK) {
      const OpenFailure failure = DescribeOpenFailure(result, kind);
      if (failure.messageId != 0)
        ReportMessage(failure.cause, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, failure.messageId);
      return failure.result;
    }
    if (!IsStandaloneSession())
      TakeAppProperties(&answer);
  }

  const bool fromCopy = kind == kRecoverCopy;
  if (fromCopy)
    kind = kRecover;
  if ((fromCopy ? OpenRecoveryCopy() : OpenLocalFile()) != 0) {
    if (kind != kRecover)
      EndFailedServerOpen(kind);
    return 1;
  }
  UIMDIFrame* frame = JXWinApp::Frame();
  m_pProgram = frame ? frame->GetActiveProgram() : nullptr;
  if (m_pProgram && kind == kOpen && IsStandaloneSession()) {
    // Without a server the program file is the only keeper of the
    // properties: its name is the file's, its ID the one the file holds
    // (the local list knows none).
    const CString name = GetName();
    const int32_t id = GetAppID(), volume = GetVolumeID();
    PropertiesFromProgram();
    const int32_t stored = GetAppID();
    SetIdentity(name.c_str(), IsValidAppID(stored) ? stored : id, volume);
  }
  if (m_pProgram) {
    // The symbols asked for are the model's active program's.
    m_pProgram->Activate();
    LoadItems(vok::kItemKindVoice);
    LoadItems(vok::kItemKindFax);
    LoadImports();
    LoadResPermLists();
  }

  if (kind == kOpen || kind == kNew)
    SaveAndBuild(0);

  if (kind == kRecover) {
    // The file's own name stays the application's: a header that names
    // another would send the saves to that application's file.
    const CString fileName = GetName();
    PropertiesFromProgram();
    if (GetName() != fileName)
      SetIdentity(fileName.c_str(), GetAppID(), GetVolumeID());
    JXAppProperties current;
    if (FillAppProperties(current)) {
      BuildImportArray();
      JXRecoveryRecord recovery = {};
      std::memcpy(recovery.CurrentProperties, &current, sizeof recovery.CurrentProperties);
      std::memcpy(recovery.PreviousProperties, &current, sizeof recovery.PreviousProperties);
      recovery.SavedImports = m_pAppArray;
      recovery.Imports = m_pAppArray;
      if (JXFileOpenOnRecovery(&recovery) != JX_RC_OK)
        ReportMessage(JXFAULT_SERVER, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_LOAD_FAILED);
      FreeImportArray();
    }
  }

  UpdateImportData(kOpenMode);
  UpdateResPermData(kOpenMode);
  CheckLanguages();
  Commit();
  if (m_pProgram) {
    if (kind == kRecover)
      m_pProgram->SetModified();
    else
      m_pProgram->ClearModified();
  }
  return 0;
}

void JXUserApp::EndFailedServerOpen(int kind) {
  if (IsStandaloneSession())
    return;
  // The server granted the session, but nothing can be edited in it: no lock
  // and no local copy stay, and a new application is not left behind empty.
  DeleteLocalFiles("");
  const int32_t id = GetAppID();
  if (JXFileClose(1, id) == JX_RC_OK && kind == kNew) {
    const CString name = GetName();
    JXFileDelete(1, id, name.c_str(), GetModificationNumber());
  }
}

int JXUserApp::OpenLocalFile() {
  const CString path = GetLocalFilePath();
  UIMDIFrame* frame = JXWinApp::Frame();
  if (path.IsEmpty() || !frame)
    return 1;
  if (frame->OpenProgramFile(path.c_str()) != 0)
    return 1;
  JXWinApp::StartAutoSaveTimer();
  return 0;
}

int JXUserApp::OpenRecoveryCopy() {
  const CString path = GetLocalFilePath();
  const CString name = GetName();
  char copy[kPathBufferSize];
  UIMDIFrame* frame = JXWinApp::Frame();
  if (path.IsEmpty() || !frame || !GetRecoveryCopyPath(name.c_str(), copy))
    return 1;
  if (frame->OpenProgramFile(copy) != 0)
    return 1;
  // The copy is read, the person's own file is the one the saves write.
  if (Program* program = frame->GetActiveProgram()) {
    program->SetFileName(path.c_str());
    frame->UpdateWindowCaptions();
  }
  JXWinApp::StartAutoSaveTimer();
  return 0;
}
