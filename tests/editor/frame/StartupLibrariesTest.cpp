#include <TestSeams.h>

#include <gmock/gmock.h>
#include <windows.h>

#include <tlhelp32.h>

#include <set>
#include <string>

namespace {

// The frame of that process, once it is there.
HWND WaitForFrameOf(const PROCESS_INFORMATION& pi) {
  struct Search {
    DWORD processId;
    HWND found;
  } search{pi.dwProcessId, nullptr};
  for (int i = 0; i < 600 && !search.found; ++i) {
    EnumWindows(
        [](HWND hWnd, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<Search*>(param);
          DWORD owner = 0;
          GetWindowThreadProcessId(hWnd, &owner);
          char name[16] = "";
          GetClassNameA(hWnd, name, sizeof name);
          if (owner == s->processId && lstrcmpA(name, "UIFRAME") == 0 && IsWindowVisible(hWnd)) {
            s->found = hWnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found && WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0)
      break;
  }
  return search.found;
}

std::set<std::string> LoadedModules(DWORD processId) {
  std::set<std::string> names;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE)
    return names;
  MODULEENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry)) {
    std::string name = entry.szModule;
    CharLowerBuffA(&name[0], static_cast<DWORD>(name.size()));
    names.insert(name);
  }
  CloseHandle(snapshot);
  return names;
}

// The dialogs, printing, the shell, COM, crypto and sockets are loaded when
// first used, so that they do not delay the frame.
TEST(StartupLibraries, TheShownFrameHasNotLoadedWhatItUsesOnlyLater) {
  TempFolder folder;
  SetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", folder.File("boxes.txt").c_str());
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  char command[] = "probed\\jxqplui.exe";
  BOOL started = CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", nullptr);
  ASSERT_TRUE(started);
  HWND frame = WaitForFrameOf(pi);
  std::set<std::string> loaded = LoadedModules(pi.dwProcessId);
  if (frame)
    PostMessageA(frame, WM_CLOSE, 0, 0);
  bool ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
  if (!ended)
    TerminateProcess(pi.hProcess, 99);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);

  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(loaded.count("jxqplui.exe")) << "the modules of the editor were listed";
  for (const char* later : {"comdlg32.dll", "winspool.drv", "shell32.dll", "oleaut32.dll", "crypt32.dll", "ws2_32.dll"})
    EXPECT_FALSE(loaded.count(later)) << later;
}

} // namespace
