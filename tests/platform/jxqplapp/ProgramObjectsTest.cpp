/*
 * Tests the handle-based vok functions that build a program out of pages and power blocks. Handles
 * come from the create calls, and the tests then find, rename, delete or remove the objects and
 * check what the same handles answer afterwards. The library keeps an active program and an active
 * page as shared state, and creating and finding work on those, so the order of add and activate
 * calls decides where a block lands. Three helpers hold the refusal rules for block, page and
 * program handles, and the tests reuse them for removed, null and wrong-kind handles.
 */
#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Every operation on a block refuses a handle that names no live block.
void ExpectBlockHandleRefused(vokHandleType stale, vokHandleType liveBlock) {
  PowerBlockInfo info = {};
  // A marker value: finding 7 again after the refused call shows that nothing was written to the
  // struct.
  info.blockType = 7;
  EXPECT_EQ(vokGetPowerBlockInfo(stale, &info), vok::kErrInvalidHandle);
  EXPECT_EQ(info.blockType, 7) << "info must stay untouched";
  // Starts at 0 so that the error code found afterwards must have been written by the rename,
  // which reports through both its result and this pointer.
  int32_t error = 0;
  EXPECT_EQ(vokRenamePowerBlock(stale, "Other", &error), vok::kErrInvalidHandle);
  EXPECT_EQ(error, vok::kErrInvalidHandle);
  // A refused handle reads here as not finished, so this answer alone cannot tell a dead block
  // from an unfinished one.
  EXPECT_EQ(vokIsPowerBlockFinished(stale), 0);
  EXPECT_EQ(vokSDOSetIconFinished(stale, 1), vok::kErrInvalidHandle);
  EXPECT_EQ(vokCreateGoto(stale, liveBlock, 0), vok::kErrInvalidHandle);
  EXPECT_EQ(vokCreateGoto(liveBlock, stale, 0), vok::kErrInvalidHandle);
  EXPECT_EQ(vokDeleteGoto(stale, "Done"), vok::kErrInvalidHandle);
  EXPECT_EQ(vokGetGotoConnection(stale, 0), nullptr);
  // A null block asks about the type; any other handle must name a live block.
  if (stale != nullptr) {
    EXPECT_EQ(vokSDOIsOutputOptionalApplicable(vok::kBlockAnnouncement, stale, "Done"), 0u);
  }
  EXPECT_EQ(vokDeletePowerBlock(stale, 0), vok::kErrInvalidHandle);
}

// "Other" is a well-formed page name, so the rename can only fail because of the handle.
void ExpectPageHandleRefused(vokHandleType stale) {
  EXPECT_EQ(vokActivatePage(stale), vok::kErrInvalidHandle);
  EXPECT_EQ(vokRenamePage(stale, "Other", 1, 0), vok::kErrInvalidHandle);
  EXPECT_EQ(vokRemovePage(stale, 0), vok::kErrInvalidHandle);
}

// The refusal takes the form of each function's result: null where a handle is returned, -1 where
// a count or a yes/no answer is, and the error code elsewhere.
void ExpectProgramHandleRefused(vokHandleType stale) {
  const char* names[1] = {};
  EXPECT_EQ(vokActivateProgram(stale), vok::kErrInvalidHandle);
  EXPECT_EQ(vokImportRLL(stale, "SALES.12", nullptr), nullptr);
  EXPECT_EQ(vokGetRLList(stale, names, 1), -1);
  EXPECT_EQ(vokRemoveRLL(stale, "SALES.12"), vok::kErrInvalidHandle);
  EXPECT_EQ(vokRLLInUse(stale, "SALES.12"), -1);
  EXPECT_EQ(vokImportAllRLLs(stale, nullptr), -1);
  EXPECT_EQ(vokRemoveProgram(stale), vok::kErrInvalidHandle);
}

TEST(VokPrograms, ANewProgramIsActiveAndTakesItsPages) {
  TestProgram program;
  EXPECT_EQ(vokFindPage("Main"), program.MainPage());
  vokHandleType sub = program.AddPage("Sub", vok::kPageKindMainOrSuper);
  EXPECT_EQ(vokFindPage("Sub"), sub);
  EXPECT_EQ(vokFindPage("sub"), nullptr) << "names compare with case";
}

