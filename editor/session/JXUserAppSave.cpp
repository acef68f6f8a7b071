// Saving, building, exporting and closing an application.

#include "JXUserApp.h"
#include "JXWinApp.h"
#include "diagnostics/ProgramDiagnostics.h"

#include <EditMDI.h>
#include <GridSnap.h>
#include <Page.h>
#include <PaletteIconTable.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <Program.h>
#include <ProgramFile.h>
#include <ProgramFolders.h>
#include <UIApp.h>
#include <UIAppOptions.h>
#include <UIMDIFrame.h>

#include <FrameMessages.h>
#include <JXFieldValue.h>
#include <MessageBoxSeam.h>
#include <jx/JXClientApi.h>
#include <jx/JXNameCheck.h>
#include <records_ids.h>
#include <session_ids.h>
#include <vok/VokApi.h>

#include <cstring>
#include <string>

namespace {

// The operation codes that ServerSave hands on to JXFileSave; they tell the server which of the
// three steps a save belongs to.
constexpr int32_t kOperationSave = 11;
constexpr int32_t kOperationExport = 12;
constexpr int32_t kOperationUndoExport = 13;
// Export places this block on the active page, and RemoveContinueBlock finds it again by its name
// alone. A changed name would leave the blocks of programs exported earlier in place.
constexpr int32_t kContinueBlockType = 401;
constexpr const char* kContinueBlockName = "Continue";
constexpr int32_t kContinueX = 505;
constexpr int32_t kContinueY = 300;

// The full-server messages of every operation, else the operation's own.

void Show(unsigned long cause, int severity, int messageId) {
  ReportMessage(cause, severity, JXBTN_OK, JXANS_OK, messageId);
}

// The message of one refusal of a server operation; message 0 is silent.
struct Refusal {
  JXResultCode result;
  int messageId;
  int severity;
  unsigned long cause;
};

// In each of these tables the last row carries JX_RC_OK and is the fallback for results that no
// other row names, so new rows belong above it.
constexpr Refusal kSaveRefusals[] = {
    {JX_RC_USER_DECLINED, 0, 0, 0},
    {JX_RC_ASSIGNED_INCOMPLETE, IDS_ASSIGNED_INCOMPLETE, JXSEV_EXCLAMATION, JXFAULT_SERVER},
    {JX_RC_OK, IDS_SAVE_FAILED, JXSEV_STOP, JXFAULT_SERVER},
};
constexpr Refusal kSaveAsRefusals[] = {
    {JX_RC_USER_DECLINED, 0, 0, 0},
    {JX_RC_TARGET_LOCKED, IDS_TARGET_LOCKED, JXSEV_STOP, JXFAULT_SERVER},
    {JX_RC_NOT_EXPORTED_AS_IMPORTED, IDS_NOT_EXPORTED_AS_IMPORTED, JXSEV_STOP, JXFAULT_SERVER},
    {JX_RC_ASSIGNED_INCOMPLETE, IDS_ASSIGNED_INCOMPLETE, JXSEV_STOP, JXFAULT_SERVER},
    {JX_RC_ID_IN_USE, IDS_ID_IN_USE, JXSEV_EXCLAMATION, JXFAULT_VALIDATION},
    {JX_RC_NAME_IN_USE, IDS_NAME_IN_USE, JXSEV_EXCLAMATION, JXFAULT_VALIDATION},
    {JX_RC_OK, IDS_SAVE_FAILED, JXSEV_STOP, JXFAULT_SERVER},
};
constexpr Refusal kPropertiesRefusals[] = {
    {JX_RC_OK, IDS_PROPERTIES_FAILED, JXSEV_EXCLAMATION, JXFAULT_SERVER},
};
constexpr Refusal kExportRefusals[] = {
    {JX_RC_OK, IDS_EXPORT_FAILED, JXSEV_STOP, JXFAULT_SERVER},
};
constexpr Refusal kUndoExportRefusals[] = {
    {JX_RC_USER_DECLINED, 0, 0, 0},
    {JX_RC_UNDO_EXPORT_ASSIGNED, IDS_UNDO_EXPORT_ASSIGNED, JXSEV_STOP, JXFAULT_SERVER},
    {JX_RC_UNDO_EXPORT_IMPORTED, IDS_UNDO_EXPORT_IMPORTED, JXSEV_STOP, JXFAULT_SERVER},
    {JX_RC_OK, IDS_UNDO_EXPORT_FAILED, JXSEV_STOP, JXFAULT_SERVER},
};

// The first row of the result, or the last row (JX_RC_OK) for any other;
// the server's full conditions come first, at the row's severity.
template <size_t N> void ReportRefusal(const Refusal (&table)[N], int result) {
  // Starting at the fallback covers unlisted results. JX_RC_ID_IN_USE, for example, has no row in
  // kSaveRefusals, so the loop leaves IDS_SAVE_FAILED with JXSEV_STOP.
  const Refusal* row = &table[N - 1];
  for (const Refusal& entry : table)
    if (entry.result == result && entry.result != JX_RC_OK) {
      row = &entry;
      break;
    }
  const int full = ServerFullMessage(static_cast<JXResultCode>(result));
  // A silent row has severity 0, which is no use for a message that must be shown, so a full
  // server then takes the fallback row's severity.
  if (full != 0)
    Show(JXFAULT_SERVER, row->messageId != 0 ? row->severity : table[N - 1].severity, full);
  else if (row->messageId != 0)
    Show(row->cause, row->severity, row->messageId);
}

// A file beside the program file: the same folder and base name.
std::string SiblingPath(const char* programPath, const char* extension) {
  std::string path = programPath ? programPath : "";
  // A dot starts an extension only behind the last separator: apps\menu.ed becomes apps\menu.run,
  // while apps.old\menu keeps its whole text and becomes apps.old\menu.run.
  const size_t slash = path.find_last_of("\\/");
  const size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    path.resize(dot);
  return path + extension;
}

// A folder of the same name does not count, so it cannot pass for a finished runtime file.
bool FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Without a UIApp the diagnostics count as off, and Save and SaveAs then skip the box about an
// incomplete application.
bool DiagnosticsOff() {
  UIApp* app = GetUIApp();
  return !app || app->DiagLevelHas(DIAG_NONE);
}

void ShowIncompleteBox() {
  UIMDIFrame* frame = JXWinApp::Frame();
  JXShowMessageBox(frame ? frame->HWindow : ::GetActiveWindow(), SessionString(IDS_INCOMPLETE_NOT_IN_SERVICE).c_str(),
                   SessionString(IDS_ALERT_CAPTION).c_str(), MB_OK | MB_ICONINFORMATION);
}

} // namespace

