/*
 * Checks the queries that relate a block to its page and to the super block it references, first
 * on valid blocks and then on handles that are no live block. TestProgram supplies a program with
 * a page named Main, to which blocks and pages are added.
 */
#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VokBlockQueries, NameThePageTheBlockLiesOnAndTheSuperBlockItRefersTo) {
  TestProgram program;
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  vokHandleType reference = program.AddBlock(vok::kBlockSuperBlockReference, "Sub1", "Orders");
  vokHandleType sub = program.AddPage("Orders", vok::kPageKindMainOrSuper);
  // New blocks land on the active page, so Hello is put on Orders and its symbol name becomes
  // Orders$Hello.
  vokActivatePage(sub);
  vokHandleType inner = program.AddBlock(vok::kBlockAnnouncement, "Hello");

  EXPECT_EQ(std::string(vokGetSymbolName(menu)), "Main$Menu1");
  EXPECT_EQ(std::string(vokGetSymbolName(inner)), "Orders$Hello");
  EXPECT_EQ(vokIsPBInPage(menu, "Main"), 1);
  EXPECT_EQ(vokIsPBInPage(menu, "Orders"), 0);
  EXPECT_EQ(vokIsPBInPage(inner, "Orders"), 1);
  EXPECT_EQ(std::string(vokGetSBName(reference)), "Orders");
  EXPECT_EQ(vokGetSBName(menu), nullptr);
}

TEST(VokBlockQueries, RefuseWhatIsNoBlock) {
  TestProgram program;
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  EXPECT_EQ(vokGetSymbolName(program.MainPage()), nullptr);
  EXPECT_EQ(vokGetSymbolName(nullptr), nullptr);
  // The answer has three values: 1 for on the page, 0 for not on it, and -1 when the handle or the
  // name is unusable.
  EXPECT_EQ(vokIsPBInPage(program.Handle(), "Main"), -1);
  EXPECT_EQ(vokIsPBInPage(menu, nullptr), -1);
  EXPECT_EQ(vokGetSBName(nullptr), nullptr);
  vokDeletePowerBlock(menu, 0);
  // A deleted block's handle is stale.
  EXPECT_EQ(vokGetSymbolName(menu), nullptr);
  EXPECT_EQ(vokIsPBInPage(menu, "Main"), -1);
}

} // namespace
