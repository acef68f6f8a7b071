/*
 * Checks which libraries are in memory at two moments: when the started editor's frame stands, by
 * listing the modules of that process, and around the first password encoding, by asking for the
 * encoder's module in the test's own process. The second test also encodes the same password
 * directly with the encoder and compares the bytes.
 */
#include <ProgramProcess.h>
#include <TestSeams.h>

#include <gmock/gmock.h>
#include <windows.h>

#include <tlhelp32.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

namespace {

std::set<std::string> LoadedModules(DWORD processId) {
  std::set<std::string> names;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  // A failed snapshot gives an empty set, and the check for jxqplui.exe below then fails, so the
  // checks for absent libraries cannot pass on an empty list alone.
  if (snapshot == INVALID_HANDLE_VALUE)
    return names;
  MODULEENTRY32 entry{};
  // Module32First fails unless the structure's size is filled in first.
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry)) {
    std::string name = entry.szModule;
    // The set compares case-sensitively, so names go in lower case, as the tests spell them.
    CharLowerBuffA(&name[0], static_cast<DWORD>(name.size()));
    names.insert(name);
  }
  CloseHandle(snapshot);
  return names;
}

// The dialogs, printing, the shell, COM, crypto, sockets and the client
// library's recorder, media converter and password encoder are loaded when
// first used, so that they do not delay the frame.
TEST(StartupLibraries, TheShownFrameHasNotLoadedWhatItUsesOnlyLater) {
  TempFolder folder;
  ProgramProcess editor("probed\\jxqplui.exe", folder.File("boxes.txt"));
  ASSERT_TRUE(editor.started);
  HWND frame = WaitForFrameOf(editor.pi);
  // The list is taken before the frame is told to close, and the assertions wait until after that,
  // so a failed one does not leave the editor running.
  std::set<std::string> loaded = LoadedModules(editor.pi.dwProcessId);
  if (frame)
    PostMessageA(frame, WM_CLOSE, 0, 0);
  const bool ended = editor.Wait(60000) != STILL_ACTIVE;

  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(loaded.count("jxqplui.exe")) << "the modules of the editor were listed";
  EXPECT_TRUE(loaded.count("jxczdcls.dll")) << "the client library is needed at start";
  for (const char* later : {"comdlg32.dll", "winspool.drv", "shell32.dll", "oleaut32.dll", "crypt32.dll", "ws2_32.dll",
                            "jxczdplayer.dll", "kwxcd.dll", "kwss_e95.dll"})
    EXPECT_FALSE(loaded.count(later)) << later;
}

// The client library loads the password encoder on the first password it
// encodes, and the encoding is the encoder's.
TEST(StartupLibraries, TheClientLibraryLoadsThePasswordEncoderOnFirstUse) {
  ASSERT_EQ(GetModuleHandleA("kwss_e95.dll"), nullptr) << "nothing in this test program loaded it before";
  HMODULE client = LoadLibraryA("jxczdcls.dll");
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(GetModuleHandleA("kwss_e95.dll"), nullptr) << "loading the client library does not load the encoder";
  using EncryptString = int32_t(__cdecl*)(const char*, char*, int32_t);
  auto encrypt = reinterpret_cast<EncryptString>(reinterpret_cast<void*>(GetProcAddress(client, "JXEncryptString")));
  ASSERT_NE(encrypt, nullptr);
  unsigned char encoded[8] = {};
  EXPECT_EQ(encrypt("4711", reinterpret_cast<char*>(encoded), sizeof encoded), 0);

  HMODULE encoder = GetModuleHandleA("kwss_e95.dll");
  ASSERT_NE(encoder, nullptr) << "the first password loaded the encoder";
  using PwdEncrypt = void(__cdecl*)(const char*, unsigned char*, int16_t*);
  auto direct = reinterpret_cast<PwdEncrypt>(reinterpret_cast<void*>(GetProcAddress(encoder, "KWss_PwdEncrypt")));
  ASSERT_NE(direct, nullptr);
  unsigned char expected[8] = {};
  // Starts at 1, so that a 0 afterwards shows the encoder wrote it.
  int16_t status = 1;
  direct("4711", expected, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::memcmp(encoded, expected, sizeof encoded), 0);
  FreeLibrary(client);
}

} // namespace
