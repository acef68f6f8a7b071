// The editor's command line and the pipe that carries the session's secrets.

#include "LaunchEditor.h"
#include "LoginApp.h"
#include "LoginLogFile.h"
#include "LoginTestSupport.h"
#include "RecordingEditor.h"

#include <gtest/gtest.h>

namespace {

// Checks how a session becomes the editor's command line plus a separate string of secrets, and
// how a start succeeds or fails. Session gives one valid set of values; the LaunchLineTest cases
// change a copy and call BuildLaunchLine directly. The LaunchTest cases run LaunchEditor for real
// and judge it by its return value, the recorded command line, the framework boxes and the log.
JXLaunchSession Session() {
  JXLaunchSession s;
  s.systemLocation = "Main Office";
  s.systemName = "Head Office";
  s.serverAddress = "10.1.2.3";
  s.userID = "400";
  s.customerID = "1";
  s.contextID = "ctx-5f2a";
  s.locationID = "2";
  s.encodedPassword = "ENC9x";
  s.sslLevel = 2;
  s.sslPort = 636;
  return s;
}

// The password and the context are replaced by <stdin> on the line; the server address, user id
// and port stand there in clear.
const char* const kExpectedArguments = "Cadenzo : Main Office : Head Office : 0 : 10.1.2.3 : 0 : 0 : 0 : 400 : 0 : 1 : "
                                       "1 : <stdin> : 2 : <stdin> : 636 : 2 : 20011947";

TEST(LaunchLineTest, PiecesInOrderAndNoSecretOnTheLine) {
  CString arguments, secrets;
  ASSERT_TRUE(BuildLaunchLine(Session(), arguments, secrets));
  EXPECT_STREQ(arguments, kExpectedArguments);
  // Each secret is preceded by its length and a colon: ENC9x has 5 characters and ctx-5f2a has 8,
  // so the reader needs no separator between them.
  EXPECT_STREQ(secrets, "5:ENC9x8:ctx-5f2a");
  // Find answers -1 when the text does not occur.
  EXPECT_LT(arguments.Find("ENC9x"), 0);
  EXPECT_LT(arguments.Find("ctx-5f2a"), 0);
}

TEST(LaunchLineTest, AnEmptyLocationIsTwoBlanksBetweenColons) {
  JXLaunchSession s = Session();
  s.systemLocation = "";
  CString arguments, secrets;
  ASSERT_TRUE(BuildLaunchLine(s, arguments, secrets));
  EXPECT_EQ(arguments.Find("Cadenzo :  : Head Office : "), 0) << arguments.c_str();
}

// The pieces are joined by " : ", so a piece that holds this separator would be read as two.
TEST(LaunchLineTest, PiecesThatCannotTravelWholeAreRefused) {
  struct Case {
    const char* what;
    void (*change)(JXLaunchSession&);
  } cases[] = {
      {"separator in the name", [](JXLaunchSession& s) { s.systemName = "Head : Office"; }},
      {"quote in the location", [](JXLaunchSession& s) { s.systemLocation = "Main \"Office\""; }},
      {"leading colon", [](JXLaunchSession& s) { s.locationID = ":2"; }},
      {"trailing colon", [](JXLaunchSession& s) { s.serverAddress = "host:"; }},
      {"separator in the password", [](JXLaunchSession& s) { s.encodedPassword = "a : b"; }},
      {"separator in the context", [](JXLaunchSession& s) { s.contextID = "c : d"; }},
      {"user id with letters", [](JXLaunchSession& s) { s.userID = "40a"; }},
      {"empty user id", [](JXLaunchSession& s) { s.userID = ""; }},
      {"customer id with a sign", [](JXLaunchSession& s) { s.customerID = "-1"; }},
      {"port above 65535", [](JXLaunchSession& s) { s.sslPort = 65536; }},
      {"level 3", [](JXLaunchSession& s) { s.sslLevel = 3; }},
  };
  // Every case starts from a fresh valid session, so its one change is the sole reason for the
  // refusal.
  for (const Case& c : cases) {
    JXLaunchSession s = Session();
    c.change(s);
    CString arguments, secrets;
    EXPECT_FALSE(BuildLaunchLine(s, arguments, secrets)) << c.what;
  }
}

class LaunchTest : public ::testing::Test {
protected:
  LoginLogFile log;
  ProductValues values;
  FrameworkBoxes boxes;
};

TEST_F(LaunchTest, TheEditorGetsTheLineAndReadsTheSecretsFromItsInput) {
  RecordingEditor editor(values);
  EXPECT_EQ(LaunchEditor(Session()), 1);
  std::string text;
  ASSERT_TRUE(editor.WaitForRecord(text));
  // The program's path is in quotes, which keeps a folder name with blanks in one piece.
  std::string expectedLine = "\"" + editor.BinDir() + "\\jxqplui.exe\" " + kExpectedArguments;
  EXPECT_EQ(text, expectedLine + "\n5:ENC9x8:ctx-5f2a");
  EXPECT_NE(log.Text().find("Cadenzo launched successfully"), std::string::npos);
}

TEST_F(LaunchTest, AFolderWithoutTheEditorIsReportedWithTheErrorNumber) {
  TempFolder empty;
  // Path() ends with a backslash, which is cut off here; the path expected in the log below shows
  // that the launcher puts one back.
  values.Set("BinDir", empty.Path().substr(0, empty.Path().size() - 1));
  // The answer has to be planned before the launch, because the box comes up inside LaunchEditor.
  boxes.Then(IDOK);
  EXPECT_EQ(LaunchEditor(Session()), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Failed to launch Cadenzo.");
  EXPECT_NE(log.Text().find("Error launching Cadenzo. errno = 2, Error text: \"No such file or directory\""),
            std::string::npos)
      << log.Text();
  const std::string named = "the editor \"" + empty.Path() + "jxqplui.exe\" could not be started (Windows error 2)";
  EXPECT_NE(log.Text().find(named), std::string::npos) << log.Text();
}

TEST_F(LaunchTest, AMissingProgramFolderSettingStopsTheStart) {
  // The fixture's values put the removed setting back when the test ends.
  values.Remove("BinDir");
  boxes.Then(IDOK);
  EXPECT_EQ(LaunchEditor(Session()), 0);
  EXPECT_EQ(boxes.Last().text, "Failed to launch Cadenzo.");
  EXPECT_NE(log.Text().find("Cadenzo Launcher: BinDir registry entry not found!"), std::string::npos);
}

} // namespace