// Empties a description that still equals the restore notice and sends the changed properties to
// the server. The answer is 0 when there was nothing to clear or the server took the change; on 1
// the callers stop before they save the program.
int JXUserApp::RestoreNoticeStep() {
  JXFieldValue description(FLD_APP_DESCRIPTION, this);
  if (std::strcmp(description.GetText().c_str(), SessionString(IDS_RESTORE_NOTICE).c_str()) != 0)
    return 0;
  description.SetText("");
  Commit();
  JXAppProperties properties;
  if (!FillAppProperties(properties))
    return 1;
  const JXResultCode result = JXFileProperties(&properties);
  if (result != JX_RC_OK) {
    ReportRefusal(kPropertiesRefusals, result);
    return 1;
  }
  return 0;
}

// Saves the program to its local file and, when build is not 0, makes the runtime file from it.
// For an incomplete application true means only that the program was saved: diagnostics and build
// are both skipped.
bool JXUserApp::SaveAndBuild(int build) {
  // This comes before the save, or the file would keep the old properties.
  PropertiesToProgram();
  UIMDIFrame* frame = JXWinApp::Frame();
  if (!frame || frame->SaveActiveProgram() != 1)
    return false;
  if (build == 0 || !IsComplete())
    return true;
  RunDiagnostics();
  const CString path = GetLocalFilePath();
  // A runtime file of an earlier build must not pass for this one's.
  ::DeleteFileA(SiblingPath(path.c_str(), ".run").c_str());
  vokBuildProgram(path.c_str(), JXFieldValue(FLD_APP_CUSTOMER, this).GetInt32(), GetAppID(), 0, nullptr, 0, 0, 0);
  // The model says nothing of its build: the files themselves tell.
  if (!FileExists(SiblingPath(path.c_str(), ".run"))) {
    Show(JXFAULT_SYSTEM, JXSEV_STOP, IDS_BUILD_FAILED);
    return false;
  }
  // An exported application also needs its .rll copy, so a failed copy counts as a failed build.
  if (IsExported() && !CopyRunToRll(path.c_str())) {
    Show(JXFAULT_SYSTEM, JXSEV_STOP, IDS_BUILD_FAILED);
    return false;
  }
  return true;
}

