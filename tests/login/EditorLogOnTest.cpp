// The whole log-on as an administrator meets it: the login dialog logs on to
// the stand-in server and starts this build's editor, which comes up
// connected to that server with the session the log-on handed it.

#include "LoginExports.h"
#include "LoginLogFile.h"
#include "LoginTestSupport.h"
#include "RecordingEditor.h"
#include "login_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The editor's frame once it shows the caption, or null when the editor ended first.
HWND WaitForFrame(HANDLE editor, const char* caption) {
  for (int i = 0; i < 1200; ++i) {
    if (HWND frame = FindWindowA("UIFRAME", caption))
      return frame;
    if (WaitForSingleObject(editor, 50) == WAIT_OBJECT_0)
      return nullptr;
  }
  return nullptr;
}

class EditorLogOnTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Env("JX_DIRECTORY_ADDRESS").empty()) << "run through tools/with-directory";
    values.Set("Cadenzo Version", "7.1.2");
    // The editor with the tests' switches lies in a folder of its own.
    values.Set("BinDir", ProgramFolder() + "\\probed");
    values.Set("ProgDir", programs.Path());
    SetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", boxLog.c_str());
  }
  void TearDown() override { SetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", nullptr); }
  SystemsFile systems;
  LoginLogFile log;
  ProductValues values;
  FrameworkBoxes boxes;
  DialogDriver driver;
  TempFolder programs;
  TempFolder folder;
  std::string boxLog = folder.File("editor-boxes.txt");
};

TEST_F(EditorLogOnTest, TheLogOnStartsTheEditorConnectedToTheServer) {
  StoreSystem("Main", Env("JX_DIRECTORY_ADDRESS"));
  driver.Then([](HWND dialog) {
    SelectSystem(dialog, "Main");
    SetField(dialog, IDC_USER_ID, "400");
    SetField(dialog, IDC_PASSWORD, "4711");
    Click(dialog, IDC_LOGIN_OK);
  });
  ASSERT_EQ(JXCadenzoLogin(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  HANDLE editor = OpenStartedEditor();
  ASSERT_NE(editor, nullptr) << log.Text();

  // The caption names the system and the version the server reported.
  HWND frame = WaitForFrame(editor, "Cadenzo - Main (Velmora Server Version 7.1.0)");
  EXPECT_NE(frame, nullptr) << ReadTextFile(boxLog);
  if (frame)
    PostMessageA(frame, WM_CLOSE, 0, 0);
  else
    TerminateProcess(editor, 99);
  EXPECT_EQ(WaitForSingleObject(editor, 60000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(editor, &code);
  CloseHandle(editor);
  EXPECT_EQ(code, 0u) << "the editor ends its session and exits normally";
  EXPECT_FALSE(FileExists(boxLog)) << ReadTextFile(boxLog);
}

} // namespace
