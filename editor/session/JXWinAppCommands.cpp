// The session controller's commands on whole applications.

#include "JXServerRec.h"
#include "JXUserApp.h"
#include "JXWinApp.h"
#include "StatusConfirmation.h"

#include <UIApp.h>
#include <UIAppOptions.h>
#include <UIMDIFrame.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <jx/JXClientApi.h>
#include <records_ids.h>
#include <session_ids.h>

#include <cstdlib>
#include <functional>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The bar in this set matters twice: it is also the separator of RecentEntry, so a name that
// passes RejectForbiddenName cannot split its own recent entry in the wrong place.
constexpr const char* kForbiddenNameCharacters = "\\/:*?\"<>|";

void Edit(int messageId, int severity = JXSEV_EXCLAMATION) {
  ReportMessage(JXFAULT_EDIT, severity, JXBTN_OK, JXANS_OK, messageId);
}

// Builds name|ID|volume, for example "Sales|12|3", the form that FileOpen takes apart again.
// Change the order or the separator in both places together.
std::string RecentEntry(JXUserApp& app) {
  return std::string(app.GetName().c_str()) + "|" + std::to_string(app.GetAppID()) + "|" +
         std::to_string(app.GetVolumeID());
}

} // namespace

// True means that the message has been shown and the name must not be used; FileNew and FileSaveAs
// then go round their loop and show the dialog again. An empty name holds none of the characters
// and passes.
bool JXWinApp::RejectForbiddenName(const CString& name) {
  if (std::strpbrk(name.c_str(), kForbiddenNameCharacters) == nullptr)
    return false;
  Edit(IDS_FORBIDDEN_NAME_CHARACTERS);
  return true;
}

void JXWinApp::PushRecent(JXUserApp& app) {
  if (UIMDIFrame* frame = Frame())
    frame->AddRecentProgram(RecentEntry(app).c_str());
}

// True tells the caller that the request is already met and no document is to be created. With a
// server the answer is always false, so the caller goes on to open the application itself.
bool JXWinApp::ActivateOpenDocument(const char* name) {
  if (!m_bStandalone)
    return false;
  JXUserApp* open = FindUserAppByName(name);
  UIMDIFrame* frame = Frame();
  if (!open || !frame)
    return false;
  // The frame brings forward the window that shows this file.
  frame->OpenProgramFile(open->GetLocalFilePath().c_str());
  UpdateCommandUI();
  return true;
}

