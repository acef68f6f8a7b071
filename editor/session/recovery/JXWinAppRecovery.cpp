// Recovery at start-up: the program files that an interrupted run left in the
// program folder are offered back one by one.

#include "JXUserApp.h"
#include "JXWinApp.h"

#include <Program.h>
#include <ProgramFolders.h>

#include <JXObArray.h>
#include <jx/JXNameCheck.h>
#include <recovery_ids.h>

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

} // namespace

void JXWinApp::RecoverApplications() {
  // Without a server the folder holds the user's own program files, not copies.
  if (m_bStandalone)
    return;
  RecoverProgramFolder();
}

int JXWinApp::RecoverProgramFolder() {
  for (const std::string& name : LeftProgramNames()) {
    // A name that cannot be an application's never becomes a document.
    if (!JXIsSafeName(name.c_str()) || FindUserAppByName(name.c_str()))
      continue;
    if (ReportMessage(JXFAULT_RECOVERY, JXSEV_QUESTION, JXBTN_YESNO, JXANS_YES, IDS_RECOVERY_FOUND, name.c_str()) !=
        JXANS_YES)
      continue;
    auto* app = new JXUserApp(name.c_str());
    if (app->OpenFile(JXUserApp::kRecover) == 0)
      m_pUserAppArray->Add(app);
    else
      delete app;
  }
  UpdateCommandUI();
  return 0;
}
