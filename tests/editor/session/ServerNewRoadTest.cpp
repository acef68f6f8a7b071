// File New on the server, as a person starting with the tool meets it: the
// editor started as the launcher starts it, the stand-in server's components,
// its seed and its file space. A new application starts from the server's
// default program; a name that cannot be a file is refused with a message
// that says so, before anything is asked of the server.

#include "EditorHost.h"
#include "RoadSupport.h"
#include "ServerEditor.h"
#include "ServerRig.h"

#include <JXServerRec.h>
#include <JXUserApp.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>

#include <JXObArray.h>
#include <frame_ids.h>
#include <session_ids.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const EditorLogin kLogin = {"100", "2", Env("JX_CONTEXT_ID")};

// Each test gets its own folders, its own editor and a directory probe that looks at the server's
// entries apart from the editor, so a check does not rest on what the editor believes.
class ServerNewRoad : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Env("JX_DIRECTORY_ADDRESS").empty()) << "run through tools/with-directory";
    // COM is initialised before the probe and the editor are made, and TearDown releases both
    // before it uninitialises COM.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    installation = std::make_unique<ProductInstallation>(programs.Path());
    UseLoginDouble();
    probe = std::make_unique<DirectoryProbe>("100", "2", kLogin.context);
    {
      // The inner block ends as soon as the editor has started, which gives the test process its
      // own standard input back.
      SecretsOnStdin secrets(LaunchSecrets(kLogin));
      editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI"), LaunchLine(kLogin));
    }
    settings = std::make_unique<EveryBlockSet>();
  }
  void TearDown() override {
    // The runner is set through a static function and would outlast this test. The resets then
    // undo SetUp in reverse order; a pointer left empty by a SetUp that stopped early is simply
    // skipped.
    JXWinApp::SetSelectionRunner(nullptr);
    settings.reset();
    editor.reset();
    probe.reset();
    installation.reset();
    CoUninitialize();
  }
  JXWinApp& Session() { return *JXWinApp::Instance(); }
  Program* ActiveProgram() { return editor->Frame().GetActiveProgram(); }
  bool Listed(const std::string& name) {
    // The name is widened character by character and enters the filter as it stands, so it should
    // be plain ASCII without filter signs such as * or parentheses.
    return probe->Exists(L"(&(objectclass=APPPROFILE)(appname=" + std::wstring(name.begin(), name.end()) + L"))");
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

TEST_F(ServerNewRoad, ANewApplicationStartsFromTheServersDefaultProgram) {
  ASSERT_FALSE(Session().IsStandalone());
  NewApplicationNamed(*editor, "Fresh Desk");
  // This stops the test at once and prints the message, which tells more than the null program
  // that would follow.
  ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Last().text;
  ASSERT_NE(ActiveProgram(), nullptr) << "the new application is open";
  JXUserApp* app = Session().GetActiveDocument();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(std::string(app->GetName().c_str()), "Fresh Desk");
  Page* main = ActiveProgram()->GetMainPage();
  ASSERT_NE(main, nullptr);
  for (const char* name : {"Begin", "End", "Attendant", "Rotary"})
    EXPECT_NE(main->FindPowerBlock(name), nullptr) << name << " is on the new main page";
  PowerBlock* rotary = main->FindPowerBlock("Rotary");
  PowerBlock* attendant = main->FindPowerBlock("Attendant");
  // The loop above only records a missing block and goes on, so both pointers are checked again
  // before they are used.
  ASSERT_NE(rotary, nullptr);
  ASSERT_NE(attendant, nullptr);
  EXPECT_EQ(rotary->GetBlockType(), vok::kBlockRotaryDial);
  EXPECT_EQ(attendant->GetBlockType(), vok::kBlockCallTransfer);
  EXPECT_TRUE(Listed("Fresh Desk")) << "the server lists it";
  // Content that came from the default program does not count as a change, so closing now would
  // have nothing to save.
  EXPECT_FALSE(ActiveProgram()->IsModified());
}

TEST_F(ServerNewRoad, ANameThatCannotBeAFileIsRefusedWithItsReason) {
  boxes.Then(IDOK);
  NewApplicationNamed(*editor, "..");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const std::string text = boxes.Last().text;
  // Position 0 means the message begins with this sentence, and the text after it is left open.
  EXPECT_EQ(text.find("The application name '..' cannot be used"), 0u) << text;
  // The reason must be the name itself, not the advice given for a server that cannot be reached.
  EXPECT_EQ(text.find("check the connection"), std::string::npos) << text;
  EXPECT_EQ(ActiveProgram(), nullptr);
  EXPECT_EQ(Session().GetUserAppCount(), 0);
  // The probe asks the directory itself, so an entry left behind by a refused New would be found
  // even though the editor shows nothing open.
  EXPECT_FALSE(Listed("..")) << "nothing was created on the server";
}
