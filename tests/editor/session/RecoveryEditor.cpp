// A connected editor in a process of its own, started as the launcher starts
// it, for the road of auto-save and recovery. JX_RECOVERY_EDITOR_MODE chooses:
//  "save": opens JX_RECOVERY_EDITOR_OPEN through the frame's Open command,
//    draws a block, lets timer 7 save the program file (its minute is
//    JX_RECOVERY_EDITOR_MINUTE milliseconds), writes the marker file, sets the
//    event JX_RECOVERY_EDITOR_EVENT and waits to be ended from outside;
//  "recover": answers the start's recovery question Yes, writes the report
//    (the recovered document, its drawn block, every message), saves the
//    recovered application to the server and closes it.
// Both write into the folder JX_RECOVERY_EDITOR_FOLDER.

#include "EditorHost.h"
#include "FrameTestSupport.h"
#include "RoadSupport.h"
#include "ServerRig.h"

#include <FrameMessages.h>
#include <JXUserApp.h>
#include <Page.h>
#include <Program.h>
#include <ProgramFile.h>

#include <frame_ids.h>
#include <records_ids.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// A start that fails is reported instead of ending the process.
int g_exitCode = 0;

// Runs the message loop until a tick of the timer has left the text in the file.
bool PumpUntilSaved(const std::string& path, const char* text, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (msg.message == WM_TIMER && msg.wParam == kAutoSaveTimer && ReadTextFile(path).find(text) != std::string::npos)
      return true;
  }
  return false;
}

// Goes on answering messages until the process is ended from outside.
[[noreturn]] void WaitToBeEnded() {
  for (;;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
    StartedEditor::Pump();
  }
}

int Save(const std::string& folder, const char* open, const char* eventName) {
  const char* minute = std::getenv("JX_RECOVERY_EDITOR_MINUTE");
  MessageBoxScript boxes;
  boxes.AllowUnplanned(IDOK);
  StartedEditor editor(folder + "\\MERANDOL.INI", LaunchArguments());
  EveryBlockSet settings;
  JXWinApp& session = *JXWinApp::Instance();
  std::ofstream marker(folder + "\\saved.txt");
  if (session.IsStandalone() || g_exitCode != 0) {
    marker << "not connected\n";
    return 10;
  }
  if (!PutFirstProgramOnServer(1210)) {
    marker << "no program on the server\n";
    return 11;
  }
  JXWinApp::SetAutoSaveMinute(static_cast<UINT>(std::atoi(minute ? minute : "0")));
  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, open));
  editor.Command(CM_FILE_OPEN);
  JXWinApp::SetSelectionRunner(nullptr);
  Program* program = editor.Frame().GetActiveProgram();
  Page* main = program ? program->GetMainPage() : nullptr;
  if (!main || !DrawEndAfterBegin(*main)) {
    marker << "nothing opened or drawn\n";
    WriteBoxLines(marker, boxes);
    return 12;
  }
  const std::string local = program->GetFileName();
  if (ReadTextFile(local).find("Goodbye") != std::string::npos) {
    marker << "saved before the timer\n";
    return 13;
  }
  if (!PumpUntilSaved(local, "Goodbye", 20000)) {
    marker << "the timer did not save\n";
    WriteBoxLines(marker, boxes);
    return 14;
  }
  marker << "saved=" << local << "\n";
  marker << "modified=" << (program->IsModified() ? 1 : 0) << "\n";
  WriteBoxLines(marker, boxes);
  marker.close();
  if (HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName)) {
    SetEvent(event);
    CloseHandle(event);
  }
  WaitToBeEnded();
}

int Recover(const std::string& folder) {
  MessageBoxScript boxes;
  boxes.Then(IDYES).AllowUnplanned(IDOK);
  std::ofstream report(folder + "\\report.txt");
  StartedEditor editor(folder + "\\MERANDOL.INI", LaunchArguments());
  EveryBlockSet settings;
  JXWinApp& session = *JXWinApp::Instance();
  report << "connected=" << (session.IsStandalone() || g_exitCode != 0 ? 0 : 1) << "\n";
  report << "documents=" << session.GetUserAppCount() << "\n";
  JXUserApp* app = session.GetActiveDocument();
  Program* program = editor.Frame().GetActiveProgram();
  if (app)
    report << "document=" << app->GetName().c_str() << "|" << app->GetAppID() << "\n";
  if (program) {
    Page* main = program->GetMainPage();
    report << "drawn-block=" << (main && main->FindPowerBlock("Goodbye") ? 1 : 0) << "\n";
    report << "modified=" << (program->IsModified() ? 1 : 0) << "\n";
    // The recovered work reaches the server with the next save.
    editor.Command(CM_FILE_SAVE);
    report << "modified-after-save=" << (program->IsModified() ? 1 : 0) << "\n";
    editor.Command(CM_FILE_CLOSE);
    StartedEditor::Pump();
    report << "documents-after-close=" << session.GetUserAppCount() << "\n";
  }
  WriteBoxLines(report, boxes);
  return 0;
}

} // namespace

int main() {
  const char* mode = std::getenv("JX_RECOVERY_EDITOR_MODE");
  const char* folder = std::getenv("JX_RECOVERY_EDITOR_FOLDER");
  if (!mode || !folder)
    return 200;
  UseLoginDouble();
  if (!GetModuleHandleA("jxlogin.dll"))
    return 201;
  JXWinApp::SetExitFunction([](unsigned code) { g_exitCode = static_cast<int>(code); });
  {
    const PreferencesFile preferences(std::string(folder) + "\\MERANDOL.INI");
    preferences.WriteText("Main", "Auto Save Enabled", "TRUE");
    preferences.WriteText("Main", "Auto Save Interval", "1");
  }
  if (std::strcmp(mode, "save") == 0) {
    const char* open = std::getenv("JX_RECOVERY_EDITOR_OPEN");
    const char* eventName = std::getenv("JX_RECOVERY_EDITOR_EVENT");
    return open && eventName ? Save(folder, open, eventName) : 202;
  }
  if (std::strcmp(mode, "recover") == 0)
    return Recover(folder);
  return 203;
}
