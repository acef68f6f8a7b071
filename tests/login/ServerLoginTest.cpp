// The log-on's steps against the stand-in server's directory: the anonymous
// bind, the location id, the user bind with each refusal, the administrator
// check, the password encoding and the expired password's change.

#include "LoginApp.h"
#include "LoginLogFile.h"
#include "LoginTestSupport.h"
#include "ServerConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

namespace {

// A connection whose password dialog answers from a script.
class ScriptedConnection : public CServerConnection {
public:
  using CServerConnection::CServerConnection;
  // Taken from the front, one for each time a new password is asked for.
  std::deque<std::string> answers;
  // The old password handed over at each question, in order.
  std::vector<std::string> askedWith;

protected:
  // Stands in for the modal dialog, so no window opens. The question is noted before the script is
  // looked at, so one that gets no answer is counted too. An empty script returns false, which the
  // log-on treats as the user's Cancel.
  bool AskNewPassword(const CString& oldPassword, CString& newPassword) override {
    askedWith.push_back(oldPassword.c_str());
    if (answers.empty())
      return false;
    newPassword = answers.front().c_str();
    answers.pop_front();
    return true;
  }
};

// Gives each test a fresh log, product values, box recorder and system description. A test changes
// the system before it builds its connection and then runs the three steps through LogOn.
class ServerLoginTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here makes the test framework skip the test's body, so nothing runs without
    // a directory server.
    ASSERT_FALSE(Env("JX_DIRECTORY_ADDRESS").empty()) << "run through tools/with-directory";
    values.Set("Cadenzo Version", "7.1.2");
    system.m_name = "Test Server";
    system.m_serverAddress = Env("JX_DIRECTORY_ADDRESS").c_str();
  }
  void TearDown() override {
    // A null value removes the key. The file outlives the test, so a version rule left in it would
    // refuse the log-ons of later tests. TearDown also runs after a failed assertion.
    WritePrivateProfileStringA("rules", "unsupportedclient", nullptr, Env("JX_SERVER_CONFIG").c_str());
  }
  // The steps build on one another, and the first that fails stops the chain, so the last error
  // text belongs to that step.
  bool LogOn(ScriptedConnection& connection) {
    return connection.Initialize() && connection.Connect() && connection.Login();
  }
  LoginLogFile log;
  ProductValues values;
  FrameworkBoxes boxes;
  CSystemInfo system;
};

TEST_F(ServerLoginTest, EachUserBindEndsAsTheServerSays) {
  struct Case {
    const char* user;
    const char* password;
    const char* location;
    const char* error; // null: logged on
    // Compared for rows that log on; the refused rows leave it null.
    const char* locationID;
  } cases[] = {
      {"400", "4711", "", nullptr, "2"},
      {"400", "1234", "", "Login Failed.  Please check log file and try again.", nullptr},
      {"410", "4711", "", "Access Denied for User: 410", nullptr},
      {"420", "4711", "", nullptr, "2"},
      {"430", "4711", "", "Access Denied for User: 430", nullptr},
      {"450", "4711", "", "Login Failed.  Please contact your administrator.", nullptr},
      {"460", "4711", "", nullptr, "2"},
      {"470", "4711", "Harbour (East)", nullptr, "5"},
      {"400", "4711", "Nowhere", "Could not determine a location ID from Location: Nowhere.", nullptr},
      {"400", "4711", "*", "Could not determine a location ID from Location: *.", nullptr},
      {"4*", "4711", "", "The user ID is the mailbox number: digits only.", nullptr},
  };
  // A new connection for each row keeps an error or a context of one user out of the next.
  // Parentheses and the asterisk have a meaning in an LDAP search filter, so the rows with them
  // need literal treatment: "Harbour (East)" must be found as location 5, while "*" must match no
  // location instead of the first one.
  for (const Case& c : cases) {
    ScriptedConnection connection(system, CLoginData(c.user, c.password, c.location), "");
    bool done = LogOn(connection);
    if (c.error) {
      EXPECT_FALSE(done) << c.user;
      EXPECT_STREQ(connection.GetLastErrorText(), c.error) << c.user;
      // A refused log-on must leave no encoded password behind for a caller to pick up.
      EXPECT_TRUE(connection.GetEncodedPassword().IsEmpty()) << c.user;
    } else {
      EXPECT_TRUE(done) << c.user << ": " << connection.GetLastErrorText().c_str();
      EXPECT_FALSE(connection.GetContextID().IsEmpty()) << c.user;
      EXPECT_STREQ(connection.GetLocationID(), c.locationID) << c.user;
      EXPECT_FALSE(connection.GetEncodedPassword().IsEmpty()) << c.user;
      // The encoded form must differ from what was typed, not merely be present.
      EXPECT_STRNE(connection.GetEncodedPassword(), c.password) << c.user;
    }
  }
  // Looked up after the whole table has run, so accepted and refused log-ons are both covered.
  EXPECT_EQ(log.Text().find("4711"), std::string::npos) << "no password is logged";
}