// Both programs hold a page "Main" and a block "Begin", so a lookup that ignored the active
// program could return the wrong handle.
TEST(VokPrograms, EachProgramKeepsItsOwnPagesAndActivePage) {
  TestProgram first;
  vokHandleType firstBlock = first.AddBlock(vok::kBlockBegin, "Begin");
  TestProgram second;
  EXPECT_NE(vokFindPage("Main"), first.MainPage());
  // The second program has its own "Begin".
  second.AddBlock(vok::kBlockBegin, "Begin");
  ASSERT_EQ(vokActivateProgram(first.Handle()), vok::kOk);
  EXPECT_EQ(vokFindPage("Main"), first.MainPage());
  EXPECT_EQ(vokFindPowerBlock("Begin", 1, 0), firstBlock);
  // Added while the first program is active, so "End" must disappear from lookups once the second
  // one is activated.
  vokHandleType end = first.AddBlock(vok::kBlockEnd, "End");
  EXPECT_EQ(vokFindPowerBlock("End", 1, 0), end);
  ASSERT_EQ(vokActivateProgram(second.Handle()), vok::kOk);
  EXPECT_EQ(vokFindPowerBlock("End", 1, 0), nullptr);
}

// Calls the library directly instead of using TestProgram, because the program has to be removed
// in the middle of the test.
TEST(VokPrograms, RemovingAProgramInvalidatesEverythingItHeld) {
  vokHandleType program = vokAddProgram(nullptr, vok::kProgramForEditing);
  vokHandleType page = vokCreatePage("Main", vok::kPageKindMainOrSuper, 0);
  vokHandleType block = vokCreatePowerBlock(vok::kBlockBegin, "Begin", nullptr, nullptr);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(vokRemoveProgram(program), vok::kOk);

  // Objects are created again after the removal, so the old handles are tested while new ones
  // exist that must not be mistaken for them.
  TestProgram other;
  vokHandleType live = other.AddBlock(vok::kBlockEnd, "End");
  ExpectBlockHandleRefused(block, live);
  ExpectPageHandleRefused(page);
  ExpectProgramHandleRefused(program);
}

// Removing the program leaves none active. Creating and finding then give null, and the name query
// gives -1, not a plain "not in use".
TEST(VokPrograms, WithoutAnActiveProgramNothingIsCreated) {
  vokHandleType program = vokAddProgram(nullptr, vok::kProgramForEditing);
  ASSERT_EQ(vokRemoveProgram(program), vok::kOk);
  EXPECT_EQ(vokCreatePage("Main", vok::kPageKindMainOrSuper, 0), nullptr);
  // Starts at -1 so that the 0 checked below proves a write. The 0 means that the name was not the
  // reason for the failure.
  int32_t refused = -1;
  EXPECT_EQ(vokCreatePowerBlock(vok::kBlockBegin, "Begin", &refused, nullptr), nullptr);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(vokFindPage("Main"), nullptr);
  EXPECT_EQ(vokFindPowerBlock("Begin", 1, 0), nullptr);
  EXPECT_EQ(vokIsNameInUse("Main"), -1);
}

TEST(VokPrograms, NullHandlesAreRefused) {
  TestProgram program;
  vokHandleType live = program.AddBlock(vok::kBlockBegin, "Begin");
  ExpectBlockHandleRefused(nullptr, live);
  ExpectPageHandleRefused(nullptr);
  ExpectProgramHandleRefused(nullptr);
}

// These handles are live but name another kind of object, so a check for being alive is not
// enough: the kind must match too.
TEST(VokPrograms, AHandleOfAnotherKindIsRefused) {
  TestProgram program;
  vokHandleType live = program.AddBlock(vok::kBlockBegin, "Begin");
  ExpectBlockHandleRefused(program.MainPage(), live);
  ExpectPageHandleRefused(live);
  ExpectProgramHandleRefused(program.MainPage());
}

