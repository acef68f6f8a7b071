/*
 * Checks the connections between blocks: which outputs can carry a goto, when one is refused and
 * what becomes of it when blocks or pages change. A goto is created and read by the output's model
 * index but deleted by the output's name, and the tests go back and forth between the two. Two
 * kinds of connection have rules of their own. Rotary outputs are joined to the Rotary Dial block
 * of their page without any call, and a super block reference takes its outputs from the end
 * blocks of the page it names.
 */
#include "ModelTestKit.h"

#include <gtest/gtest.h>

namespace {

// Model output indexes of a Menu block: its header "Choices" has no connection
// of its own, so the twelve keys come first.
constexpr int32_t kMenuKey1 = 0;
// The twelve keys take the indexes 0 to 11, so this is the last of them and the next output
// follows at 12.
constexpr int32_t kMenuKeyHash = 11;
constexpr int32_t kMenuNoResponse = 12;
// The last output of a Menu: the tests use the index after it, 15, as the first one to be refused.
constexpr int32_t kMenuRotary = 14;
// Of a Call Transfer block: "No Answer", "Busy", "Rotary".
constexpr int32_t kTransferRotary = 2;

// The members are initialised in the order they are declared, so the program must stay first:
// AddBlock puts the blocks on its active page. Each test gets a new set.
class VokGotos : public ::testing::Test {
protected:
  TestProgram program;
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  vokHandleType end = program.AddBlock(vok::kBlockEnd, "End");
  vokHandleType other = program.AddBlock(vok::kBlockAnnouncement, "Announcement1");
};

// The model index skips the header, so index 0 is the key "1", although the catalogue's output
// list has "Choices" in its first place.
TEST_F(VokGotos, ConnectsAnOutputByItsModelIndexWithoutGroupHeaders) {
  ASSERT_EQ(vokCreateGoto(menu, end, kMenuKey1), vok::kOk);
  EXPECT_EQ(vokGetGotoConnection(menu, kMenuKey1), end);
  EXPECT_EQ(vokGetGotoConnection(menu, kMenuKeyHash), nullptr);
  // The key "1" is the output that the goto leaves from.
  EXPECT_NE(vokSDOIsOutputOptionalApplicable(vok::kBlockMenu, menu, "1") & vok::kOutputConnected, 0u);
  EXPECT_EQ(vokSDOIsOutputOptionalApplicable(vok::kBlockMenu, menu, "2") & vok::kOutputConnected, 0u);
}

TEST_F(VokGotos, DeletesAGotoByItsOutputName) {
  ASSERT_EQ(vokCreateGoto(menu, end, kMenuNoResponse), vok::kOk);
  EXPECT_EQ(vokDeleteGoto(menu, "No Response"), vok::kOk);
  EXPECT_EQ(vokGetGotoConnection(menu, kMenuNoResponse), nullptr);
  // Two refusals are kept apart: an output that exists but has no goto answers kErrNotConnected,
  // while a name that cannot carry one answers kErrInvalidArgument.
  EXPECT_EQ(vokDeleteGoto(menu, "No Response"), vok::kErrNotConnected);
  EXPECT_EQ(vokDeleteGoto(menu, "Choices"), vok::kErrInvalidArgument) << "a header has no connection";
  EXPECT_EQ(vokDeleteGoto(menu, "No such output"), vok::kErrInvalidArgument);
  EXPECT_EQ(vokDeleteGoto(menu, nullptr), vok::kErrInvalidArgument);
}

TEST_F(VokGotos, RefusesIndexesOutsideTheOutputs) {
  // One below the first output, one past the last and one far outside. Reading such an index gives
  // null, the same as an output without a goto.
  for (int32_t index : {-1, kMenuRotary + 1, 1000})
    EXPECT_EQ(vokCreateGoto(menu, end, index), vok::kErrInvalidArgument) << index;
  EXPECT_EQ(vokCreateGoto(end, menu, 0), vok::kErrInvalidArgument) << "End has no outputs";
  EXPECT_EQ(vokGetGotoConnection(menu, -1), nullptr);
  EXPECT_EQ(vokGetGotoConnection(menu, kMenuRotary + 1), nullptr);
}

TEST_F(VokGotos, AnOutputCarriesOneGoto) {
  ASSERT_EQ(vokCreateGoto(menu, end, kMenuKey1), vok::kOk);
  EXPECT_EQ(vokCreateGoto(menu, end, kMenuKey1), vok::kOk) << "the same goto again";
  // A second target is refused rather than replacing the first, so a goto must be deleted before
  // its output can lead elsewhere.
  EXPECT_EQ(vokCreateGoto(menu, other, kMenuKey1), vok::kErrAlreadyConnected);
  EXPECT_EQ(vokGetGotoConnection(menu, kMenuKey1), end);
}

TEST_F(VokGotos, GotosStayOnTheirPage) {
  // The new page becomes the active one, so this Begin lands on it while the fixture's blocks stay
  // on the main page. The refusal holds in both directions.
  program.AddPage("Sub", vok::kPageKindMainOrSuper);
  vokHandleType subBegin = program.AddBlock(vok::kBlockBegin, "Begin");
  EXPECT_EQ(vokCreateGoto(menu, subBegin, kMenuKey1), vok::kErrOtherPage);
  EXPECT_EQ(vokCreateGoto(subBegin, end, 0), vok::kErrOtherPage);
}

TEST_F(VokGotos, ADeletedTargetTakesItsGotosAlong) {
  ASSERT_EQ(vokCreateGoto(menu, end, kMenuKey1), vok::kOk);
  ASSERT_EQ(vokCreateGoto(other, end, 0), vok::kOk);
  // Only the target is named, yet the gotos of two different blocks go with it. Their outputs are
  // free again afterwards and answer as never connected.
  ASSERT_EQ(vokDeletePowerBlock(end, 0), vok::kOk);
  EXPECT_EQ(vokGetGotoConnection(menu, kMenuKey1), nullptr);
  EXPECT_EQ(vokGetGotoConnection(other, 0), nullptr);
  EXPECT_EQ(vokDeleteGoto(menu, "1"), vok::kErrNotConnected);
}

TEST_F(VokGotos, FlagsOfOutputs) {
  // The flags are compared as a whole here, so an extra flag fails the test as much as a missing
  // one. An answer of 0, without even this flag, means that the type or the output is unknown.
  const uint32_t applies = vok::kOutputApplies;
  // "Done" of an Announcement must be connected; "* (Help)" need not be.
  EXPECT_EQ(vokSDOIsOutputOptionalApplicable(vok::kBlockAnnouncement, other, "Done"), applies);
  EXPECT_EQ(vokSDOIsOutputOptionalApplicable(vok::kBlockAnnouncement, other, "* (Help)"),
            applies | vok::kOutputOptional);
  ASSERT_EQ(vokCreateGoto(other, end, 0), vok::kOk);
  EXPECT_EQ(vokSDOIsOutputOptionalApplicable(vok::kBlockAnnouncement, other, "Done"), applies | vok::kOutputConnected);
  // Without a block the type answers, knowing no connection.
  EXPECT_EQ(vokSDOIsOutputOptionalApplicable(vok::kBlockAnnouncement, nullptr, "Done"), applies);
  EXPECT_EQ(vokSDOIsOutputOptionalApplicable(vok::kBlockAnnouncement, other, "Nope"), 0u);
  EXPECT_EQ(vokSDOIsOutputOptionalApplicable(9999, nullptr, "Done"), 0u);
  EXPECT_EQ(vokSDOIsOutputOptionalApplicable(vok::kBlockAnnouncement, other, nullptr), 0u);
}

TEST_F(VokGotos, AHeaderIsConnectedWhenAllItsMembersAre) {
  EXPECT_EQ(vokSDOIsOutputOptionalApplicable(vok::kBlockMenu, menu, "Choices"),
            vok::kOutputApplies | vok::kOutputOptional);
  // Connects the indexes 0 to 10, eleven of the twelve keys, which is not yet enough for the
  // header. The key at index 11 completes the group. All of them share one target, since only
  // outputs are limited to one goto.
  for (int32_t key = kMenuKey1; key < kMenuKeyHash; ++key)
    ASSERT_EQ(vokCreateGoto(menu, end, key), vok::kOk);
  EXPECT_EQ(vokSDOIsOutputOptionalApplicable(vok::kBlockMenu, menu, "Choices") & vok::kOutputConnected, 0u);
  ASSERT_EQ(vokCreateGoto(menu, end, kMenuKeyHash), vok::kOk);
  EXPECT_NE(vokSDOIsOutputOptionalApplicable(vok::kBlockMenu, menu, "Choices") & vok::kOutputConnected, 0u);
}

// No goto is created from the attendant. Its Rotary output is open while the page has no Rotary
// Dial block and is connected as soon as one is added, even though the attendant was there first.
TEST(VokRotaryOutputs, TheDefaultMainPageConnectsTheAttendantToRotary) {
  TestProgram program;
  program.AddBlock(vok::kBlockBegin, "Begin");
  program.AddBlock(vok::kBlockEnd, "End");
  vokHandleType attendant = program.AddBlock(vok::kBlockCallTransfer, "Attendant");
  EXPECT_EQ(vokGetGotoConnection(attendant, kTransferRotary), nullptr);
  vokHandleType rotary = program.AddBlock(vok::kBlockRotaryDial, "Rotary");
  EXPECT_EQ(vokGetGotoConnection(attendant, kTransferRotary), rotary);
  // The editor's own goto from the Rotary block's "Done".
  EXPECT_EQ(vokCreateGoto(rotary, attendant, 0), vok::kOk);
  EXPECT_EQ(vokGetGotoConnection(rotary, 0), attendant);
}

// The opposite order to the test above: the Rotary Dial block is there already, and the Menu's
// output is joined when the Menu is added.
TEST(VokRotaryOutputs, ABlockMadeAfterTheRotaryBlockIsConnectedAtOnce) {
  TestProgram program;
  vokHandleType rotary = program.AddBlock(vok::kBlockRotaryDial, "Rotary");
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  EXPECT_EQ(vokGetGotoConnection(menu, kMenuRotary), rotary);
  vokHandleType announcement = program.AddBlock(vok::kBlockAnnouncement, "Announcement1");
  for (int32_t i = 0; i < 13; ++i)
    EXPECT_EQ(vokGetGotoConnection(announcement, i), nullptr) << "no Rotary output, no connection";
}

TEST(VokRotaryOutputs, OnlyTheRotaryBlockOfTheSamePageCounts) {
  TestProgram program;
  program.AddBlock(vok::kBlockRotaryDial, "Rotary");
  // Makes the new page active, so the transfer block stands on a page without a Rotary Dial block.
  program.AddPage("Sub", vok::kPageKindMainOrSuper);
  vokHandleType transfer = program.AddBlock(vok::kBlockCallTransfer, "Transfer");
  EXPECT_EQ(vokGetGotoConnection(transfer, kTransferRotary), nullptr);
}

TEST(VokRotaryOutputs, DeletingTheRotaryBlockDropsTheConnection) {
  TestProgram program;
  vokHandleType transfer = program.AddBlock(vok::kBlockCallTransfer, "Attendant");
  vokHandleType rotary = program.AddBlock(vok::kBlockRotaryDial, "Rotary");
  ASSERT_EQ(vokGetGotoConnection(transfer, kTransferRotary), rotary);
  // The connection follows the Rotary Dial block in both directions: it comes with the block and
  // goes with it, and the output then reads as null.
  ASSERT_EQ(vokDeletePowerBlock(rotary, 0), vok::kOk);
  EXPECT_EQ(vokGetGotoConnection(transfer, kTransferRotary), nullptr);
}

TEST(VokSuperBlockReferences, OutputsAreTheVerificationEndsOfThePage) {
  TestProgram program;
  // The page must exist before a block can refer to it by name. Its blocks are added while it is
  // active, and the main page is activated again so that the reference is placed there.
  program.AddPage("Check", vok::kPageKindVerification);
  program.AddBlock(vok::kBlockBegin, "Begin");
  program.AddBlock(vok::kBlockVerificationEnd, "Success");
  vokHandleType failure = program.AddBlock(vok::kBlockVerificationEnd, "Failure");
  ASSERT_EQ(vokActivatePage(program.MainPage()), vok::kOk);
  vokHandleType reference = program.AddBlock(vok::kBlockSuperBlockReference, "Verify", "Check");
  vokHandleType end = program.AddBlock(vok::kBlockEnd, "End");

  PowerBlockInfo info = {};
  ASSERT_EQ(vokGetPowerBlockInfo(reference, &info), vok::kOk);
  // The outputs follow the order in which the end blocks were made, so "Success" has index 0 and
  // "Failure" index 1. The page's Begin gives no output.
  EXPECT_EQ(OutputNames(info), (std::vector<std::string>{"Success", "Failure"}));
  ASSERT_EQ(vokCreateGoto(reference, end, 1), vok::kOk);

  // The outputs follow the page: a renamed end block keeps its goto.
  ASSERT_EQ(vokRenamePowerBlock(failure, "Refused", nullptr), vok::kOk);
  // The test's info is filled again after each change to the page, because the outputs may differ
  // from those read before.
  ASSERT_EQ(vokGetPowerBlockInfo(reference, &info), vok::kOk);
  EXPECT_EQ(OutputNames(info), (std::vector<std::string>{"Success", "Refused"}));
  EXPECT_EQ(vokGetGotoConnection(reference, 1), end);
  // A deleted end block takes its output and goto away.
  ASSERT_EQ(vokDeletePowerBlock(failure, 0), vok::kOk);
  ASSERT_EQ(vokGetPowerBlockInfo(reference, &info), vok::kOk);
  EXPECT_EQ(OutputNames(info), std::vector<std::string>{"Success"});
  // Success never had a goto. Taking away the output after it must not move that output's goto to
  // index 0.
  EXPECT_EQ(vokGetGotoConnection(reference, 0), nullptr);
}

TEST(VokSuperBlockReferences, ARenamedPageKeepsItsReferences) {
  TestProgram program;
  vokHandleType page = program.AddPage("Check", vok::kPageKindVerification);
  program.AddBlock(vok::kBlockVerificationEnd, "Success");
  ASSERT_EQ(vokActivatePage(program.MainPage()), vok::kOk);
  vokHandleType reference = program.AddBlock(vok::kBlockSuperBlockReference, "Verify", "Check");
  ASSERT_EQ(vokRenamePage(page, "Checked", 2, 0), vok::kOk);
  // The reference was made with the old name and now shows the new one, so it is bound to the page
  // and not to the text it was given.
  EXPECT_EQ(InfoTypeName(reference), "Checked");
  PowerBlockInfo info = {};
  ASSERT_EQ(vokGetPowerBlockInfo(reference, &info), vok::kOk);
  EXPECT_EQ(OutputNames(info), std::vector<std::string>{"Success"});
}

} // namespace
