#include <TestSeams.h>

#include <gmock/gmock.h>
#include <windows.h>

#include <string>

namespace {

// Starts the editor program of this build as a process of its own.
struct EditorProcess {
  explicit EditorProcess(const std::string& boxLog) {
    SetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", boxLog.c_str());
    STARTUPINFOA si{};
    si.cb = sizeof si;
    char command[] = "probed\\jxqplui.exe";
    started = CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != 0;
    SetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", nullptr);
  }
  ~EditorProcess() {
    if (started) {
      if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(pi.hProcess, 99);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    }
  }
  DWORD Wait(DWORD milliseconds) {
    if (WaitForSingleObject(pi.hProcess, milliseconds) != WAIT_OBJECT_0)
      return STILL_ACTIVE;
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return code;
  }
  bool started = false;
  PROCESS_INFORMATION pi{};
};

// The frame of that process (other test programs show frames of their own).
HWND FrameOf(DWORD processId) {
  struct Search {
    DWORD processId;
    HWND found;
  } search{processId, nullptr};
  EnumWindows(
      [](HWND hWnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hWnd, &owner);
        char name[16] = "";
        GetClassNameA(hWnd, name, sizeof name);
        if (owner == s->processId && lstrcmpA(name, "UIFRAME") == 0) {
          s->found = hWnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The first instance's frame, once it is there.
HWND WaitForFrame(const PROCESS_INFORMATION& pi) {
  for (int i = 0; i < 600; ++i) {
    if (HWND frame = FrameOf(pi.dwProcessId))
      return frame;
    if (WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0)
      return nullptr;
  }
  return nullptr;
}

TEST(SecondInstance, IsTurnedAwayWithItsMessageWhileTheFirstRuns) {
  TempFolder folder;
  EditorProcess first(folder.File("first.txt"));
  ASSERT_TRUE(first.started);
  HWND frame = WaitForFrame(first.pi);
  ASSERT_NE(frame, nullptr) << "the first instance shows its frame";

  EditorProcess second(folder.File("second.txt"));
  ASSERT_TRUE(second.started);
  EXPECT_EQ(second.Wait(60000), 1u);
  EXPECT_THAT(ReadTextFile(folder.File("second.txt")),
              testing::StartsWith("Cadenzo|Cannot run more than one instance of Cadenzo."));
  EXPECT_EQ(first.Wait(0), static_cast<DWORD>(STILL_ACTIVE)) << "the first instance is untouched";

  PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.Wait(60000), 0u) << "the exit code is the message loop's status";
  EXPECT_FALSE(FileExists(folder.File("first.txt"))) << "a normal start shows no box";
}

} // namespace