// True lets the save go on: with a server, when the target has no local path, or when no file lies
// there. Otherwise the user decides, with No as the preset answer.
bool JXWinApp::MayReplaceLocalProgram(JXUserApp& target) {
  if (!m_bStandalone)
    return true;
  const CString path = target.GetLocalFilePath();
  if (path.IsEmpty() || ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
    return true;
  const CString name = target.GetName();
  return ReportMessage(JXFAULT_EDIT, JXSEV_QUESTION, JXBTN_YESNO, JXANS_NO, IDS_REPLACE_LOCAL_PROGRAM, name.c_str()) ==
         JXANS_YES;
}

// Answers 0 for a new open document, -1 when the dialog ends with anything but 1, and 1 when the
// name is already open without a server or the file cannot be opened. Until it joins
// m_pUserAppArray the document belongs to the unique_ptr, so every early return destroys it.
int JXWinApp::FileNew() {
  for (;;) {
    auto document = std::make_unique<JXUserApp>("");
    if (SelectApplications(SDLG_FILE_NEW, 11112, true, true, true, document.get(), nullptr) != 1)
      return -1;
    // Going round again drops this document and starts the dialog on an empty one, unlike
    // FileSaveAs, which keeps its target from one pass to the next.
    if (RejectForbiddenName(document->GetName()))
      continue;
    // Without a server nothing else knows that the program is open here: its
    // file must not be replaced under its window.
    if (m_bStandalone && FindUserAppByName(document->GetName().c_str())) {
      ReportMessage(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_NAME_AND_ID_IN_USE);
      return 1;
    }
    SetWaitCursor();
    if (document->OpenFile(JXUserApp::kNew) != 0) {
      RestoreArrowCursor();
      return 1;
    }
    // Has to come before release() in the next statement, which leaves the unique_ptr null.
    PushRecent(*document);
    m_pUserAppArray->Add(document.release());
    RestoreArrowCursor();
    UpdateCommandUI();
    return 0;
  }
}

int JXWinApp::FileOpen(const char* recentEntry) {
  if (recentEntry) {
    // With "Sales|12|3" the bars are found at 5 and 8, so the name is "Sales", the ID comes from
    // the two characters at 6 and the volume from the text at 9. An entry without a bar is all
    // name and keeps ID 1 and volume 0; a part that is not a number becomes 0.
    const std::string entry = recentEntry;
    const size_t first = entry.find('|');
    const std::string name = entry.substr(0, first);
    int32_t id = 1, volume = 0;
    if (first != std::string::npos) {
      const size_t second = entry.find('|', first + 1);
      id = std::atoi(
          entry.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1).c_str());
      if (second != std::string::npos)
        volume = std::atoi(entry.c_str() + second + 1);
    }
    if (ActivateOpenDocument(name.c_str()))
      return 0;
    auto document = std::make_unique<JXUserApp>("");
    document->SetIdentity(name.c_str(), id, volume);
    SetWaitCursor();
    const int result = document->OpenFile(JXUserApp::kOpen);
    RestoreArrowCursor();
    // Any non-zero result destroys the document on return, so nothing is added to the open ones.
    // Only result 1 is passed on as a failure; the other codes answer 0.
    if (result != 0)
      return result == 1 ? 1 : 0;
    m_pUserAppArray->Add(document.release());
    UpdateCommandUI();
    return 0;
  }

  JXServerRec selection(-1);
  if (SelectApplications(SDLG_FILE_OPEN, 11120, false, false, true, nullptr, &selection) != 1)
    return -1;
  SetWaitCursor();
  JXObArray* chosen = selection.Applications();
  for (int i = 0; i < chosen->GetSize(); ++i) {
    auto* row = static_cast<JXUserApp*>(chosen->GetAt(i));
    if (ActivateOpenDocument(row->GetName().c_str()))
      continue;
    // The chosen row only supplies name, ID and volume. The open document is an object of its own,
    // so it does not depend on the selection, which is local to this call.
    auto document = std::make_unique<JXUserApp>("");
    document->SetIdentity(row->GetName().c_str(), row->GetAppID(), row->GetVolumeID());
    // The first failure ends the whole command. With three rows chosen and the second failing, the
    // first stays open, the third is not tried and the answer is 1.
    if (document->OpenFile(JXUserApp::kOpen) != 0) {
      RestoreArrowCursor();
      UpdateCommandUI();
      return 1;
    }
    PushRecent(*document);
    m_pUserAppArray->Add(document.release());
  }
  RestoreArrowCursor();
  UpdateCommandUI();
  return 0;
}

int JXWinApp::FileClose() {
  JXUserApp* active = GetActiveDocument();
  if (!active)
    return -1;
  SetWaitCursor();
  const int result = active->Close();
  if (result != 0) {
    RestoreArrowCursor();
    ReportMessage(JXFAULT_SERVER, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_UNLOCK_FAILED);
    active->SaveAndBuild(0);
  }
  // The window goes with its program whatever the server said; the document
  // must not outlive it (its local copy is written above).
  RemoveUserApp(active);
  StopAutoSaveTimer();
  RestoreArrowCursor();
  UpdateCommandUI();
  // Even with 1 the document has already been removed, so a caller must not take the failure to
  // mean that it is still open.
  return result != 0 ? 1 : 0;
}

int JXWinApp::FileSave() {
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(IDS_SELECT_FOR_SAVE);
    return -1;
  }
  // FileExport accepts only a complete application, and this test keeps that rule afterwards: once
  // exported, it cannot be saved in an incomplete state, since others may have imported it.
  if (active->IsExported() && !active->IsComplete()) {
    Edit(IDS_EXPORTED_MUST_BE_COMPLETE, JXSEV_QUESTION);
    return -1;
  }
  SetWaitCursor();
  const int result = active->Save(1);
  RestoreArrowCursor();
  if (result == 0)
    ConfirmInStatusLine(IDS_STATUS_SAVED, active->GetName().c_str());
  UpdateCommandUI();
  return result;
}

