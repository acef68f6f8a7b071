#include <DelayLoadFailure.h>
#include <TestSeams.h>

#include <gmock/gmock.h>
#include <windows.h>

#include <string>

namespace {

struct FailureCase {
  unsigned notification;
  bool byName;
  const char* function;
  DWORD ordinal;
  const char* text;
};

class DelayLoadFailureTextTest : public testing::TestWithParam<FailureCase> {};

TEST_P(DelayLoadFailureTextTest, NamesTheLibraryAndWhatIsMissing) {
  const FailureCase& c = GetParam();
  DelayLoadInfo info{};
  info.cb = sizeof info;
  info.szDll = "comdlg32.dll";
  info.dlp.fImportByName = c.byName;
  if (c.byName)
    info.dlp.szProcName = c.function;
  else
    info.dlp.dwOrdinal = c.ordinal;
  EXPECT_EQ(DelayLoadFailureText(c.notification, info), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelayLoadFailureTextTest,
    testing::Values(
        FailureCase{dliFailLoadLib, true, "GetOpenFileNameA", 0,
                    "The library comdlg32.dll could not be loaded. The program must close."},
        FailureCase{dliFailGetProc, true, "GetOpenFileNameA", 0,
                    "The function GetOpenFileNameA was not found in the library comdlg32.dll. The program must close."},
        FailureCase{dliFailGetProc, false, nullptr, 17,
                    "The function #17 was not found in the library comdlg32.dll. The program must close."}));

TEST(DelayLoadFailure, AMissingLibraryEndsTheProgramWithItsMessage) {
  TempFolder folder;
  std::string log = folder.File("boxes.txt");
  SetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", log.c_str());
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  char command[] = "delay_absent_caller.exe";
  BOOL started = CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", nullptr);
  ASSERT_TRUE(started);
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);

  EXPECT_EQ(code, 1u) << "the program ends instead of returning into the call";
  EXPECT_EQ(ReadTextFile(log), "Error|The library jxabsent.dll could not be loaded. The program must close.|" +
                                   std::to_string(MB_OK | MB_ICONERROR | MB_TASKMODAL) + "\n");
}

} // namespace
