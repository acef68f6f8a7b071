// The client library finds the real login library beside it: the installed
// version, and the relogin whose dialog the administrator cancels.

#include "ServerSession.h"
#include "SessionContext.h"

#include <TestSeams.h>

#include <gtest/gtest.h>

namespace {

constexpr int kReloginCancel = 52002;
int g_reloginDialogs = 0;

// Cancels the login library's relogin dialog as soon as it is up.
LRESULT CALLBACK CancelRelogin(int code, WPARAM w, LPARAM l) {
  auto* message = reinterpret_cast<CWPRETSTRUCT*>(l);
  if (code == HC_ACTION && message->message == WM_INITDIALOG)
    if (HWND button = GetDlgItem(message->hwnd, kReloginCancel)) {
      ++g_reloginDialogs;
      PostMessageA(message->hwnd, WM_COMMAND, MAKEWPARAM(kReloginCancel, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
  return CallNextHookEx(nullptr, code, w, l);
}

TEST(LoginLibraryTest, ACancelledReloginAnswers60AndKeepsTheSession) {
  JXSessionContext& session = Session();
  session.userID = "400";
  session.systemName = "Main";
  session.serverAddress = "127.0.0.1";
  session.locationID = "2";
  session.encodedPassword = "kept";
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, CancelRelogin, nullptr, GetCurrentThreadId());
  EXPECT_EQ(Relogin(), JX_RC_FAILURE);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(g_reloginDialogs, 1);
  EXPECT_STREQ(session.encodedPassword, "kept");
}

} // namespace