TEST(VokPages, NamesThatThePageRefuses) {
  TestProgram program;
  // "Main" is refused because the program already has that page; "SixteenCharsLong" is one
  // character over the limit.
  const char* refusedNames[] = {nullptr, "", "Main", "A$B", "Has blank", "Tab\tName", "SixteenCharsLong"};
  for (const char* name : refusedNames)
    EXPECT_EQ(vokCreatePage(name, vok::kPageKindMainOrSuper, 0), nullptr) << (name ? name : "(null)");
  // Exactly 15 characters, the longest page name accepted; the 16-character name in the list above
  // marks the other side of the limit.
  EXPECT_NE(vokCreatePage("FifteenCharsLng", vok::kPageKindMainOrSuper, 0), nullptr);
  // The names "Kind0" and "Kind3" are well formed and unused, so the kind number alone causes the
  // refusal.
  EXPECT_EQ(vokCreatePage("Kind0", 0, 0), nullptr);
  EXPECT_EQ(vokCreatePage("Kind3", 3, 0), nullptr);
  EXPECT_NE(vokCreatePage("Verify", vok::kPageKindVerification, 0), nullptr);
}

TEST(VokPages, RemovingAPageInvalidatesItsBlocksOnly) {
  TestProgram program;
  vokHandleType mainBlock = program.AddBlock(vok::kBlockBegin, "Begin");
  vokHandleType sub = program.AddPage("Sub", vok::kPageKindMainOrSuper);
  // Adding a page also makes it active, so this "Begin" goes to "Sub" and does not clash with the
  // one on the main page.
  vokHandleType subBlock = program.AddBlock(vok::kBlockBegin, "Begin");
  ASSERT_EQ(vokRemovePage(sub, 0), vok::kOk);
  ExpectBlockHandleRefused(subBlock, mainBlock);
  ExpectPageHandleRefused(sub);
  EXPECT_EQ(vokFindPage("Sub"), nullptr);
  EXPECT_EQ(vokFindPowerBlock("Begin", 1, 0), mainBlock);
  // The name is free again.
  EXPECT_NE(vokCreatePage("Sub", vok::kPageKindMainOrSuper, 0), nullptr);
}

// A block's model name follows its page: "Sub$Begin" becomes "Renamed$Begin" while the block's
// handle stays the same.
TEST(VokPages, RenamingAPageRenamesItsBlocksModelNames) {
  TestProgram program;
  vokHandleType sub = program.AddPage("Sub", vok::kPageKindMainOrSuper);
  vokHandleType begin = program.AddBlock(vok::kBlockBegin, "Begin");
  ASSERT_EQ(vokRenamePage(sub, "Renamed", 1, 0), vok::kOk);
  EXPECT_EQ(vokFindPowerBlock("Renamed$Begin", 1, 0), begin);
  EXPECT_EQ(vokFindPowerBlock("Sub$Begin", 1, 0), nullptr);
  EXPECT_EQ(vokFindPage("Renamed"), sub);
  EXPECT_EQ(vokRenamePage(sub, "Main", 1, 0), vok::kErrNameInUse);
  EXPECT_EQ(vokRenamePage(sub, "Bad$Name", 1, 0), vok::kErrInvalidName);
  // Renaming a page to the name it already has succeeds, so the uniqueness check must not count
  // the page itself as a clash.
  EXPECT_EQ(vokRenamePage(sub, "Renamed", 1, 0), vok::kOk);
}

// Blocks on the main page go by their bare name, while those on "Sub" get the page name and a "$"
// in front. With 1 as second argument the lookup takes such a model name; with 0 it takes a block
// name on the active page.
TEST(VokBlocks, ModelNamesJoinTheSuperBlockPageAndTheBlock) {
  TestProgram program;
  vokHandleType mainBegin = program.AddBlock(vok::kBlockBegin, "Begin");
  vokHandleType sub = program.AddPage("Sub", vok::kPageKindMainOrSuper);
  vokHandleType subBegin = program.AddBlock(vok::kBlockBegin, "Begin");
  EXPECT_NE(mainBegin, subBegin);
  EXPECT_EQ(vokFindPowerBlock("Begin", 1, 0), mainBegin);
  EXPECT_EQ(vokFindPowerBlock("Sub$Begin", 1, 0), subBegin);
  // A block name alone is looked for on the active page.
  EXPECT_EQ(vokFindPowerBlock("Begin", 0, 0), subBegin);
  ASSERT_EQ(vokActivatePage(program.MainPage()), vok::kOk);
  EXPECT_EQ(vokFindPowerBlock("Begin", 0, 0), mainBegin);
  ASSERT_EQ(vokActivatePage(sub), vok::kOk);
  EXPECT_EQ(vokFindPowerBlock("Begin2", 0, 0), nullptr);
}