// The box keeps its text; the log it points to says what went wrong.
TEST_F(ServerLoginTest, AWrongPasswordIsLoggedAsRefused) {
  ScriptedConnection connection(system, CLoginData("400", "1234", ""), "");
  EXPECT_FALSE(LogOn(connection));
  EXPECT_STREQ(connection.GetLastErrorText(), "Login Failed.  Please check log file and try again.");
  // A copy of the log as it stands after the refusal; its length marks where the second log-on's
  // lines begin.
  const std::string text = log.Text();
  EXPECT_NE(text.find("The server refused the password of user 400."), std::string::npos) << text;
  EXPECT_EQ(text.find("1234"), std::string::npos) << "no password is logged";

  ScriptedConnection right(system, CLoginData("400", "4711", ""), "");
  EXPECT_TRUE(LogOn(right)) << right.GetLastErrorText().c_str();
  // The search starts at the old length. From the beginning it would find the first log-on's
  // refusal again.
  EXPECT_EQ(log.Text().find("refused the password", text.size()), std::string::npos)
      << "a log-on that passes logs no refusal";
}

TEST_F(ServerLoginTest, AnUnsupportedClientVersionIsNamed) {
  // The rule names the same version that SetUp stores as the product's own, so this client is the
  // one refused.
  WritePrivateProfileStringA("rules", "unsupportedclient", "7.1.2", Env("JX_SERVER_CONFIG").c_str());
  ScriptedConnection connection(system, CLoginData("400", "4711", ""), "");
  EXPECT_FALSE(LogOn(connection));
  EXPECT_STREQ(connection.GetLastErrorText(), "This version of Cadenzo is not supported by the Velmora Server.");
}

TEST_F(ServerLoginTest, AnUnreachableServerNamesSystemAndAddress) {
  // The test counts on nothing listening at port 1 of the local machine, so the connection fails
  // without a foreign host.
  system.m_serverAddress = "127.0.0.1:1";
  ScriptedConnection connection(system, CLoginData("400", "4711", ""), "");
  EXPECT_FALSE(LogOn(connection));
  std::string text = connection.GetLastErrorText().c_str();
  // Either text passes, as the failure may be reported by either of two steps.
  EXPECT_TRUE(text == "Could not connect to  LDAP server Test Server at 127.0.0.1:1" ||
              text == "Could not connect to ZEV server.")
      << text;
}

TEST_F(ServerLoginTest, ADialUpSystemIsRefusedWithTheDialUpText) {
  // This test names no phonebook through JX_PHONEBOOK, and the dial-up attempt must then end with
  // the text for missing networking.
  system.m_connectionType = CSystemInfo::kDialUp;
  system.m_dialUpEntry = "Office line";
  ScriptedConnection connection(system, CLoginData("400", "4711", ""), "");
  EXPECT_FALSE(LogOn(connection));
  EXPECT_STREQ(connection.GetLastErrorText(), "Error: No dial-up networking is installed on this computer.");
}

