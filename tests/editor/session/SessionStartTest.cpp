// The start of a session from the launcher's command line.

#include <JXWinApp.h>
#include <TestSeams.h>

#include <JXFaultHandler.h>
#include <JXSoftObj.h>
#include <session_ids.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The session, the box script and the recorded codes are members, so each test gets fresh ones,
// while the fault handler, the exit function and the secrets reader outlive a test.
class SessionStart : public ::testing::Test {
protected:
  // The replaced exit function notes the code and returns, so the test process goes on and the
  // code after a failed start still runs.
  void SetUp() override {
    previousHandler = GetFaultHandler();
    SetFaultHandler(&session);
    previousExit = JXWinApp::SetExitFunction([this](unsigned code) { exitCodes.push_back(static_cast<int>(code)); });
  }
  // This runs before the members are destroyed, so no global is left pointing at the dead session
  // or at the lambda's captured fixture.
  void TearDown() override {
    JXWinApp::SetExitFunction(previousExit);
    JXWinApp::SetSecretsReader(nullptr);
    SetFaultHandler(previousHandler);
  }
  static std::string Text(unsigned id) {
    CString text;
    text.LoadString(GetModuleHandleA(nullptr), id);
    return text.c_str();
  }

  JXWinApp session{GetModuleHandleA(nullptr)};
  MessageBoxScript boxes;
  std::vector<int> exitCodes;
  JXWinApp::ExitFunction previousExit;
  JXFaultHandlerObj* previousHandler = nullptr;
};

} // namespace

TEST_F(SessionStart, AnEmptyLineStartsASessionWithoutServerAndEveryFeature) {
  session.ConnectToServer("");
  EXPECT_TRUE(exitCodes.empty());
  EXPECT_TRUE(session.IsStandalone());
  EXPECT_TRUE(session.HasAdvancedApps());
  EXPECT_TRUE(session.HasFaxMessaging());
  EXPECT_TRUE(session.HasSpeechRecognition());
  EXPECT_TRUE(session.MeetsServerVersion());
  EXPECT_STREQ(JXWinApp::GetServerVersion(), "");
  EXPECT_STREQ(session.GetSystemName(), "");
  for (int type : {398, 399, 412, 413, 414, 415, 401})
    EXPECT_FALSE(session.IsPowerBlockTypeUnavailable(type)) << type;
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SessionStart, SecretsThatDoNotArriveEndTheProcessWithAFailure) {
  JXWinApp::SetSecretsReader([] { return std::string("garbage"); });
  // The answer is queued first because the box comes up during ConnectToServer.
  boxes.Then(IDOK);
  session.ConnectToServer("Cadenzo : C:\\S : North : 0 : 10.0.0.7 : 0 : 0 :  : 4711 : 0 : 1 : 0 : <stdin> : 7 : "
                          "<stdin> : 636 : 2 : 0");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, Text(IDS_SERVER_NOT_AVAILABLE));
  // A fatal check, since the next line reads element 0 and an empty vector has none.
  ASSERT_EQ(exitCodes.size(), 1u);
  EXPECT_NE(exitCodes[0], 0);
  EXPECT_FALSE(session.IsStandalone());
}