int JXWinApp::FileSaveAs() {
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(IDS_SELECT_FOR_SAVE);
    return -1;
  }
  if (active->IsExported() && !active->IsComplete()) {
    Edit(IDS_EXPORTED_MUST_BE_COMPLETE);
    return -1;
  }
  // Made once outside the loop, so after a rejected name the dialog gets the same target back.
  auto target = std::make_unique<JXUserApp>("");
  for (;;) {
    if (SelectApplications(SDLG_FILE_SAVE_AS, 11130, true, true, true, target.get(), nullptr) != 1)
      return -1;
    if (RejectForbiddenName(target->GetName()))
      continue;
    // A match on either the ID or the name is enough to refuse the target. OK returns to the
    // dialog for another choice; any other answer gives up the command with -1.
    if (FindUserAppByID(target->GetAppID()) || FindUserAppByName(target->GetName().c_str())) {
      if (ReportMessage(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OKCANCEL, JXANS_OK, IDS_SAVE_AS_TARGET_OPEN) != JXANS_OK)
        return -1;
      continue;
    }
    // Keeping the existing program ends the command here instead of asking for another name. The
    // question must come before SaveAs, which is the step that writes.
    if (!MayReplaceLocalProgram(*target))
      return -1;
    break;
  }
  SetWaitCursor();
  const int result = active->SaveAs(*target);
  RestoreArrowCursor();
  // Only an application saved under its new name goes onto the recent list.
  if (result == 0) {
    PushRecent(*active);
    ConfirmInStatusLine(IDS_STATUS_SAVED, active->GetName().c_str());
  }
  UpdateCommandUI();
  return result;
}

int JXWinApp::FileProperties() {
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(IDS_SELECT_FOR_PROPERTIES);
    return -1;
  }
  SetWaitCursor();
  active->UpdateProperties(1);
  RestoreArrowCursor();
  UpdateCommandUI();
  return 0;
}

// Shared frame of FileImport and FileRemoveImport. It answers -1 without an active application or
// a completed dialog, otherwise 0, even for an empty choice. The work returns nothing, so one row
// cannot stop those after it.
int JXWinApp::ForEachChosenApplication(int noActiveMessage, unsigned short dialogId, int helpId,
                                       const std::function<void(JXUserApp& active, JXUserApp& chosen)>& work) {
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(noActiveMessage);
    return -1;
  }
  JXServerRec selection(-1);
  if (SelectApplications(dialogId, helpId, false, false, true, nullptr, &selection) != 1)
    return -1;
  SetWaitCursor();
  JXObArray* chosen = selection.Applications();
  for (int i = 0; i < chosen->GetSize(); ++i)
    work(*active, *static_cast<JXUserApp*>(chosen->GetAt(i)));
  RestoreArrowCursor();
  UpdateCommandUI();
  return 0;
}

int JXWinApp::FileImport() {
  return ForEachChosenApplication(IDS_SELECT_FOR_IMPORT, SDLG_FILE_IMPORT, 11110,
                                  [](JXUserApp& active, JXUserApp& row) {
                                    // Imports a new object with the row's identity, not the row
                                    // itself, which belongs to the dialog's selection. The raw
                                    // pointer is handed to AddImport and nothing here deletes it.
                                    auto* import = new JXUserApp("");
                                    import->SetIdentity(row.GetName().c_str(), row.GetAppID(), row.GetVolumeID());
                                    active.AddImport(import);
                                  });
}

int JXWinApp::FileRemoveImport() {
  return ForEachChosenApplication(IDS_SELECT_FOR_REMOVE_IMPORT, SDLG_FILE_UNDO_IMPORT, 11111,
                                  [](JXUserApp& active, JXUserApp& row) {
                                    // Looks the import up by ID because the row is a different
                                    // object from the one in the active application's list. A row
                                    // that is not imported gives a negative index and is passed
                                    // over without a message.
                                    const int index = active.FindImport(row.GetAppID());
                                    if (index >= 0)
                                      active.RemoveImport(static_cast<JXUserApp*>(active.Imports()->GetAt(index)));
                                  });
}

