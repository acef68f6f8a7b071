// Recovery at start-up: the program files that an interrupted run left in the
// program folder are offered back one by one.

#include "JXUserApp.h"
#include "JXWinApp.h"

#include <Program.h>
#include <ProgramFolders.h>

#include <JXObArray.h>
#include <jx/JXNameCheck.h>
#include <recovery_ids.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Every program file of the folder, taken before any is opened: opening one
// runs searches of the folder that share the program search's state.
std::vector<std::string> LeftProgramNames() {
  std::vector<std::string> names;
  char path[MAX_PATH] = "";
  for (bool found = FindFirstProgram(path); found; found = FindNextProgram(path))
    names.push_back(ProgramFileTitle(path));
  return names;
}

// The names of the auto-save's copies that the editor alone left.
std::vector<std::string> LeftRecoveryCopyNames() {
  std::vector<std::string> names;
  char folder[kPathBufferSize];
  GetRecoveryFolder(folder);
  const std::string pattern = std::string(folder) + "*.ed";
  WIN32_FIND_DATAA data;
  HANDLE search = ::FindFirstFileA(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE)
    return names;
  do
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(ProgramFileTitle(data.cFileName));
  while (::FindNextFileA(search, &data));
  ::FindClose(search);
  return names;
}

} // namespace

void JXWinApp::RecoverApplications() {
  // Without a server the folder holds the person's own program files; only
  // the auto-save's copies are left-overs of an interrupted run.
  if (m_bStandalone)
    RecoverLocalCopies();
  else
    RecoverProgramFolder();
}

int JXWinApp::RecoverProgramFolder() { return RecoverNamed(LeftProgramNames(), JXUserApp::kRecover); }

int JXWinApp::RecoverLocalCopies() { return RecoverNamed(LeftRecoveryCopyNames(), JXUserApp::kRecoverCopy); }

int JXWinApp::RecoverNamed(const std::vector<std::string>& names, int kind) {
  for (const std::string& name : names) {
    // A name that cannot be an application's never becomes a document.
    if (!JXIsSafeName(name.c_str()) || FindUserAppByName(name.c_str()))
      continue;
    if (ReportMessage(JXFAULT_RECOVERY, JXSEV_QUESTION, JXBTN_YESNO, JXANS_YES, IDS_RECOVERY_FOUND, name.c_str()) !=
        JXANS_YES)
      continue;
    auto* app = new JXUserApp(name.c_str());
    if (app->OpenFile(kind) == 0)
      m_pUserAppArray->Add(app);
    else
      delete app;
  }
  UpdateCommandUI();
  return 0;
}
