// The client library's relogin with the real login library beside it: the
// server drops the editor's session, the next directory call asks the
// administrator for the password again and goes on with the new session.

#include "LoginTestSupport.h"

#include <jx/JXClientApi.h>

#include <gtest/gtest.h>

#include <winldap.h>

#include <cstring>

namespace {

// Control ids of the relogin dialog, which have to match its template. The password field also
// serves to tell that dialog from the others.
constexpr int kReloginPassword = 21301;
constexpr int kReloginOk = 52001;
constexpr int kReloginCancel = 52002;

// Answers the login library's relogin dialog with one password; any other
// dialog (a message box of the failed try) is noted and ends the relogin.
struct ReloginAnswers {
  // Read each time a relogin dialog opens, so a test can change it between two calls.
  const char* password = "4711";
  int reloginDialogs = 0;
  int otherDialogs = 0;
  // The relogin dialog seen last, kept so that it can be cancelled once a message box has appeared
  // over it.
  HWND relogin = nullptr;
};
// A hook procedure gets no pointer of the caller's own, so the running test's answers are reached
// through this global. Null makes the hook pass everything on.
ReloginAnswers* g_answers = nullptr;

// This kind of hook runs after the window has handled the message, so at WM_INITDIALOG the
// dialog's own set-up is done and does not overwrite the password entered here.
LRESULT CALLBACK Answer(int code, WPARAM w, LPARAM l) {
  auto* message = reinterpret_cast<CWPRETSTRUCT*>(l);
  if (code == HC_ACTION && message->message == WM_INITDIALOG && g_answers) {
    HWND dialog = message->hwnd;
    if (HWND field = GetDlgItem(dialog, kReloginPassword)) {
      ++g_answers->reloginDialogs;
      g_answers->relogin = dialog;
      SetWindowTextA(field, g_answers->password);
      // Posted, not sent: the click waits in the queue until the dialog has finished opening and
      // its message loop runs.
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kReloginOk, BN_CLICKED), (LPARAM)GetDlgItem(dialog, kReloginOk));
    } else {
      ++g_answers->otherDialogs;
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      // The cancel is queued behind the IDOK that closes the box. Without it the relogin dialog
      // would stay open after the refused password and the test would hang.
      if (g_answers->relogin)
        PostMessageA(g_answers->relogin, WM_COMMAND, MAKEWPARAM(kReloginCancel, BN_CLICKED),
                     (LPARAM)GetDlgItem(g_answers->relogin, kReloginCancel));
    }
  }
  return CallNextHookEx(nullptr, code, w, l);
}

// The server forgets a session, as when it ends one that lay idle too long.
bool DropSession(const std::string& context) {
  std::string config = Env("JX_SERVER_CONFIG"), address = Env("JX_DIRECTORY_ADDRESS");
  char admin[256] = {}, secret[256] = {}, suffix[128] = {};
  GetPrivateProfileStringA("directory", "admin", "", admin, sizeof admin, config.c_str());
  GetPrivateProfileStringA("directory", "secret", "", secret, sizeof secret, config.c_str());
  GetPrivateProfileStringA("directory", "suffix", "", suffix, sizeof suffix, config.c_str());
  size_t colon = address.rfind(':');
  std::string host = address.substr(0, colon);
  // The text after the last colon is the port: server:3890 gives host server and port 3890.
  // Without a colon the whole address is the host and the port is 389.
  ULONG port = colon == std::string::npos ? 389 : strtoul(address.c_str() + colon + 1, nullptr, 10);
  LDAP* directory = ldap_initA(const_cast<char*>(host.c_str()), port);
  if (!directory)
    return false;
  ULONG version = LDAP_VERSION3;
  // The protocol version has to be set before the bind, which uses it.
  ldap_set_option(directory, LDAP_OPT_PROTOCOL_VERSION, &version);
  std::string entry = "contextid=" + context + "," + suffix;
  // The delete runs only after a successful bind and fails for an entry that does not exist, so
  // true means that there was a session and it is gone.
  bool dropped = ldap_simple_bind_sA(directory, admin, secret) == LDAP_SUCCESS &&
                 ldap_delete_sA(directory, const_cast<char*>(entry.c_str())) == LDAP_SUCCESS;
  ldap_unbind(directory);
  return dropped;
}

using ReloginExport = int(__cdecl*)(const char*, const char*, const char*, const char*, const char*, int, int, char*,
                                    char*);

