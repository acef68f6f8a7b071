// The exports as an outside host meets them, through the real library.

#include "LoginTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Starts login_host.exe from the test program's own folder with one action, waits for it and
// returns its exit code, which the tests compare with the export's result. 1000 and 1001 mark a
// failed start and an unread exit code.
DWORD RunHost(const char* action) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string bin(self);
  bin = bin.substr(0, bin.rfind('\\'));
  std::string line = "\"" + bin + "\\login_host.exe\" " + action;
  STARTUPINFOA startup = {sizeof startup};
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, bin.c_str(), &startup, &process))
    return 1000;
  // A host still running after a minute yields STILL_ACTIVE, 259, and the comparison fails.
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 1001;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

class LoginHostTest : public ::testing::Test {
protected:
  SystemsFile systems;
  TempFolder folder;
  // Set before the host starts, because the child process inherits this environment.
  void SetUp() override { SetEnvironmentVariableA("JX_TOOLKIT_LOG", folder.File("login.txt").c_str()); }
  void TearDown() override { SetEnvironmentVariableA("JX_TOOLKIT_LOG", nullptr); }
};

TEST_F(LoginHostTest, CancellingTheReloginAnswers60AndLeavesTheBuffers) {
  // The host would exit with 4 or 5 if a buffer had changed.
  EXPECT_EQ(RunHost("relogin-cancel"), 60u);
  EXPECT_NE(ReadLog(folder.File("login.txt")).find("JXCadenzoRelogin"), std::string::npos);
}

TEST_F(LoginHostTest, CancellingTheLoginAnswers60) { EXPECT_EQ(RunHost("login-cancel"), 60u); }

} // namespace
