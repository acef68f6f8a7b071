// Auto-save and recovery across real processes: a connected editor opens an
// application of the server, draws a block, lets timer 7 save and is then
// ended from outside without closing or unlocking; the next connected start
// answers the recovery question Yes and gets the drawn block back, which its
// save then takes to the server.

#include "LDAPValues.h"
#include "ServerEditor.h"
#include "ServerRig.h"

#include <TestSeams.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const EditorLogin kUser = {"100", "2", Env("JX_CONTEXT_ID")};
// Short enough for the one-minute interval to tick within a second.
constexpr const char* kShortMinute = "300";
constexpr DWORD kRunLimit = 60000;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream text(Slurp(path));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The editor host's process, started as the launcher starts it; ended by its
// handle when it is still running as this goes, also when a check failed.
class EditorProcess {
public:
  EditorProcess(const std::string& mode, const std::string& folder, const std::string& eventName) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string program = exe;
    program = program.substr(0, program.find_last_of('\\') + 1) + "session_recovery_editor.exe";
    SetEnvironmentVariableA("JX_RECOVERY_EDITOR_MODE", mode.c_str());
    SetEnvironmentVariableA("JX_RECOVERY_EDITOR_FOLDER", folder.c_str());
    SetEnvironmentVariableA("JX_RECOVERY_EDITOR_OPEN", "Road Desk");
    SetEnvironmentVariableA("JX_RECOVERY_EDITOR_MINUTE", kShortMinute);
    SetEnvironmentVariableA("JX_RECOVERY_EDITOR_EVENT", eventName.c_str());
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
      ADD_FAILURE() << "no pipe for the secrets";
      return;
    }
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = readEnd;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::string line = "\"" + program + "\" " + LaunchLine(kUser);
    const BOOL started =
        CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &m_process);
    const DWORD error = GetLastError();
    CloseHandle(readEnd);
    if (started) {
      const std::string secrets = LaunchSecrets(kUser);
      DWORD written = 0;
      WriteFile(writeEnd, secrets.data(), static_cast<DWORD>(secrets.size()), &written, nullptr);
    } else {
      ADD_FAILURE() << "the editor did not start: " << error;
    }
    CloseHandle(writeEnd);
    for (const char* name : {"JX_RECOVERY_EDITOR_MODE", "JX_RECOVERY_EDITOR_FOLDER", "JX_RECOVERY_EDITOR_OPEN",
                             "JX_RECOVERY_EDITOR_MINUTE", "JX_RECOVERY_EDITOR_EVENT"})
      SetEnvironmentVariableA(name, nullptr);
  }
  ~EditorProcess() {
    if (!m_process.hProcess)
      return;
    Kill();
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
  }
  EditorProcess(const EditorProcess&) = delete;
  EditorProcess& operator=(const EditorProcess&) = delete;

  bool Started() const { return m_process.hProcess != nullptr; }
  // Waits for the event or the process's end; true for the event.
  bool WaitForEvent(HANDLE event) {
    const HANDLE handles[] = {event, m_process.hProcess};
    return WaitForMultipleObjects(2, handles, FALSE, kRunLimit) == WAIT_OBJECT_0;
  }
  // Its exit code once it ended by itself; STILL_ACTIVE when it had to be stopped.
  DWORD WaitForEnd() {
    if (WaitForSingleObject(m_process.hProcess, kRunLimit) != WAIT_OBJECT_0) {
      Kill();
      return STILL_ACTIVE;
    }
    DWORD code = 0;
    GetExitCodeProcess(m_process.hProcess, &code);
    return code;
  }
  // Ends it as a crash or the task manager would: no close, no unlock.
  void Kill() {
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0)
      return;
    TerminateProcess(m_process.hProcess, 99);
    WaitForSingleObject(m_process.hProcess, 10000);
  }

private:
  PROCESS_INFORMATION m_process = {};
};

