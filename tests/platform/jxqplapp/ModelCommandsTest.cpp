// The definition commands and the SuperBlock library build of the model.
#include "ModelTestKit.h"

#include <TestSeams.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The first three calls must come before the TestProgram, whose constructor adds the program that
// then counts as the active one.
TEST(VokCommands, TheDefinitionCommandsNeedAnActiveProgram) {
  EXPECT_EQ(vokDefineStructureCommand(), vok::kErrNoActiveProgram);
  EXPECT_EQ(vokDefineDLLProtoCommand(), vok::kErrNoActiveProgram);
  EXPECT_EQ(vokCustomPowerBlockCommand(), vok::kErrNoActiveProgram);
  TestProgram program;
  EXPECT_EQ(vokDefineStructureCommand(), vok::kOk);
  EXPECT_EQ(vokDefineDLLProtoCommand(), vok::kOk);
  EXPECT_EQ(vokCustomPowerBlockCommand(), vok::kOk);
}

TEST(VokCommands, ACustomBlockTypeOpensOnlyWhenTheProgramHasIt) {
  TestProgram program;
  EXPECT_EQ(vokOpenCustomPB("Mine"), 0);
  program.AddBlock(vok::kBlockCustom, "Own", "Mine");
  // The search goes by the type name "Mine", not by the block's name "Own", and succeeds once one
  // block of that type exists.
  EXPECT_NE(vokOpenCustomPB("Mine"), 0);
  EXPECT_EQ(vokOpenCustomPB("Other"), 0);
  EXPECT_EQ(vokOpenCustomPB(nullptr), 0);
}

TEST(VokCommands, TheLibraryListsTheExportedSuperBlocksBesideTheProgram) {
  TempFolder folder;
  const std::string path = folder.File("Lib.ed");
  EXPECT_EQ(vokBuildLibrary(path.c_str(), 0, nullptr, 0, 0, 0), vok::kErrNoActiveProgram);
  TestProgram program;
  program.AddPage("Orders", vok::kPageKindMainOrSuper);
  // A new page becomes the active one, so this block lands on Orders and is expected in the
  // library with it.
  program.AddBlock(vok::kBlockEnd, "Done");
  program.AddPage("Hidden", vok::kPageKindMainOrSuper);
  // Orders and Hidden are of the same kind; only this flag tells them apart, so Hidden must be
  // missing from the text.
  ASSERT_EQ(vokSetPageType(program.Handle(), "Orders", 1), vok::kOk);
  EXPECT_EQ(vokBuildLibrary(nullptr, 0, nullptr, 0, 0, 0), vok::kErrInvalidArgument);
  ASSERT_EQ(vokBuildLibrary(path.c_str(), 0, nullptr, 0, 0, 0), vok::kOk);
  // The build is given Lib.ed but writes its list to Lib.rll in the same folder.
  const std::string text = ReadTextFile(folder.File("Lib.rll"));
  EXPECT_NE(text.find("Library\tLib"), std::string::npos) << text;
  EXPECT_NE(text.find("SuperBlock\tOrders"), std::string::npos) << text;
  EXPECT_NE(text.find("Block\tDone\t"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hidden"), std::string::npos) << text;
  EXPECT_EQ(vokBuildLibrary(folder.File("Missing\\Lib.ed").c_str(), 0, nullptr, 0, 0, 0), vok::kErrFile);
}

} // namespace
