// An open or a new that the server granted but whose program file cannot be
// read, through the frame, the client library and the stand-in server: the
// session ends with it, so nothing stays locked, listed or left in the
// program folder, and the next try opens the application.

#include "EditorHost.h"
#include "FrameProgramSample.h"
#include "FrameTestSupport.h"
#include "RoadSupport.h"
#include "ServerEditor.h"
#include "ServerRig.h"

#include <JXServerRec.h>
#include <JXUserApp.h>
#include <Program.h>

#include <Page.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <frame_ids.h>
#include <jx/JXClientApi.h>
#include <records_ids.h>
#include <session_ids.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const EditorLogin kUser = {"100", "2", Env("JX_CONTEXT_ID")};
const char* const kDamaged = "Kestrane program\r\n\x01\x02 not a record\r\nPage|\r\n";

// A message as the box shows it: the line ends of the string table become CR LF.
std::string Text(unsigned id) {
  std::string text = SessionString(id).c_str(), shown;
  for (char ch : text)
    shown += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return shown;
}

// A file of the server's file space with other content while this lives.
class ServerFileContent {
public:
  ServerFileContent(const std::string& rest, const std::string& content) : m_path(ServerFile(rest)) {
    m_existed = FileExists(m_path);
    if (m_existed)
      m_previous = ReadTextFile(m_path);
    CreateDirectoryA(m_path.substr(0, m_path.find_last_of('\\')).c_str(), nullptr);
    WriteTextFile(m_path, content);
  }
  ~ServerFileContent() {
    if (m_existed)
      WriteTextFile(m_path, m_previous);
    else
      DeleteFileA(m_path.c_str());
  }
  ServerFileContent(const ServerFileContent&) = delete;
  ServerFileContent& operator=(const ServerFileContent&) = delete;

private:
  std::string m_path, m_previous;
  bool m_existed = false;
};

class SavedWorkOnServer : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Env("JX_DIRECTORY_ADDRESS").empty()) << "run through tools/with-directory";
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    installation = std::make_unique<ProductInstallation>(programs.Path());
    UseLoginDouble();
    probe = std::make_unique<DirectoryProbe>("100", "2", kUser.context);
    {
      SecretsOnStdin secrets(LaunchSecrets(kUser));
      editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI"), LaunchLine(kUser));
    }
    settings = std::make_unique<EveryBlockSet>();
  }
  void TearDown() override {
    JXWinApp::SetSelectionRunner(nullptr);
    settings.reset();
    editor.reset();
    probe.reset();
    installation.reset();
    CoUninitialize();
  }

  JXWinApp& Session() { return *JXWinApp::Instance(); }
  Program* ActiveProgram() { return editor->Frame().GetActiveProgram(); }
  bool LockedBy(int appID, const std::wstring& user) { return ::LockedBy(*probe, appID, user); }
  bool LocalFileLeft(const char* name) {
    return FileExists(programs.File(std::string(name) + ".ED")) ||
           FileExists(programs.File(std::string(name) + ".BAK"));
  }

  TempFolder prefs;
  TempFolder programs;
  MessageBoxScript boxes;
  std::unique_ptr<ProductInstallation> installation;
  std::unique_ptr<DirectoryProbe> probe;
  std::unique_ptr<StartedEditor> editor;
  std::unique_ptr<EveryBlockSet> settings;
};

} // namespace

TEST_F(SavedWorkOnServer, AnOpenWhoseProgramFileCannotBeReadLeavesNoLockAndTheNextOpenWorks) {
  ASSERT_FALSE(Session().IsStandalone());
  {
    ServerFileContent damaged("kestrane\\apps\\1210\\v1.ED", kDamaged);
    boxes.AllowUnplanned(IDOK);
    JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, "Road Desk"));
    editor->Command(CM_FILE_OPEN);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes()[0].text, "Error reading file or unexpected end of file");
    EXPECT_EQ(Session().GetUserAppCount(), 0);
    EXPECT_EQ(ActiveProgram(), nullptr);
    EXPECT_FALSE(LockedBy(1210, L"*")) << "the session the server granted is closed";
    EXPECT_FALSE(LocalFileLeft("Road Desk")) << "no copy of the unreadable file stays";
  }

  // The program readable again: the next open is neither refused as open
  // here nor asked about the person's own lock.
  ASSERT_TRUE(PutFirstProgramOnServer(1210));
  MessageBoxScript again;
  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, "Road Desk"));
  editor->Command(CM_FILE_OPEN);
  EXPECT_TRUE(again.Boxes().empty()) << again.Last().text;
  ASSERT_EQ(Session().GetUserAppCount(), 1);
  EXPECT_TRUE(LockedBy(1210, L"100"));
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();
  EXPECT_FALSE(LockedBy(1210, L"*"));
}