// The answer is 1 whatever the diagnostics find, and SaveAndBuild does not look at it, so findings
// do not stop a build.
int JXUserApp::RunDiagnostics() {
  if (m_pProgram)
    RunProgramDiagnostics(*m_pProgram);
  return 1;
}

bool JXUserApp::CopyRunToRll(const char* programPath) {
  const std::string run = SiblingPath(programPath, ".run");
  const std::string rll = SiblingPath(programPath, ".rll");
  // FALSE lets CopyFileA replace the .rll of an earlier build.
  return ::CopyFileA(run.c_str(), rll.c_str(), FALSE) != 0 && FileExists(rll);
}

// Shows no message itself: it answers 0 or the server's result code, which the callers give to
// ReportRefusal with the table of their own operation.
int JXUserApp::ServerSave(int operation, int complete) {
  JXAppProperties answer = {};
  const JXResultCode result = JXFileSave(1, GetAppID(), complete, operation, &answer);
  if (result != JX_RC_OK) {
    SetModified();
    return static_cast<int>(result);
  }
  // The server's answer may change the properties, so they go back into the program and its local
  // file. Build 0 keeps this second save from making the runtime file again.
  if (!IsStandaloneSession()) {
    TakeAppProperties(&answer);
    PropertiesToProgram();
    SaveAndBuild(0);
  }
  if (m_pProgram)
    m_pProgram->ClearModified();
  return 0;
}

// With full 0 the work ends at the local file. Otherwise the program is built and then offered to
// the server, and a failure at either step leaves it marked as modified.
int JXUserApp::Save(int full) {
  if (RestoreNoticeStep() != 0)
    return 1;
  PropertiesToProgram();
  const bool built = SaveAndBuild(full);
  if (full == 0)
    return built ? 0 : 1;
  if (!built) {
    // The local file holds the work; nothing goes to the server without its runtime file.
    SetModified();
    return 1;
  }
  if (!DiagnosticsOff() && !IsComplete())
    ShowIncompleteBox();
  const int result = ServerSave(kOperationSave, IsComplete() ? 1 : 0);
  if (result == 0) {
    // What was saved is newer than any recovery copy.
    if (IsStandaloneSession())
      DeleteRecoveryCopy(GetName().c_str());
    return 0;
  }
  ReportRefusal(kSaveRefusals, result);
  return 1;
}