TEST(VokBlocks, NamesThatTheModelRefuses) {
  TestProgram program;
  program.AddBlock(vok::kBlockBegin, "Begin");
  // The refusal is the code expected in the output argument; kOk marks the one name that must be
  // accepted. That name has 30 characters, and one more character makes it invalid.
  struct Case {
    const char* name;
    int32_t refusal;
  } cases[] = {
      {"Begin", vok::kErrNameInUse},
      {"Main", vok::kErrNameInUse}, // pages and blocks share the names
      {"", vok::kErrInvalidName},
      {nullptr, vok::kErrInvalidName},
      {"Two words", vok::kErrInvalidName},
      {"Page$Block", vok::kErrInvalidName},
      {"ThirtyOneCharactersAreTooMany1", vok::kOk},
      {"ThirtyOneCharactersAreTooMany12", vok::kErrInvalidName},
  };
  for (const Case& c : cases) {
    // Reset for each case, so a value left from the previous one cannot pass. The call writes it
    // on success as well, as kOk.
    int32_t refused = -1;
    vokHandleType block = vokCreatePowerBlock(vok::kBlockMenu, c.name, &refused, nullptr);
    EXPECT_EQ(refused, c.refusal) << (c.name ? c.name : "(null)");
    EXPECT_EQ(block == nullptr, c.refusal != vok::kOk) << (c.name ? c.name : "(null)");
  }
}

// The output argument speaks only about the name. A caller who gets 0 there must still check the
// handle, since a bad type or a missing type name also yields null.
TEST(VokBlocks, AFailureThatIsNotTheNamesLeavesRefusedClear) {
  TestProgram program;
  struct Case {
    int32_t type;
    const char* typeName;
  } cases[] = {{9999, nullptr}, {-5, nullptr}, {vok::kBlockCustom, nullptr}, {vok::kBlockSuperBlockReference, ""}};
  for (const Case& c : cases) {
    int32_t refused = -1;
    EXPECT_EQ(vokCreatePowerBlock(c.type, "Fine", &refused, c.typeName), nullptr) << c.type;
    EXPECT_EQ(refused, 0) << c.type;
  }
}

TEST(VokBlocks, RenameKeepsNamesUnique) {
  TestProgram program;
  vokHandleType begin = program.AddBlock(vok::kBlockBegin, "Begin");
  program.AddBlock(vok::kBlockEnd, "End");
  int32_t error = -1;
  EXPECT_EQ(vokRenamePowerBlock(begin, "End", &error), vok::kErrNameInUse);
  EXPECT_EQ(error, vok::kErrNameInUse);
  EXPECT_EQ(vokRenamePowerBlock(begin, "Bad Name", &error), vok::kErrInvalidName);
  EXPECT_EQ(vokFindPowerBlock("Begin", 1, 0), begin) << "a refused rename changes nothing";
  // Keeping its own name is not a clash, as with pages.
  EXPECT_EQ(vokRenamePowerBlock(begin, "Begin", &error), vok::kOk);
  EXPECT_EQ(vokRenamePowerBlock(begin, "Start", &error), vok::kOk);
  EXPECT_EQ(error, vok::kOk);
  EXPECT_EQ(vokFindPowerBlock("Start", 1, 0), begin);
  EXPECT_EQ(vokFindPowerBlock("Begin", 1, 0), nullptr);
  // The old name is free at once. The renamed block is still of type kBlockBegin, so a page may
  // hold two blocks of that type.
  EXPECT_NE(vokCreatePowerBlock(vok::kBlockBegin, "Begin", nullptr, nullptr), nullptr);
}

TEST(VokBlocks, InfoDescribesTheBlocksType) {
  TestProgram program;
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  PowerBlockInfo info = {};
  ASSERT_EQ(vokGetPowerBlockInfo(menu, &info), vok::kOk);
  EXPECT_STREQ(info.typeName, "Menu");
  EXPECT_EQ(info.blockType, vok::kBlockMenu);
  EXPECT_NE(info.label, nullptr);
  EXPECT_NE(info.bitmapName, nullptr);
  EXPECT_GT(info.numOutputs, 0);
  // The handle is live here, so a null info pointer has its own error code, distinct from that of
  // a refused handle.
  EXPECT_EQ(vokGetPowerBlockInfo(menu, nullptr), vok::kErrInvalidArgument);
}

