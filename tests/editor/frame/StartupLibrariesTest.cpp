#include <ProgramProcess.h>
#include <TestSeams.h>

#include <gmock/gmock.h>
#include <windows.h>

#include <tlhelp32.h>

#include <set>
#include <string>

namespace {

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
  ProgramProcess editor("probed\\jxqplui.exe", folder.File("boxes.txt"));
  ASSERT_TRUE(editor.started);
  HWND frame = WaitForFrameOf(editor.pi);
  std::set<std::string> loaded = LoadedModules(editor.pi.dwProcessId);
  if (frame)
    PostMessageA(frame, WM_CLOSE, 0, 0);
  const bool ended = editor.Wait(60000) != STILL_ACTIVE;

  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(loaded.count("jxqplui.exe")) << "the modules of the editor were listed";
  for (const char* later : {"comdlg32.dll", "winspool.drv", "shell32.dll", "oleaut32.dll", "crypt32.dll", "ws2_32.dll"})
    EXPECT_FALSE(loaded.count(later)) << later;
}

} // namespace
