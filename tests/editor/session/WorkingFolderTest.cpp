// The folder a save makes current is the installation's program folder, not
// one an environment variable names.

#include "RoadSupport.h"

#include <WorkingFolder.h>

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Windows ends only a root folder with a backslash, so one is added to the others to match the
// form of the expected path.
std::string CurrentFolder() {
  char folder[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof folder, folder);
  std::string text(folder);
  if (!text.empty() && text.back() != '\\')
    text += '\\';
  return text;
}

TEST(WorkingFolder, IsTheProgramFolderWhateverTheEnvironmentNames) {
  const std::string previous = CurrentFolder();
  TempFolder programs, elsewhere, start;
  ProgramFolderValue folderValue(programs.Path());
  // The folder that the variable names really exists and has a subfolder, so using it would
  // succeed and show up as a wrong result.
  ASSERT_TRUE(CreateDirectoryA(elsewhere.File("UPROG").c_str(), nullptr));
  SetEnvironmentVariableA("VOK", elsewhere.Path().c_str());
  ASSERT_TRUE(SetCurrentDirectoryA(start.Path().c_str()));
  EXPECT_EQ(WorkingProgramFolder(), programs.Path());
  EXPECT_TRUE(MakeProgramFolderCurrent());
  // The result is kept before the old folder is restored, and the restore comes before the check,
  // while the temporary folders still exist.
  const std::string current = CurrentFolder();
  SetEnvironmentVariableA("VOK", nullptr);
  SetCurrentDirectoryA(previous.c_str());
  EXPECT_EQ(lstrcmpiA(current.c_str(), programs.Path().c_str()), 0) << current;
}

} // namespace