TEST(VokBlocks, BlocksWithATypeNameOfTheirOwn) {
  TestProgram program;
  vokHandleType imported = program.AddBlock(vok::kBlockImportedApplication, "Sales", "SALES.12");
  // The reference is accepted although this test adds no page named "Sub": the type name is stored
  // and reported back as given.
  vokHandleType reference = program.AddBlock(vok::kBlockSuperBlockReference, "Ref", "Sub");
  vokHandleType custom = program.AddBlock(vok::kBlockCustom, "Mine", "MyType");
  EXPECT_EQ(InfoTypeName(imported), "SALES.12");
  EXPECT_EQ(InfoTypeName(reference), "Sub");
  EXPECT_EQ(InfoTypeName(custom), "MyType");
  // Other types keep the catalogue's name whatever the caller passes.
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1", "Something");
  EXPECT_EQ(InfoTypeName(menu), "Menu");
}

// The second "End" has the same name and type as the deleted one, yet must get a different handle;
// otherwise an old copy of the handle would reach the new block.
TEST(VokBlocks, DeletedBlockIsGoneAndItsHandleRefused) {
  TestProgram program;
  vokHandleType begin = program.AddBlock(vok::kBlockBegin, "Begin");
  vokHandleType end = program.AddBlock(vok::kBlockEnd, "End");
  ASSERT_EQ(vokDeletePowerBlock(end, 0), vok::kOk);
  EXPECT_EQ(vokFindPowerBlock("End", 1, 0), nullptr);
  ExpectBlockHandleRefused(end, begin);
  // A new block never gets a handle that was given out before.
  vokHandleType again = program.AddBlock(vok::kBlockEnd, "End");
  EXPECT_NE(again, end);
}

// Handles are kept in runs of consecutive serials, and a run whose objects are
// all gone is freed: what lived in it stays refused, what lives on answers.
TEST(VokBlocks, HandlesOfThousandsOfBlocksStayTrueWhileTheyComeAndGo) {
  TestProgram program;
  // The index matches the name: blocks[5000] is "B5000", which the lookups further down rely on.
  std::vector<vokHandleType> blocks;
  for (int i = 0; i < 10000; ++i)
    blocks.push_back(program.AddBlock(vok::kBlockEnd, ("B" + std::to_string(i)).c_str()));
  // One survivor at the start, one in the middle and one at the end, with thousands of deleted
  // blocks between them.
  const std::size_t kept[] = {0, 5000, 9999};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (std::find(std::begin(kept), std::end(kept), i) == std::end(kept))
      ASSERT_EQ(vokDeletePowerBlock(blocks[i], 0), vok::kOk) << i;
  }
  // A separate pass after all the deletions, so the survivors are checked once everything around
  // them is gone. A dead handle answers kNoBlockType.
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const bool live = std::find(std::begin(kept), std::end(kept), i) != std::end(kept);
    EXPECT_EQ(vokGetPBType(blocks[i]), live ? vok::kBlockEnd : vok::kNoBlockType) << i;
  }
  // Indexes 1 and 9998 were created right next to the survivors 0 and 9999, so a deleted handle
  // must be refused even when its neighbour is still live.
  ExpectBlockHandleRefused(blocks[1], blocks[0]);
  ExpectBlockHandleRefused(blocks[9998], blocks[9999]);
  EXPECT_EQ(vokFindPowerBlock("B5000", 1, 0), blocks[5000]);
  EXPECT_EQ(vokFindPowerBlock("B5001", 1, 0), nullptr);
  // The name "B1" is free again, but the handle must differ from all 10000 given out before,
  // deleted or not.
  vokHandleType again = program.AddBlock(vok::kBlockEnd, "B1");
  EXPECT_EQ(std::find(blocks.begin(), blocks.end(), again), blocks.end());
  EXPECT_EQ(vokGetPBType(again), vok::kBlockEnd);
}

// The flag starts at 0 and can be set back: reporting 1 and then 0 leaves the block unfinished.
TEST(VokBlocks, FinishedIsWhatWasLastReported) {
  TestProgram program;
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  EXPECT_EQ(vokIsPowerBlockFinished(menu), 0);
  ASSERT_EQ(vokSDOSetIconFinished(menu, 1), vok::kOk);
  EXPECT_EQ(vokIsPowerBlockFinished(menu), 1);
  ASSERT_EQ(vokSDOSetIconFinished(menu, 0), vok::kOk);
  EXPECT_EQ(vokIsPowerBlockFinished(menu), 0);
}

} // namespace
