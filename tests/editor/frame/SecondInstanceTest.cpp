/*
 * Runs the editor as two real processes in turn. The later one must exit with code 1 and leave its
 * message in its box file, while the earlier one keeps running and ends with 0 once its frame is
 * closed.
 */
#include <ProgramProcess.h>
#include <TestSeams.h>

#include <gmock/gmock.h>
#include <windows.h>

#include <string>

namespace {

constexpr char kEditor[] = "probed\\jxqplui.exe";

TEST(SecondInstance, IsTurnedAwayWithItsMessageWhileTheFirstRuns) {
  TempFolder folder;
  ProgramProcess first(kEditor, folder.File("first.txt"));
  ASSERT_TRUE(first.started);
  // Waiting for this frame before the next start settles which process is first.
  HWND frame = WaitForFrameOf(first.pi);
  ASSERT_NE(frame, nullptr) << "the first instance shows its frame";

  ProgramProcess second(kEditor, folder.File("second.txt"));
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
