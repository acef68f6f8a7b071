// Locks found at open: another user's refuses, the previous editor version's
// and the user's own are taken over only when the user says Yes; a second
// editor is refused an application the first holds; a close whose unlock
// fails still ends the session.

#include "ServerRig.h"

#include <gtest/gtest.h>

namespace {

// The two questions differ in their opening, which shows whether the library told the older
// version's lock from the user's own.
const char* const kPreviousVersion =
    "This application has been locked by the previous version of Cadenzo. If opened, it can no longer be recovered "
    "from another copy. Do you want to open this application?";
const char* const kOwnLock =
    "Application is locked. If opened, it can no longer be recovered from another copy. Do you want to open this "
    "application?";

using LockTest = ServerTest;

// The order of the cases matters. Each application is refused first and opened second, since a Yes
// changes the lock and leaves a session open. The two refusals have different results:
// JX_RC_OPEN_LOCKED for the older version's lock, JX_RC_OPEN_DECLINED for the user's own.
TEST_F(LockTest, ALockFoundAtOpenIsTakenOverOnlyOnYes) {
  struct Case {
    int appID;
    const char* name;
    const char* question;
    int answer;
    JXResultCode result;
    const wchar_t* holderAfter;
  } cases[] = {
      {1120, "Old Lock", kPreviousVersion, IDNO, JX_RC_OPEN_LOCKED, L"sysadmin"},
      {1121, "Own Lock", kOwnLock, IDNO, JX_RC_OPEN_DECLINED, L"100"},
      {1120, "Old Lock", kPreviousVersion, IDYES, JX_RC_OK, L"100"},
      {1121, "Own Lock", kOwnLock, IDYES, JX_RC_OK, L"100"},
  };
  DirectoryProbe probe("100", "2", context);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(c.answer == IDYES ? " yes" : " no"));
    MessageBoxScript boxes;
    boxes.Then(c.answer);
    JXAppProperties properties = {};
    JXAppListEntry request = Request(c.appID, c.name);
    EXPECT_EQ(JXFileOpen(&request, &properties), c.result);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().text, c.question);
    EXPECT_EQ(boxes.Last().caption, "Cadenzo");
    EXPECT_EQ(boxes.Last().style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    // Looks for the entry with exactly the expected holder: 1120 still belongs to sysadmin after
    // No and belongs to 100 after Yes.
    std::wstring filter =
        L"(&(objectclass=APPLICATION)(appid=" + std::to_wstring(c.appID) + L")(lockinguser=" + c.holderAfter + L"))";
    EXPECT_TRUE(probe.Exists(filter)) << "the lock's holder";
    // The program file is fetched after the question, so a No leaves no local copy.
    EXPECT_EQ(FileExists(Local(std::string(c.name) + ".ED")), c.result == JX_RC_OK);
  }
}

// No box is scripted, as this lock leaves the user nothing to decide.
TEST_F(LockTest, AnotherUsersLockRefusesWithoutAQuestion) {
  JXAppProperties properties = {};
  JXAppListEntry request = Request(1103, "Locked Other");
  EXPECT_EQ(JXFileOpen(&request, &properties), JX_RC_OPEN_LOCKED);
  EXPECT_FALSE(FileExists(Local("Locked Other.ED")));
}

TEST_F(LockTest, ASecondEditorIsRefusedTheLockUntilTheFirstCloses) {
  JXAppProperties properties = {};
  JXAppListEntry request = Request(1130, "Two Editors");
  ASSERT_EQ(JXFileOpen(&request, &properties), JX_RC_OK);
  // Runs the other editor as a process of its own under user 200, with its own context, because
  // this process already holds the first session. Its exit code is the result of its open.
  auto second = [&]() {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command(exe);
    // Swaps the test's file name for the helper's in the same folder. The quotes keep a path or an
    // application name with blanks in one argument.
    command = "\"" + command.substr(0, command.find_last_of('\\') + 1) + "client_second_editor.exe\" 200 3 " +
              context2 + " 1130 \"Two Editors\"";
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    // CreateProcess takes the command line as a writable buffer, hence the address of the first
    // character and not c_str().
    EXPECT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // The exit code is final only once the process has ended.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
  };
  EXPECT_EQ(second(), JX_RC_OPEN_LOCKED) << "the second editor sees the lock";
  ASSERT_EQ(JXFileClose(1, 1130), JX_RC_OK);
  EXPECT_EQ(second(), JX_RC_OK) << "and gets the application once the first has closed it";
}

TEST_F(LockTest, ACloseWhoseUnlockFailsStillEndsTheSession) {
  JXAppProperties properties = {};
  JXAppListEntry request = Request(1131, "Unlock Fails");
  ASSERT_EQ(JXFileOpen(&request, &properties), JX_RC_OK);
  DirectoryProbe probe("100", "2", context);
  // With the lock already gone, the library's own unlock at the close has nothing to release and
  // fails.
  ASSERT_EQ(probe.Unlock(1131), S_OK) << "the lock goes behind the library's back";
  EXPECT_EQ(JXFileClose(1, 1131), JX_RC_FAILURE);
  // The failure was reported once; the session is over, so a further close or save finds no open
  // application.
  EXPECT_EQ(JXFileClose(1, 1131), JX_RC_APP_NOT_OPEN);
  EXPECT_EQ(JXFileSave(1, 1131, 1, 11, &properties), JX_RC_APP_NOT_OPEN);
}

} // namespace