// Opens a session through the login library, hands it to the client library and lets the test
// delete it on the server. The dialogs are modal and block the test's thread, so the hook answers
// them from inside that thread, and the counts in answers show afterwards how many came up.
class ClientReloginTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Env("JX_DIRECTORY_ADDRESS").empty()) << "run through tools/with-directory";
    values.Set("Cadenzo Version", "7.1.2");
    values.Set("ProgDir", programs.Path());
    SetEnvironmentVariableA("JX_TOOLKIT_LOG", folder.File("login.txt").c_str());
    g_answers = &answers;
    // The hook covers this thread only, so the dialogs must open on the thread that runs the test.
    hook = SetWindowsHookExA(WH_CALLWNDPROCRET, Answer, nullptr, GetCurrentThreadId());
  }
  void TearDown() override {
    // The client library is shut down first, while the hook can still answer a dialog; the answers
    // are detached only once the hook is gone.
    JXTermCadenzo();
    UnhookWindowsHookEx(hook);
    g_answers = nullptr;
    SetEnvironmentVariableA("JX_TOOLKIT_LOG", nullptr);
  }
  // A session of user 400, logged on through the login library as the launcher does.
  bool LogOn(std::string& context, std::string& password) {
    HMODULE login = LoadLibraryA("jxlogin.dll");
    auto relogin =
        login ? reinterpret_cast<ReloginExport>(reinterpret_cast<void*>(GetProcAddress(login, "JXCadenzoRelogin")))
              : nullptr;
    char newContext[64] = {}, newPassword[64] = {};
    // Zero means success. The password handed back, not the one typed, is what the tests pass to
    // JXInitCadenzo.
    if (!relogin || relogin("400", "1", "Main", address.c_str(), "2", 0, 636, newContext, newPassword) != 0)
      return false;
    context = newContext;
    password = newPassword;
    return true;
  }
  std::string address = Env("JX_DIRECTORY_ADDRESS");
  ProductValues values;
  TempFolder programs;
  TempFolder folder;
  ReloginAnswers answers;
  HHOOK hook = nullptr;
};

TEST_F(ClientReloginTest, ADroppedSessionIsLoggedOnAgainAndTheCallGoesOn) {
  std::string context, password;
  ASSERT_TRUE(LogOn(context, password));
  ASSERT_EQ(
      JXInitCadenzo(0, 1, 0, password.c_str(), "Main", address.c_str(), 0, "400", 0, 0, context.c_str(), "2", 636, 0),
      JX_RC_OK);
  ASSERT_TRUE(DropSession(context));

  char version[34] = {};
  EXPECT_EQ(JXGetServerVersion(0, 0, version, sizeof version), JX_RC_OK);
  EXPECT_STREQ(version, "7.1.0");
  EXPECT_EQ(answers.reloginDialogs, 2) << "one for the first log-on, one for the relogin";
  EXPECT_EQ(answers.otherDialogs, 0);
  char later[34] = {};
  // A second call without a new dialog proves that the client kept the new session and did not
  // just repeat one call.
  EXPECT_EQ(JXGetServerVersion(0, 0, later, sizeof later), JX_RC_OK) << "the new session lasts";
  EXPECT_EQ(answers.reloginDialogs, 2);
}

TEST_F(ClientReloginTest, AWrongPasswordAndCancelLeaveTheCallFailed) {
  std::string context, password;
  ASSERT_TRUE(LogOn(context, password));
  ASSERT_EQ(
      JXInitCadenzo(0, 1, 0, password.c_str(), "Main", address.c_str(), 0, "400", 0, 0, context.c_str(), "2", 636, 0),
      JX_RC_OK);
  ASSERT_TRUE(DropSession(context));
  // Changed only now, because the first log-on needs the right password. The next dialog enters
  // "1", the refusal opens a message box, and the hook closes that and cancels the relogin.
  answers.password = "1";
  char version[34] = "unchanged";
  EXPECT_NE(JXGetServerVersion(0, 0, version, sizeof version), JX_RC_OK);
  // One dialog belongs to the first log-on and one to the failed call; the cancel must not lead to
  // another try.
  EXPECT_EQ(answers.reloginDialogs, 2);
  EXPECT_EQ(answers.otherDialogs, 1) << "the refused password was shown";
}

} // namespace
