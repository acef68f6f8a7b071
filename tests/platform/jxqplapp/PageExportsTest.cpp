// Pages in the model: the export flag of SuperBlocks, the blocks that refer
// to a page, and the names of a program's pages.
#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VokPages, OnlyASuperBlockPageIsExported) {
  TestProgram program;
  vokHandleType p = program.Handle();
  program.AddPage("Orders", vok::kPageKindMainOrSuper);
  program.AddPage("Check", vok::kPageKindVerification);
  // A new page starts out not exported, and the flag can be set and taken back.
  EXPECT_EQ(vokGetPageType(p, "Orders"), 0);
  EXPECT_EQ(vokSetPageType(p, "Orders", 1), vok::kOk);
  EXPECT_EQ(vokGetPageType(p, "Orders"), 1);
  EXPECT_EQ(vokSetPageType(p, "Orders", 0), vok::kOk);
  EXPECT_EQ(vokGetPageType(p, "Orders"), 0);

  // Main has the same kind as Orders but is the main page, so the kind alone does not decide.
  EXPECT_EQ(vokSetPageType(p, "Main", 1), vok::kErrInvalidArgument);
  EXPECT_EQ(vokSetPageType(p, "Check", 1), vok::kErrInvalidArgument);
  EXPECT_EQ(vokGetPageType(p, "Check"), 0);
  // The answer -1 keeps an unknown page or program apart from 0, a page that exists but is not
  // exported.
  EXPECT_EQ(vokGetPageType(p, "Nowhere"), -1);
  EXPECT_EQ(vokGetPageType(nullptr, "Orders"), -1);
  EXPECT_EQ(vokGetPageType(p, nullptr), -1);
  EXPECT_EQ(vokSetPageType(nullptr, "Orders", 1), vok::kErrInvalidHandle);
  EXPECT_EQ(vokSetPageType(p, "Nowhere", 1), vok::kErrInvalidName);
}

TEST(VokPages, APageIsInUseWhileABlockRefersToIt) {
  TestProgram program;
  vokHandleType orders = program.AddPage("Orders", vok::kPageKindMainOrSuper);
  program.AddBlock(vok::kBlockEnd, "End");
  EXPECT_EQ(vokPageInUse(orders), 0);
  // AddPage left Orders active; the reference has to go on Main to refer to Orders from outside.
  vokActivatePage(program.MainPage());
  vokHandleType reference = program.AddBlock(vok::kBlockSuperBlockReference, "Take", "Orders");
  EXPECT_EQ(vokPageInUse(orders), 1);
  EXPECT_EQ(vokPageInUse(program.MainPage()), 0);
  EXPECT_EQ(vokDeletePowerBlock(reference, 0), vok::kOk);
  EXPECT_EQ(vokPageInUse(orders), 0);
  EXPECT_EQ(vokPageInUse(nullptr), -1);
}

TEST(VokPages, AllPageNamesAreCountedAndAsManyAsFitAreWritten) {
  TestProgram program;
  program.AddPage("Orders", vok::kPageKindMainOrSuper);
  program.AddPage("Check", vok::kPageKindVerification);
  const char* names[3] = {};
  ASSERT_EQ(vokGetAllPageNames(program.Handle(), names, 3), 3);
  EXPECT_EQ(std::vector<std::string>(names, names + 3), (std::vector<std::string>{"Main", "Orders", "Check"}));
  const char* one[1] = {};
  // The answer is the full count even when fewer names fit, so a caller can ask with capacity 0,
  // make room for 3 and ask again.
  EXPECT_EQ(vokGetAllPageNames(program.Handle(), one, 1), 3);
  EXPECT_STREQ(one[0], "Main");
  EXPECT_EQ(vokGetAllPageNames(program.Handle(), nullptr, 0), 3);
  // A null array is accepted only with capacity 0; with room claimed for 2 names it is an error.
  EXPECT_EQ(vokGetAllPageNames(program.Handle(), nullptr, 2), -1);
  EXPECT_EQ(vokGetAllPageNames(nullptr, names, 3), -1);
}

} // namespace