int JXWinApp::FileExport() {
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(IDS_SELECT_FOR_EXPORT);
    return -1;
  }
  if (!active->IsComplete()) {
    Edit(IDS_EXPORT_INCOMPLETE);
    return -1;
  }
  if (active->IsExported()) {
    Edit(IDS_ALREADY_EXPORTED);
    return -1;
  }
  SetWaitCursor();
  const int exported = active->Export();
  RestoreArrowCursor();
  if (exported == 0)
    ConfirmInStatusLine(IDS_STATUS_EXPORTED, active->GetName().c_str());
  UpdateCommandUI();
  return 0;
}

int JXWinApp::FileUndoExport() {
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    Edit(IDS_SELECT_FOR_UNDO_EXPORT);
    return -1;
  }
  if (!active->IsExported()) {
    Edit(IDS_NOT_EXPORTED);
    return -1;
  }
  // Without a server nothing can import an application.
  if (!m_bStandalone) {
    int32_t imported = 0;
    // A failed query leaves it unknown whether others import the application, so it blocks the
    // undo just as a positive answer does, only with its own message.
    if (active->IsImportedByOthers(&imported) != JX_RC_OK) {
      Edit(IDS_UNDO_EXPORT_FAILED);
      return -1;
    }
    if (imported) {
      Edit(IDS_UNDO_EXPORT_IMPORTED);
      return -1;
    }
  }
  SetWaitCursor();
  const int undone = active->UndoExport();
  RestoreArrowCursor();
  if (undone == 0)
    ConfirmInStatusLine(IDS_STATUS_EXPORT_UNDONE, active->GetName().c_str());
  UpdateCommandUI();
  return 0;
}

// Codes 25 and 26 put the application's name into their message, 69 and 70 do not. Any other code
// is reported as a server fault instead of an edit fault.
int JXWinApp::ReportDeleteFailure(int result, const char* name) {
  switch (result) {
  case 25:
    return ReportMessage(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_DELETE_LOCKED, name);
  case 26:
    return ReportMessage(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_DELETE_OPEN_HERE, name);
  case 69:
    return ReportMessage(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_DELETE_IMPORTED);
  case 70:
    return ReportMessage(JXFAULT_EDIT, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_DELETE_ASSIGNED);
  default:
    return ReportMessage(JXFAULT_SERVER, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_DELETE_FAILED);
  }
}

int JXWinApp::FileDelete() {
  JXServerRec selection(-1);
  if (SelectApplications(SDLG_FILE_DELETE, 11131, false, false, true, nullptr, &selection) != 1)
    return -1;
  SetWaitCursor();
  UIApp* app = GetUIApp();
  JXObArray* chosen = selection.Applications();
  for (int i = 0; i < chosen->GetSize(); ++i) {
    auto* row = static_cast<JXUserApp*>(chosen->GetAt(i));
    const CString name = row->GetName();
    // Asked for each row, and only when the option is set. Anything but Yes ends the whole
    // command: with three rows and No at the second, the first is already deleted and the third is
    // left alone.
    if (app && app->IsOptionSet(OPT_CONFIRM_DELETES) &&
        ReportMessage(JXFAULT_EDIT, JXSEV_QUESTION, JXBTN_YESNO, JXANS_NO, IDS_CONFIRM_DELETE_APPLICATION,
                      name.c_str()) != JXANS_YES) {
      RestoreArrowCursor();
      return 1;
    }
    const JXResultCode result = JXFileDelete(1, row->GetAppID(), name.c_str(), row->GetModificationNumber());
    if (result != JX_RC_OK) {
      RestoreArrowCursor();
      ReportDeleteFailure(result, name.c_str());
      return 1;
    }
  }
  RestoreArrowCursor();
  UpdateCommandUI();
  return 0;
}

int JXWinApp::FileLocks() {
  // Both targets are null and the result is ignored, so no choice comes back from this dialog and
  // the command answers 0 however it was ended.
  SelectApplications(SDLG_FILE_LOCKS, 11135, false, false, false, nullptr, nullptr);
  UpdateCommandUI();
  return 0;
}