// Takes on the target's identity before it builds, so that the program and its local files are
// written under the new name. A failure at the build or at the server brings the old identity
// back.
int JXUserApp::SaveAs(JXUserApp& target) {
  if (RestoreNoticeStep() != 0)
    return 1;
  // These are read before SetIdentity replaces them: the server needs the old ID and modification
  // number to find the source, and the way back needs name, ID and volume.
  const CString oldName = GetName();
  const int32_t oldID = GetAppID();
  const int32_t oldVolume = GetVolumeID();
  const int32_t modification = GetModificationNumber();
  const CString newName = target.GetName();
  const int32_t newID = target.GetAppID();
  const int32_t newVolume = target.GetVolumeID();
  SetIdentity(newName.c_str(), newID, newVolume);
  PropertiesToProgram();
  const bool built = SaveAndBuild(1);
  if (built && !DiagnosticsOff() && !IsComplete())
    ShowIncompleteBox();
  JXAppProperties answer = {};
  const JXResultCode result =
      built ? JXFileSaveAs(1, oldID, IsComplete() ? 1 : 0, 1, newID, newName.c_str(), newVolume, modification, &answer)
            : JX_RC_FAILURE;
  if (result != JX_RC_OK) {
    SetModified();
    if (built)
      ReportRefusal(kSaveAsRefusals, result);
    // The attempt may have written files under the new name; they go when the application returns
    // to the old one.
    DeleteLocalFiles(newName.c_str());
    SetIdentity(oldName.c_str(), oldID, oldVolume);
    return 1;
  }
  // Without a server the answer holds nothing of the application.
  if (!IsStandaloneSession())
    TakeAppProperties(&answer);
  // The second build brings the local files in line with the properties just taken from the
  // server's answer.
  SaveAndBuild(1);
  if (!IsStandaloneSession())
    DeleteLocalFiles(oldName.c_str());
  else
    DeleteRecoveryCopy(oldName.c_str());
  if (m_pProgram)
    m_pProgram->ClearModified();
  return 0;
}

// Set this before SaveAndBuild, which makes the .rll copy only for an exported application.
void JXUserApp::SetExported(bool exported) {
  JXFieldValue(FLD_APP_EXPORTED, this).SetText(exported ? "Yes" : "No");
  Commit();
}

// Does nothing when there is no active page window or no icon for the block type, and the callers
// are not told.
void JXUserApp::AddContinueBlock() {
  UIMDIFrame* frame = JXWinApp::Frame();
  UIApp* app = GetUIApp();
  EditMDI* window = frame ? frame->GetActivePageWindow() : nullptr;
  Page* page = window ? window->GetPage() : nullptr;
  PaletteIconTable* icons = app ? app->GetCurrentIconTable() : nullptr;
  PowerBlockIcon* icon = icons ? icons->FindIconByType(kContinueBlockType) : nullptr;
  if (!page || !icon)
    return;
  // Copies of the constants, because SnapToGrid moves the position in place.
  int32_t x = kContinueX, y = kContinueY;
  SnapToGrid(x, y);
  auto* block = new PowerBlock(page, kContinueBlockName, icon->GetInfo(), icon, x, y, nullptr);
  // A block without a handle has not been added to the page, so it is deleted here.
  if (!block->GetHandle()) {
    delete block;
    return;
  }
  page->AddPowerBlock(*block);
  frame->BroadcastObjectChange(block, 4, 0);
  window->ScrollIntoView(block, false);
  frame->BroadcastObjectChange(block, 1, 0);
}

void JXUserApp::RemoveContinueBlock() {
  UIMDIFrame* frame = JXWinApp::Frame();
  EditMDI* window = frame ? frame->GetActivePageWindow() : nullptr;
  Page* page = window ? window->GetPage() : nullptr;
  PowerBlock* block = page ? page->FindPowerBlock(kContinueBlockName) : nullptr;
  if (!block)
    return;
  // The change is broadcast while the block is still on the page; after RemovePowerBlock the
  // pointer is not used again.
  frame->BroadcastObjectChange(block, 3, 3);
  page->RemovePowerBlock(*block);
  frame->SendMessage(WM_UI_BLOCKSREMOVED, 0, 1);
}

