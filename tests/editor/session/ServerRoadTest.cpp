// The editor's road on a server, through the frame's commands, the client
// library, the server's components and a private directory: started as the
// launcher starts it, it lists the server's applications, opens one (taking
// its lock), edits, saves and builds it to the server, exports it and undoes
// the export, defines a voice item and imports it from a WAV file, saves it
// under a new name, deletes another application and closes; a second editor
// meanwhile sees the lock and is refused.

#include "EditorHost.h"
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "RoadSupport.h"
#include "LDAPValues.h"
#include "ModalDialogDriver.h"
#include "ServerEditor.h"
#include "ServerRig.h"

#include <JXMediaCalls.h>
#include <JXServerRec.h>
#include <JXUserApp.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>
#include <ProgramFile.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <frame_ids.h>
#include <records_ids.h>
#include <session_ids.h>
#include <vok/VokTypes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using D = ModalDialogDriver;

const EditorLogin kFirst = {"100", "2", Env("JX_CONTEXT_ID")};
const EditorLogin kSecond = {"200", "3", Env("JX_CONTEXT_ID_2")};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

std::string Media(const char* name) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  return Folder(exe) + "..\\test-data\\media\\" + name;
}

std::string Text(unsigned id) {
  CString text;
  text.LoadString(GetModuleHandleA(nullptr), id);
  return text.c_str();
}

// What the second editor reported, one "key=value" line each.
struct SecondEditorRun {
  DWORD exitCode = 0;
  std::vector<std::string> lines;
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

class ServerRoad : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Env("JX_DIRECTORY_ADDRESS").empty()) << "run through tools/with-directory";
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    installation = std::make_unique<ProductInstallation>(programs.Path());
    UseLoginDouble();
    probe = std::make_unique<DirectoryProbe>("100", "2", kFirst.context);
    {
      SecretsOnStdin secrets(LaunchSecrets(kFirst));
      editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI"), LaunchLine(kFirst));
    }
    settings = std::make_unique<EveryBlockSet>();
  }
  void TearDown() override {
    SetMediaFileChooser(nullptr);
    JXWinApp::SetSelectionRunner(nullptr);
    settings.reset();
    editor.reset();
    probe.reset();
    installation.reset();
    CoUninitialize();
  }

  UIMDIFrame& Frame() { return editor->Frame(); }
  JXWinApp& Session() { return *JXWinApp::Instance(); }
  Program* ActiveProgram() { return Frame().GetActiveProgram(); }
  std::string ProfileValue(int appID, const wchar_t* attribute) {
    return VisibleProfileValue(*probe, appID, attribute);
  }
  bool LockedBy(int appID, const std::wstring& user) { return ::LockedBy(*probe, appID, user); }

  // The second editor, started as the launcher starts it, opens the named
  // application; its process is stopped by its handle when it does not end.
  SecondEditorRun RunSecondEditor(const char* application) {
    SecondEditorRun run;
    const std::string reportPath = reports.File("second-editor.txt");
    DeleteFileA(reportPath.c_str());
    SetEnvironmentVariableA("JX_SECOND_EDITOR_OPEN", application);
    SetEnvironmentVariableA("JX_SECOND_EDITOR_REPORT", reportPath.c_str());
    EditorHostProcess process("session_second_editor.exe", kSecond);
    SetEnvironmentVariableA("JX_SECOND_EDITOR_OPEN", nullptr);
    SetEnvironmentVariableA("JX_SECOND_EDITOR_REPORT", nullptr);
    if (!process.Handle())
      return run;
    // This editor keeps answering its messages while the other one runs.
    const DWORD deadline = GetTickCount() + 60000;
    for (;;) {
      const DWORD now = GetTickCount();
      const DWORD left = now < deadline ? deadline - now : 0;
      const HANDLE handle = process.Handle();
      const DWORD woke = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_ALLINPUT);
      if (woke == WAIT_OBJECT_0)
        break;
      if (woke != WAIT_OBJECT_0 + 1) {
        ADD_FAILURE() << "the second editor did not end";
        process.Kill();
        break;
      }
      StartedEditor::Pump();
    }
    run.exitCode = process.ExitCode();
    std::istringstream report(ReadFile(reportPath));
    for (std::string entry; std::getline(report, entry);) {
      if (!entry.empty() && entry.back() == '\r')
        entry.pop_back();
      run.lines.push_back(entry);
    }
    return run;
  }

  TempFolder prefs;
  TempFolder programs;
  TempFolder reports;
  MessageBoxScript boxes;
  std::unique_ptr<ProductInstallation> installation;
  std::unique_ptr<DirectoryProbe> probe;
  std::unique_ptr<StartedEditor> editor;
  // After the editor, whose start installs the real settings records.
  std::unique_ptr<EveryBlockSet> settings;
};

} // namespace

