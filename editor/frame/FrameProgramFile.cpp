/*
 * Opens and saves program files, and offers to save changed ones before the session ends. Opening
 * first looks for a loaded program with the same full path and otherwise loads the file and gives
 * it a window. Saving ends text editing, names an untitled program, tests that the file can be
 * written and only then writes it. The two results have opposite senses: OpenProgramFile returns 0
 * for success, SaveActiveProgram returns 1.
 */
#include "UIMDIFrame.h"
#include "SaveProgramDialog.h"

#include "FrameStrings.h"
#include "ProgramWindows.h"
#include "WorkingFolder.h"

#include <EditChild.h>
#include <EditMDI.h>
#include <MessageBoxSeam.h>
#include <Page.h>
#include <Program.h>
#include <ProgramFile.h>
#include <ProgramFolders.h>
#include <bwcc/bwcc.h>
#include <frame_ids.h>
#include <vok/VokApi.h>

#include <CString.h>
#include <MessageBoxes.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kMainPage = "Main";
constexpr const char* kUntitled = "Untitled";

// A file that is there but marked read-only or refusing to be opened for writing.
bool IsWriteProtected(const char* path) {
  const DWORD attributes = ::GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return true;
  // OPEN_EXISTING tests write access without creating or emptying the file.
  HANDLE file = ::CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ::CloseHandle(file);
    return false;
  }
  // A file that does not exist yet is not protected, so a first save can go on. Other errors, such
  // as a sharing violation, count as protected.
  const DWORD error = ::GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

} // namespace

namespace {

std::string FullPath(const char* path) {
  char full[MAX_PATH];
  // The result is 0 on failure and the needed size when the buffer is too small; in both cases the
  // path is used as it was given.
  const DWORD length = ::GetFullPathNameA(path, sizeof full, full, nullptr);
  return length > 0 && length < sizeof full ? std::string(full, length) : std::string(path);
}

// One file is one program: the same full path, whatever the case of its letters.
bool IsSameFile(const char* path, const char* other) {
  return lstrcmpiA(FullPath(path).c_str(), FullPath(other).c_str()) == 0;
}

} // namespace

int UIMDIFrame::OpenProgramFile(const char* path) {
  if (!path)
    return 1;
  for (EditMDI* window : m_pageWindows) {
    Program* program = window->GetProgram();
    if (!program || !IsSameFile(program->GetFileName(), path))
      continue;
    // The program becomes active even if its "Main" page has no window; only the raising depends
    // on that.
    SetActiveProgram(program);
    if (Page* main = program->FindPage(kMainPage))
      if (EditMDI* mainWindow = FindPageWindow(main))
        ActivatePageWindow(mainWindow);
    return 0;
  }
  if (LoadAndShowProgram(path))
    return 0;
  // The failed read may have made another program the model's active one.
  if (EditMDI* active = GetActivePageWindow())
    if (active->GetProgram())
      active->GetProgram()->Activate();
  return 1;
}

// Until CreateProgramWindow succeeds the program belongs to this method, so each failure after
// loading deletes it. After that it is not deleted here.
Program* UIMDIFrame::LoadAndShowProgram(const char* path) {
  Program* program = LoadProgramFile(path, nullptr);
  if (!program)
    return nullptr;
  Page* main = program->GetMainPage();
  TMDIClient* client = GetClientWindow();
  if (!main || !client || !client->HWindow) {
    delete program;
    return nullptr;
  }
  SetFocus();
  if (!CreateProgramWindow(program, main)) {
    delete program;
    return nullptr;
  }
  program->ClearModified();
  vokImportAllRLLs(program->GetHandle(), nullptr);
  program->ReloadLibraryIcons();
  if (Page* named = program->FindPage(kMainPage))
    if (EditMDI* window = FindPageWindow(named))
      ActivatePageWindow(window);
  // CreateProgramWindow set the captions before ClearModified ran, so they are renewed here to
  // drop a mark that no longer holds.
  UpdateWindowCaptions();
  return program;
}

int UIMDIFrame::SaveActiveProgram() {
  EditMDI* window = GetActivePageWindow();
  if (!window || !window->GetProgram()) {
    SetStatusTextById(IDS_SELECT_PROGRAM_WINDOW, true);
    JXMessageBeep(MB_ICONEXCLAMATION);
    return 0;
  }
  // Text still being edited on the canvas is ended before the program is written.
  if (EditChild* canvas = window->GetCanvas())
    canvas->EndTextEdit();
  MakeProgramFolderCurrent();
  Program& program = *window->GetProgram();
  // An unnamed program is named in the program folder first.
  SaveAsOutcome named;
  // The comparison ignores case, so a program titled "UNTITLED" is asked for a name too.
  const bool untitled = lstrcmpiA(ProgramFileTitle(program.GetFileName()).c_str(), kUntitled) == 0;
  if (untitled) {
    char name[kPathBufferSize] = "";
    if (!SaveAsDialog(name, &named))
      return 0;
    char folder[kPathBufferSize] = "";
    GetProgramFolder(folder);
    // Folder and name are joined as they are, so the folder has to end with its separator.
    program.SetFileName((std::string(folder) + name).c_str());
    UpdateWindowCaptions();
  }
  if (IsWriteProtected(program.GetFileName())) {
    BWCCMessageBox(HWindow, FrameString(IDS_PROGRAM_READ_ONLY).c_str(), FrameString(IDS_CAPTION_ERROR_BANG).c_str(),
                   MB_OK | MB_ICONERROR);
    return 0;
  }
  // The writer reports its own failures; only a written file counts as saved.
  if (SaveProgramFile(program.GetFileName(), program, nullptr) != 1)
    return 0;
  // This also runs for a program that already had a name; named is then still as it was
  // constructed.
  CompleteSaveAs(named);
  return 1;
}

// Whatever went wrong before, each save is tried on its own.
void UIMDIFrame::OfferSaveBeforeEnding(const char* reason) {
  std::vector<Program*> changed;
  // A program can have several windows, so the search in changed keeps it from being saved twice.
  // Untitled programs are left out, as they have no file name of their own to be written under.
  for (EditMDI* window : m_pageWindows) {
    Program* program = window->GetProgram();
    if (program && program->IsModified() &&
        lstrcmpiA(ProgramFileTitle(program->GetFileName()).c_str(), kUntitled) != 0 &&
        std::find(changed.begin(), changed.end(), program) == changed.end())
      changed.push_back(program);
  }
  const char* text = reason != nullptr ? reason : "";
  // With nothing to save, the reason is only shown and no question is asked.
  if (changed.empty()) {
    JXShowMessageBox(HWindow, text, kProductCaption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  CString question;
  question.Format(FrameString(IDS_SAVE_BEFORE_ENDING).c_str(), text);
  if (JXShowMessageBox(HWindow, question.c_str(), kProductCaption, MB_YESNO | MB_ICONERROR | MB_TASKMODAL) != IDYES)
    return;
  for (Program* program : changed) {
    try {
      SaveProgramFile(program->GetFileName(), *program, nullptr);
    } catch (...) {
      // The next program may still be saved.
    }
  }
}