TEST_F(SavedWorkOnServer, ANewWhoseFirstProgramCannotBeReadLeavesNoApplicationBehind) {
  ASSERT_FALSE(Session().IsStandalone());
  ServerFileContent damaged("kestrane\\default\\default.ED", kDamaged);
  boxes.AllowUnplanned(IDOK);
  NewApplicationNamed(*editor, "Demo Flow");
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(boxes.Boxes()[0].text, "Error reading file or unexpected end of file");
  EXPECT_EQ(Session().GetUserAppCount(), 0);
  EXPECT_EQ(ActiveProgram(), nullptr);
  EXPECT_FALSE(probe->Exists(L"(&(objectclass=APPLICATION)(appname=Demo Flow))")) << "no application is listed";
  EXPECT_FALSE(probe->Exists(L"(&(objectclass=APPLICATION)(lockinguser=100))")) << "no lock stays";
  EXPECT_FALSE(LocalFileLeft("Demo Flow"));
}

// What the person meets next: File Open's list, and a New of the same name.
TEST_F(SavedWorkOnServer, AFailedNewIsNotListedInOpenAndItsNameIsFreeAgain) {
  ASSERT_FALSE(Session().IsStandalone());
  {
    ServerFileContent damaged("kestrane\\default\\default.ED", kDamaged);
    boxes.AllowUnplanned(IDOK);
    NewApplicationNamed(*editor, "Demo Flow");
    ASSERT_FALSE(boxes.Boxes().empty());
    ASSERT_EQ(Session().GetUserAppCount(), 0);
  }
  EXPECT_FALSE(probe->Exists(L"(&(objectclass=APPPROFILE)(appname=Demo Flow))")) << "no version of it stays";

  std::vector<ListedApplication> listed;
  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, "Road Desk", &listed));
  editor->Command(CM_FILE_OPEN);
  ASSERT_FALSE(listed.empty());
  for (const ListedApplication& row : listed)
    EXPECT_NE(row.name, "Demo Flow") << "listed with id " << row.id;
  editor->Command(CM_FILE_CLOSE);
  StartedEditor::Pump();

  MessageBoxScript again;
  NewApplicationNamed(*editor, "Demo Flow");
  EXPECT_TRUE(again.Boxes().empty()) << again.Last().text;
  ASSERT_EQ(Session().GetUserAppCount(), 1);
  EXPECT_EQ(std::string(Session().GetActiveDocument()->GetName().c_str()), "Demo Flow");
}

namespace {
// Road Desk open, drawn complete and saved, with the restore notice as its
// description: the next save-type command sends the properties first.
void OpenWithTheRestoreNotice(StartedEditor& editor, JXUserApp*& app) {
  ASSERT_TRUE(PutFirstProgramOnServer(1210));
  JXWinApp::SetSelectionRunner(PickFromList(SDLG_FILE_OPEN, "Road Desk"));
  editor.Command(CM_FILE_OPEN);
  app = JXWinApp::Instance()->GetActiveDocument();
  ASSERT_NE(app, nullptr);
  ASSERT_NE(DrawEndAfterBegin(*app->GetProgram()->GetMainPage()), nullptr);
  editor.Command(CM_FILE_SAVE);
  ASSERT_TRUE(app->IsComplete());
  JXFieldValue(FLD_APP_DESCRIPTION, app).SetText(SessionString(IDS_RESTORE_NOTICE));
  app->Commit();
}
} // namespace

// The library's session gone behind the editor's back: the server refuses the properties.
TEST_F(SavedWorkOnServer, AnExportWhosePropertiesAreRefusedLeavesTheProgramUnexported) {
  JXUserApp* app = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenWithTheRestoreNotice(*editor, app));
  ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
  ASSERT_EQ(JXFileClose(1, 1210), JX_RC_OK);
  boxes.Then(IDOK);
  editor->Command(CM_FILE_EXPORT);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, Text(IDS_PROPERTIES_FAILED));
  EXPECT_FALSE(app->IsExported());
  EXPECT_EQ(app->GetProgram()->GetMainPage()->FindPowerBlock("Continue"), nullptr);
  EXPECT_TRUE(app->GetProgram()->IsModified());
}