TEST_F(ServerLoginTest, ADialUpSystemLogsOnOverItsPhonebookEntryOrShowsTheFailedDial) {
  TempFolder folder;
  WriteTextFile(folder.File("phonebook.ini"), "[Office line]\r\nUser=ppp-user\r\nPassword=ppp-secret\r\n"
                                              "[Busy line]\r\nResult=676\r\nText=The line is busy.\r\n");
  // Has to be set before the connections below dial. The file gives "Office line" a user and
  // password to match, gives "Busy line" a fixed result and text, and has no entry "Gone line", so
  // each failing row fails for a different reason.
  SetEnvironmentVariableA("JX_PHONEBOOK", folder.File("phonebook.ini").c_str());
  struct Case {
    const char* entry;
    const char* password;
    const char* error; // null: logged on
  } cases[] = {
      {"Office line", "ppp-secret", nullptr},
      {"Busy line", "ppp-secret", "Error: The line is busy."},
      {"Office line", "wrong", "Error: Access was denied because the user name or password is not valid."},
      {"Gone line", "ppp-secret", "Error: The system could not find the phone book entry for this connection."},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since two rows share an entry and differ in the
    // password.
    SCOPED_TRACE(std::string(c.entry) + " " + c.password);
    system.m_connectionType = CSystemInfo::kDialUp;
    system.m_dialUpEntry = c.entry;
    system.m_dialUpUser = "ppp-user";
    system.m_dialUpPassword = c.password;
    ScriptedConnection connection(system, CLoginData("400", "4711", ""), "");
    // A row without an error text expects true, one with a text expects false.
    EXPECT_EQ(LogOn(connection), c.error == nullptr) << connection.GetLastErrorText().c_str();
    if (c.error) {
      EXPECT_STREQ(connection.GetLastErrorText(), c.error);
    }
  }
  // The environment belongs to the process, so the variable would otherwise point later tests at a
  // folder that is gone. The loop uses non-fatal checks, so this line is reached after a failed
  // row too.
  SetEnvironmentVariableA("JX_PHONEBOOK", nullptr);
  EXPECT_NE(log.Text().find("Starting PPP connection..."), std::string::npos);
}

TEST_F(ServerLoginTest, AnExpiredPasswordIsChangedAfterTheServersRefusals) {
  // One answer for each of the four refused passwords; the fifth is accepted and opens no box.
  boxes.Then(IDOK).Then(IDOK).Then(IDOK).Then(IDOK);
  ScriptedConnection connection(system, CLoginData("440", "4711", ""), "");
  // Used before, too short, one digit repeated, a run of digits, then a good one.
  connection.answers = {"135790", "2580", "777777", "345678", "582914"};
  // Fatal, because the box texts below are read by index and need a finished run.
  ASSERT_TRUE(LogOn(connection)) << connection.GetLastErrorText().c_str() << log.Text();
  ASSERT_EQ(boxes.Boxes().size(), 4u);
  EXPECT_EQ(boxes.Boxes()[0].text, "A previous password cannot be re-used.  Please try again.");
  EXPECT_EQ(boxes.Boxes()[1].text, "The new password was not long enough for this server.  Please try again.");
  EXPECT_EQ(boxes.Boxes()[2].text, "A trivial password was entered.  Please try again.");
  EXPECT_EQ(boxes.Boxes()[3].text, "A trivial password was entered.  Please try again.");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Password Change");
  // Five questions for five answers, and each time with the password from the log-on, not with the
  // one just refused.
  EXPECT_EQ(connection.askedWith, std::vector<std::string>(5, "4711")) << "each dialog checks the old password";
  // The connection's own log-on data must move to the accepted password.
  EXPECT_STREQ(connection.GetLoginData().m_password, "582914");
  EXPECT_FALSE(connection.GetContextID().IsEmpty());

  // A separate connection shows that the server kept the change: the new password is taken at the
  // first try and no question is asked.
  ScriptedConnection again(system, CLoginData("440", "582914", ""), "");
  EXPECT_TRUE(LogOn(again)) << again.GetLastErrorText().c_str();
  EXPECT_TRUE(again.askedWith.empty());
}

TEST_F(ServerLoginTest, CancellingThePasswordChangeEndsTheLogOn) {
  // No answers are scripted, so the first question counts as cancelled.
  ScriptedConnection connection(system, CLoginData("440", "4711", ""), "");
  EXPECT_FALSE(LogOn(connection));
  EXPECT_STREQ(connection.GetLastErrorText(), "Password change canceled by user.");
  EXPECT_EQ(connection.askedWith.size(), 1u);
}

TEST_F(ServerLoginTest, ASecondLoginOfALoggedOnConnectionReturnsAtOnce) {
  ScriptedConnection connection(system, CLoginData("400", "4711", ""), "");
  ASSERT_TRUE(LogOn(connection));
  // The id is kept to compare after the second call: a new bind that gave a new context would show
  // here.
  CString context = connection.GetContextID();
  EXPECT_TRUE(connection.Login());
  EXPECT_STREQ(connection.GetContextID(), context);
}

} // namespace
