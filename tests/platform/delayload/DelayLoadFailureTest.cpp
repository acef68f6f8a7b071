/*
 * Checks the message for a failed delay load in two ways. The parameterised test fills a
 * DelayLoadInfo by hand and compares the text built from it. The other test runs a helper program
 * that calls into an absent DLL, then reads its exit code and the message box it logged.
 */
#include <DelayLoadFailure.h>
#include <ProgramProcess.h>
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
  // This flag tells which member of the dlp union is valid, so just the matching one is set below.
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
  ProgramProcess caller("delay_absent_caller.exe", log);
  ASSERT_TRUE(caller.started);
  const DWORD code = caller.Wait(60000);
  ASSERT_NE(code, static_cast<DWORD>(STILL_ACTIVE));

  EXPECT_EQ(code, 1u) << "the program ends instead of returning into the call";
  // The helper writes caption, text and style separated by bars, one line per box. Comparing the
  // whole file also fails if a second box appeared.
  EXPECT_EQ(ReadTextFile(log), "Error|The library jxabsent.dll could not be loaded. The program must close.|" +
                                   std::to_string(MB_OK | MB_ICONERROR | MB_TASKMODAL) + "\n");
}

} // namespace
