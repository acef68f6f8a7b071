// Auto-save and recovery across real processes: a connected editor opens an
// application of the server, draws a block, lets timer 7 save and is then
// ended from outside without closing or unlocking; the next connected start
// answers the recovery question Yes and gets the drawn block back, which its
// save then takes to the server.

#include "EditorHost.h"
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

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream text(ReadTextFile(path));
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

// The editor host in one of its modes; ended by its handle when it still runs as this goes.
class RecoveryEditor : public EditorHostProcess {
public:
  RecoveryEditor(const char* mode, const std::string& folder, const std::string& eventName)
      : EditorHostProcess(WithSettings(mode, folder, eventName), kUser) {
    for (const char* name : {"JX_RECOVERY_EDITOR_MODE", "JX_RECOVERY_EDITOR_FOLDER", "JX_RECOVERY_EDITOR_OPEN",
                             "JX_RECOVERY_EDITOR_MINUTE", "JX_RECOVERY_EDITOR_EVENT"})
      SetEnvironmentVariableA(name, nullptr);
  }
  // Waits for the event or the process's end; true for the event.
  bool WaitForEvent(HANDLE event) {
    const HANDLE handles[] = {event, Handle()};
    return WaitForMultipleObjects(2, handles, FALSE, kRunLimit) == WAIT_OBJECT_0;
  }
  // Its exit code once it ended by itself; STILL_ACTIVE when it had to be stopped.
  DWORD WaitForEnd() {
    if (WaitForSingleObject(Handle(), kRunLimit) != WAIT_OBJECT_0) {
      Kill();
      return STILL_ACTIVE;
    }
    return ExitCode();
  }

private:
  // The environment the child inherits, set before it starts.
  static const char* WithSettings(const char* mode, const std::string& folder, const std::string& eventName) {
    SetEnvironmentVariableA("JX_RECOVERY_EDITOR_MODE", mode);
    SetEnvironmentVariableA("JX_RECOVERY_EDITOR_FOLDER", folder.c_str());
    SetEnvironmentVariableA("JX_RECOVERY_EDITOR_OPEN", "Road Desk");
    SetEnvironmentVariableA("JX_RECOVERY_EDITOR_MINUTE", kShortMinute);
    SetEnvironmentVariableA("JX_RECOVERY_EDITOR_EVENT", eventName.c_str());
    return "session_recovery_editor.exe";
  }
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

  bool LockedBy(int appID, const std::wstring& user) { return ::LockedBy(*probe, appID, user); }
  std::string ProfileValue(int appID, const wchar_t* attribute) {
    return VisibleProfileValue(*probe, appID, attribute);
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
    RecoveryEditor first("save", work.Path(), eventName);
    ASSERT_NE(first.Handle(), nullptr);
    ASSERT_TRUE(first.WaitForEvent(saved)) << "timer 7 saves the drawn block:\n"
                                           << ReadTextFile(work.File("saved.txt"));
    const std::vector<std::string> marker = Lines(work.File("saved.txt"));
    EXPECT_TRUE(Has(marker, "saved=" + local)) << Joined(marker);
    EXPECT_TRUE(Has(marker, "modified=1")) << "the server has still not seen the change";
    first.Kill();
  }
  const std::string left = ReadTextFile(local);
  ASSERT_NE(left.find("Goodbye"), std::string::npos) << "the killed editor left its auto-saved copy";
  ASSERT_TRUE(LockedBy(1210, L"100")) << "and its lock";
  const std::string versionBefore = ProfileValue(1210, L"appvernum");

  RecoveryEditor second("recover", work.Path(), eventName);
  ASSERT_NE(second.Handle(), nullptr);
  EXPECT_EQ(second.WaitForEnd(), 0u);
  const std::vector<std::string> report = Lines(work.File("report.txt"));
  const std::string shown = Joined(report);
  ASSERT_TRUE(Has(report, "connected=1")) << shown;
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
  EXPECT_NE(ReadTextFile(ServerFile("kestrane\\apps\\1210\\v" + version + ".ED")).find("Goodbye"), std::string::npos)
      << "the server holds the recovered program as version " << version;
  EXPECT_FALSE(LockedBy(1210, L"*"));
  EXPECT_FALSE(FileExists(local)) << "the close removes the local copy";
}