// Flag and block are set first because the saved and built program must contain them. Each failure
// takes both back and marks the program as modified.
int JXUserApp::Export() {
  SetExported(true);
  AddContinueBlock();
  if (RestoreNoticeStep() != 0) {
    // The server has not taken the export: the program stays as the server has it.
    SetExported(false);
    RemoveContinueBlock();
    SetModified();
    return 1;
  }
  const bool built = SaveAndBuild(1);
  // An export is sent as complete, where the other operations pass on what IsComplete says.
  const int result = built ? ServerSave(kOperationExport, 1) : JX_RC_FAILURE;
  if (result == 0)
    return 0;
  SetExported(false);
  RemoveContinueBlock();
  SetModified();
  // An unbuilt program was not offered to the server, so there is no refusal to report.
  if (built)
    ReportRefusal(kExportRefusals, result);
  return 1;
}

// The mirror of Export: flag and block go first, so that the build makes no .rll copy, and both
// return if the server does not follow.
int JXUserApp::UndoExport() {
  SetExported(false);
  RemoveContinueBlock();
  if (RestoreNoticeStep() != 0) {
    SetExported(true);
    AddContinueBlock();
    SetModified();
    return 1;
  }
  const bool built = SaveAndBuild(1);
  const int result = built ? ServerSave(kOperationUndoExport, IsComplete() ? 1 : 0) : JX_RC_FAILURE;
  if (result == 0)
    return 0;
  SetExported(true);
  AddContinueBlock();
  SetModified();
  if (built)
    ReportRefusal(kUndoExportRefusals, result);
  return 1;
}

// Opens the property sheet only when ask is 1. The answer is -1 when the sheet is not confirmed, 1
// when the properties cannot be filled or the server refuses them, and 0 when they are taken.
int JXUserApp::UpdateProperties(int ask) {
  JXFieldValue(FLD_APP_COMPLETE, this).SetText(IsComplete() ? "Yes" : "No");
  if (ask == 1 && EditProperties() != 1)
    return -1;
  // The sheet took the cursor back; the server's answer is waited for.
  if (ask == 1)
    JXWinApp::SetWaitCursor();
  JXAppProperties properties;
  if (!FillAppProperties(properties))
    return 1;
  const JXResultCode result = JXFileProperties(&properties);
  if (result != JX_RC_OK) {
    ReportRefusal(kPropertiesRefusals, result);
    return 1;
  }
  // Reached only after the server has accepted the properties.
  Commit();
  return 0;
}

int JXUserApp::SaveLocalCopy() {
  if (RestoreNoticeStep() != 0)
    return 1;
  PropertiesToProgram();
  if (UIMDIFrame* frame = JXWinApp::Frame())
    frame->SaveActiveProgram();
  return 0;
}

// Writes to the recovery path instead of the program's own file. The writer's 1 for success
// becomes 0 here, as in the other save methods.
int JXUserApp::SaveRecoveryCopy() {
  if (!m_pProgram)
    return 1;
  PropertiesToProgram();
  const CString name = GetName();
  char path[kPathBufferSize];
  if (!GetRecoveryCopyPath(name.c_str(), path))
    return 1;
  // A folder that cannot be made is told by the writer, which cannot write there.
  MakeRecoveryFolder();
  return SaveProgramFile(path, *m_pProgram, nullptr) == 1 ? 0 : 1;
}

// With a server the local files are only working copies and are deleted. Without one the program
// file is the application itself, so it stays and only the recovery copy goes.
int JXUserApp::Close() {
  if (!IsStandaloneSession())
    DeleteLocalFiles("");
  else
    DeleteRecoveryCopy(GetName().c_str());
  return JXFileClose(1, GetAppID()) != JX_RC_OK ? 1 : 0;
}

void JXUserApp::DeleteLocalFiles(const char* name) {
  const CString own = GetName();
  // A null or empty name stands for the application's own files.
  const char* base = name && *name ? name : own.c_str();
  // Only a name that passes the check names files of the program folder.
  if (!JXIsSafeName(base))
    return;
  char folder[kPathBufferSize] = "";
  GetProgramFolder(folder);
  char path[kPathBufferSize];
  if (JXBuildProgramPath(path, sizeof path, folder, base, ".ed"))
    DeleteProgramFiles(path);
}