TEST_F(ServerRoad, OpenEditSaveExportSaveAsDeleteWithASecondEditorRefused) {
  ASSERT_FALSE(Session().IsStandalone()) << "the launcher's line connects the editor";
  EXPECT_NE(std::string(Session().GetSystemName()).find("Stand-in server"), std::string::npos);
  ASSERT_TRUE(PutFirstProgramOnServer(1210));

  // Open lists the server's applications and opens the chosen one under its lock.
  std::vector<ListedApplication> listed;
  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, "Road Desk", &listed));
  editor->Command(CM_FILE_OPEN);
  std::vector<std::string> names;
  for (const ListedApplication& row : listed)
    names.push_back(row.name);
  for (const char* name : {"Road Desk", "Old Road", "Order Desk", "Main"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is listed";
  ASSERT_NE(ActiveProgram(), nullptr);
  JXUserApp* app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->GetAppID(), 1210);
  const std::string local = programs.File("Road Desk.ed");
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), local);
  EXPECT_TRUE(LockedBy(1210, L"100"));
  EXPECT_FALSE(ActiveProgram()->IsModified());
  EXPECT_STREQ(Frame().RecentProgramPath(1), "Road Desk|1210|1");

  // Edit: an End block after Begin makes the program complete.
  Page* main = ActiveProgram()->GetMainPage();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(DrawEndAfterBegin(*main), nullptr);
  ASSERT_TRUE(app->IsComplete());

  // Save builds it and sends the program and its runtime file; the server offers it as a service.
  editor->Command(CM_FILE_SAVE);
  EXPECT_FALSE(ActiveProgram()->IsModified());
  ASSERT_TRUE(FileExists(programs.File("Road Desk.run")));
  EXPECT_EQ(ProfileValue(1210, L"compiledok"), "1");
  EXPECT_EQ(ReadFile(ProfileValue(1210, L"runfilepath")), ReadFile(programs.File("Road Desk.run")));
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=APPSERVICE)(appid=1210)(sysserviceid=3))"));
  const std::string sent = ProfileValue(1210, L"appvernum");
  EXPECT_NE(ReadFile(ServerFile("kestrane\\apps\\1210\\v" + sent + ".ED")).find("Goodbye"), std::string::npos)
      << "the server holds the edited program as version " << sent;

  // Export: the Continue block, the library file on the server; then undone.
  editor->Command(CM_FILE_EXPORT);
  EXPECT_TRUE(app->IsExported());
  EXPECT_NE(main->FindPowerBlock("Continue"), nullptr);
  EXPECT_EQ(ProfileValue(1210, L"importable"), "1");
  ASSERT_TRUE(FileExists(programs.File("Road Desk.rll")));
  EXPECT_EQ(ReadFile(ProfileValue(1210, L"rllfilepath")), ReadFile(programs.File("Road Desk.rll")));
  EXPECT_FALSE(ActiveProgram()->IsModified());
  editor->Command(CM_FILE_UNDO_EXPORT);
  EXPECT_FALSE(app->IsExported());
  EXPECT_EQ(main->FindPowerBlock("Continue"), nullptr);
  EXPECT_EQ(ProfileValue(1210, L"importable"), "0");
  EXPECT_FALSE(ActiveProgram()->IsModified());

  // A voice item as a user makes it: Application > Voice Items, Add with its ID and name, and
  // Import in the content dialog that follows, from the WAV file chosen in the file dialog.
  ASSERT_TRUE(Session().GetCommandHandler()->IsEnabled(CM_DEFINE_VOICE_ITEMS));
  const std::string wav = Media("voice-8k-pcm16.wav");
  ASSERT_TRUE(FileExists(wav)) << wav;
  std::string chooserTitle;
  SetMediaFileChooser([&](HWND, const JXMediaFileKind& kind, std::string& path) {
    chooserTitle = SessionString(kind.titleId).c_str();
    path = wav;
    return true;
  });
  std::vector<std::string> captions;
  {
    D dialogs;
    HWND items = nullptr;
    dialogs.Then([&](HWND dialog) {
      items = dialog;
      D::Press(dialog, IDC_ITEMS_ADD);
    });
    dialogs.Then([](HWND dialog) {
      D::Type(dialog, IDC_ITEM_ID, "5");
      D::Type(dialog, IDC_ITEM_NAME, "Welcome");
      D::Press(dialog, IDOK);
    });
    dialogs.Then([&](HWND dialog) {
      // The import is over before either dialog is closed.
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ITEM_IMPORT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_ITEM_IMPORT)));
      D::Press(dialog, IDOK);
      D::Press(items, IDOK);
    });
    editor->Command(CM_DEFINE_VOICE_ITEMS);
    captions = dialogs.Captions();
  }
  SetMediaFileChooser(nullptr);
  EXPECT_EQ(captions, (std::vector<std::string>{"Define voice items", "Add voice item", "Edit voice item content"}));
  EXPECT_EQ(chooserTitle, "Import voice item");
  ASSERT_EQ(app->VoiceItems()->GetSize(), 1);
  auto* welcome = static_cast<JXSoftRec*>(app->VoiceItems()->GetAt(0));
  EXPECT_EQ(std::string(JXFieldValue(FLD_VOICE_NAME, welcome).GetText().c_str()), "Welcome");
  EXPECT_EQ(JXFieldValue(FLD_VOICE_ID, welcome).GetInt16(), 5);
  EXPECT_TRUE(ActiveProgram()->IsModified());
  // The server holds the converted recording in the application's media file.
  const std::string media = JXFieldValue(FLD_APP_MISA_PATH, app).GetText().c_str();
  EXPECT_EQ(ReadFile(media + "\\R5.WAV").substr(0, 4), "VLVB") << media;

  // Save As moves the application to a new name and ID and unlocks the old one.
  JXWinApp::SetSelectionRunner([](unsigned short dialog, int, JXServerRec& record) {
    EXPECT_EQ(dialog, SDLG_FILE_SAVE_AS);
    if (record.Applications()->GetSize() != 1)
      return 2;
    static_cast<JXUserApp*>(record.Applications()->GetAt(0))->SetIdentity("Road Copy", 1212, 1);
    return 1;
  });
  editor->Command(CM_FILE_SAVE_AS);
  ASSERT_EQ(Session().GetActiveDocument(), app);
  EXPECT_EQ(std::string(app->GetName().c_str()), "Road Copy");
  EXPECT_EQ(app->GetAppID(), 1212);
  EXPECT_EQ(std::string(ActiveProgram()->GetFileName()), programs.File("Road Copy.ed"));
  EXPECT_TRUE(FileExists(programs.File("Road Copy.ed")));
  EXPECT_FALSE(FileExists(local)) << "the old name's local files go";
  EXPECT_TRUE(LockedBy(1212, L"100"));
  EXPECT_FALSE(LockedBy(1210, L"*"));
  EXPECT_EQ(ProfileValue(1212, L"compiledok"), "1");
  EXPECT_EQ(ProfileValue(1210, L"appname"), "Road Desk") << "the source stays as it was last saved";
  EXPECT_FALSE(ActiveProgram()->IsModified());
  EXPECT_STREQ(Frame().RecentProgramPath(1), "Road Copy|1212|1");

  // Delete another application.
  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_DELETE, "Old Road"));
  editor->Command(CM_FILE_DELETE);
  EXPECT_FALSE(probe->Exists(L"(&(objectclass=APPLICATION)(appid=1211))"));
  EXPECT_TRUE(probe->Exists(L"(&(objectclass=APPLICATION)(appid=1212))"));

  // A second editor sees the lock in its list and is refused the application.
  SecondEditorRun second = RunSecondEditor("Road Copy");
  EXPECT_EQ(second.exitCode, 0u);
  std::string report;
  for (const std::string& line : second.lines)
    report += line + "\n";
  EXPECT_TRUE(second.Has("connected=1")) << report;
  EXPECT_TRUE(second.Has("listed-lock=100")) << "its Open list shows who holds the lock";
  EXPECT_TRUE(second.Has("documents=0"));
  std::string refused = Text(IDS_OPEN_LOCKED);
  std::replace(refused.begin(), refused.end(), '\n', '|');
  EXPECT_TRUE(second.Has("box=" + refused)) << "it is told the application is being updated:\n" << report;
  EXPECT_TRUE(LockedBy(1212, L"100")) << "the first editor keeps its lock";

  // Close unlocks it and removes the local copy.
  JXWinApp::SetSelectionRunner(nullptr);
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  EXPECT_EQ(Session().GetUserAppCount(), 0);
  EXPECT_EQ(ActiveProgram(), nullptr);
  EXPECT_FALSE(LockedBy(1212, L"*"));
  EXPECT_FALSE(FileExists(programs.File("Road Copy.ed")));
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
}
