// A second editor in a process of its own, started as the launcher starts
// it: the session on its command line, the secrets on its standard input.
// It opens the application named by JX_SECOND_EDITOR_OPEN through the frame's
// Open command and writes what it saw to the file JX_SECOND_EDITOR_REPORT:
// the lock holder its list showed, the open applications, every message.

#include "EditorHost.h"
#include "FrameTestSupport.h"
#include "ServerEditor.h"
#include "ServerRig.h"

#include <frame_ids.h>
#include <records_ids.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

int main() {
  const char* open = std::getenv("JX_SECOND_EDITOR_OPEN");
  const char* reportPath = std::getenv("JX_SECOND_EDITOR_REPORT");
  if (!open || !reportPath)
    return 200;
  // The login library's three calls are answered by the rig's stand-in.
  UseLoginDouble();
  if (!GetModuleHandleA("jxlogin.dll"))
    return 201;
  // A failed start is reported instead of ending the process.
  int exitCode = 0;
  JXWinApp::SetExitFunction([&exitCode](unsigned code) { exitCode = static_cast<int>(code); });
  TempFolder prefs;
  MessageBoxScript boxes;
  boxes.AllowUnplanned(IDOK);
  std::vector<ListedApplication> listed;
  int documents = -1;
  bool standalone = true;
  {
    StartedEditor editor(prefs.File("MERANDOL.INI"), LaunchArguments());
    standalone = JXWinApp::Instance()->IsStandalone();
    if (exitCode == 0) {
      JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, open, &listed));
      editor.Command(CM_FILE_OPEN);
      JXWinApp::SetSelectionRunner(nullptr);
    }
    documents = JXWinApp::Instance()->GetUserAppCount();
  }
  std::ofstream report(reportPath);
  report << "connected=" << (standalone || exitCode != 0 ? 0 : 1) << "\n";
  for (const ListedApplication& row : listed)
    if (row.name == open)
      report << "listed-lock=" << row.lockingUser << "\n";
  report << "documents=" << documents << "\n";
  WriteBoxLines(report, boxes);
  return 0;
}