class RecoveryProcess : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Env("JX_DIRECTORY_ADDRESS").empty()) << "run through tools/with-directory";
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    installation = std::make_unique<ProductInstallation>(programs.Path());
    UseLoginDouble();
    probe = std::make_unique<DirectoryProbe>("100", "2", kUser.context);
    eventName = "JXRecoveryEditorSaved" + std::to_string(GetCurrentProcessId());
    saved = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(saved, nullptr);
  }
  void TearDown() override {
    if (saved)
      CloseHandle(saved);
    probe.reset();
    installation.reset();
    CoUninitialize();
  }

  bool LockedBy(int appID, const std::wstring& user) {
    return probe->Exists(L"(&(objectclass=APPLICATION)(appid=" + std::to_wstring(appID) + L")(lockinguser=" + user +
                         L"))");
  }
  std::string ProfileValue(int appID, const wchar_t* attribute) {
    auto found =
        probe->Search(L"(&(objectclass=APPPROFILE)(appprofid=" + std::to_wstring(appID) + L")(visible=1))", attribute);
    if (found.size() != 1)
      return "(" + std::to_string(found.size()) + " visible profiles)";
    return UnescapeSeparatedValue(found[0].c_str()).c_str();
  }

  TempFolder programs;
  TempFolder work;
  std::unique_ptr<ProductInstallation> installation;
  std::unique_ptr<DirectoryProbe> probe;
  std::string eventName;
  HANDLE saved = nullptr;
};

} // namespace

TEST_F(RecoveryProcess, TheTimersSaveOfAKilledEditorComesBackAtTheNextStartAndReachesTheServer) {
  const std::string local = programs.File("Road Desk.ed");
  {
    EditorProcess first("save", work.Path(), eventName);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.WaitForEvent(saved)) << "timer 7 saves the drawn block:\n" << Slurp(work.File("saved.txt"));
    const std::vector<std::string> marker = Lines(work.File("saved.txt"));
    EXPECT_TRUE(Has(marker, "saved=" + local)) << Joined(marker);
    EXPECT_TRUE(Has(marker, "modified=1")) << "the server has still not seen the change";
    first.Kill();
  }
  const std::string left = Slurp(local);
  ASSERT_NE(left.find("Goodbye"), std::string::npos) << "the killed editor left its auto-saved copy";
  ASSERT_TRUE(LockedBy(1210, L"100")) << "and its lock";
  const std::string versionBefore = ProfileValue(1210, L"appvernum");

  EditorProcess second("recover", work.Path(), eventName);
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitForEnd(), 0u);
  const std::vector<std::string> report = Lines(work.File("report.txt"));
  const std::string shown = Joined(report);
  EXPECT_TRUE(Has(report, "connected=1")) << shown;
  ASSERT_FALSE(report.size() < 3) << shown;
  EXPECT_TRUE(Has(report, "documents=1")) << shown;
  EXPECT_TRUE(Has(report, "document=Road Desk|1210")) << shown;
  EXPECT_TRUE(Has(report, "drawn-block=1")) << "the change is back:\n" << shown;
  EXPECT_TRUE(Has(report, "modified=1")) << shown;
  EXPECT_TRUE(Has(report, "modified-after-save=0")) << shown;
  EXPECT_TRUE(Has(report, "documents-after-close=0")) << shown;
  std::vector<std::string> boxes;
  for (const std::string& line : report)
    if (line.rfind("box=", 0) == 0)
      boxes.push_back(line);
  ASSERT_EQ(boxes.size(), 1u) << "the question and nothing else:\n" << shown;
  EXPECT_EQ(
      boxes[0],
      "box=A recovery version of the application 'Road Desk' was found.|Do you wish to restore the application now?");

  // The save sent the recovered program as a new version; the close gave the lock back.
  const std::string version = ProfileValue(1210, L"appvernum");
  EXPECT_NE(version, versionBefore);
  EXPECT_NE(Slurp(ServerFile("kestrane\\apps\\1210\\v" + version + ".ED")).find("Goodbye"), std::string::npos)
      << "the server holds the recovered program as version " << version;
  EXPECT_FALSE(LockedBy(1210, L"*"));
  EXPECT_FALSE(FileExists(local)) << "the close removes the local copy";
}
