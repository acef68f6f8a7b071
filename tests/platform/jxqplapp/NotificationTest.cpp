/*
 * Checks which changes in the model are sent to a program's window, in what order and with which
 * handles. Each test makes a recorder, gives its window to a program, changes the model through
 * the API and compares the recorded codes. Notifications arrive while the API call is still
 * running, so the records are complete when it returns. The recorder is declared before the
 * program in each test, so the program is removed first and its window outlives it.
 */
#include "ModelTestKit.h"

#include <TestSeams.h>
#include <gtest/gtest.h>

namespace {

// The output of a call transfer block that the model itself connects to a rotary dial block.
constexpr int32_t kTransferRotary = 2;

TEST(VokNotifications, TheModelsOwnConnectionsReachTheBlocksProgramWindow) {
  NotificationRecorder recorder;
  TestProgram program(recorder.Window());
  vokHandleType attendant = program.AddBlock(vok::kBlockCallTransfer, "Attendant");
  // There is no rotary block to connect to yet, so adding the transfer block sends nothing.
  EXPECT_TRUE(recorder.All().empty());
  program.AddBlock(vok::kBlockRotaryDial, "Rotary");
  ASSERT_EQ(recorder.Codes(), std::vector<int32_t>{vok::kNotifyBlockOutputs});
  EXPECT_EQ(recorder.All()[0].program, program.Handle());
  // The notification names the transfer block, whose output changed, and not the rotary block that
  // was just added.
  EXPECT_EQ(recorder.All()[0].block, attendant);
}

TEST(VokNotifications, TheReceiverFindsTheModelComplete) {
  NotificationRecorder recorder;
  TestProgram program(recorder.Window());
  vokHandleType attendant = program.AddBlock(vok::kBlockCallTransfer, "Attendant");
  vokHandleType seen = nullptr;
  vokHandleType found = nullptr;
  // This runs inside the AddBlock call below, before that call has returned the new handle; both
  // the connection and the name must already be in place by then.
  recorder.onReceive = [&](const ReceivedNotification& n) {
    seen = vokGetGotoConnection(n.block, kTransferRotary);
    found = vokFindPowerBlock("Rotary", 1, 0);
  };
  vokHandleType rotary = program.AddBlock(vok::kBlockRotaryDial, "Rotary");
  EXPECT_EQ(seen, rotary);
  EXPECT_EQ(found, rotary);
  EXPECT_EQ(vokGetGotoConnection(attendant, kTransferRotary), rotary);
}

TEST(VokNotifications, DeletingATargetNotifiesEveryBlockThatLedThere) {
  NotificationRecorder recorder;
  TestProgram program(recorder.Window());
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  vokHandleType announcement = program.AddBlock(vok::kBlockAnnouncement, "Announcement1");
  vokHandleType begin = program.AddBlock(vok::kBlockBegin, "Begin");
  vokHandleType end = program.AddBlock(vok::kBlockEnd, "End");
  ASSERT_EQ(vokCreateGoto(menu, end, 0), vok::kOk);
  ASSERT_EQ(vokCreateGoto(announcement, end, 0), vok::kOk);
  ASSERT_EQ(vokCreateGoto(begin, menu, 0), vok::kOk);
  ASSERT_EQ(vokDeletePowerBlock(end, 0), vok::kOk);
  const auto sent = recorder.WithCode(vok::kNotifyBlockOutputs);
  // Begin leads to the menu and not to the deleted block, so only two of the three connected
  // blocks are told, in the order they were made.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].block, menu);
  EXPECT_EQ(sent[1].block, announcement);
}

TEST(VokNotifications, ChangesTheCallerAskedForAreNotAnnounced) {
  NotificationRecorder recorder;
  TestProgram program(recorder.Window());
  vokHandleType menu = program.AddBlock(vok::kBlockMenu, "Menu1");
  vokHandleType end = program.AddBlock(vok::kBlockEnd, "End");
  ASSERT_EQ(vokCreateGoto(menu, end, 0), vok::kOk);
  // The connection has to go before its target does: deleting End while the menu still led there
  // would send a notification, as in the test above.
  ASSERT_EQ(vokDeleteGoto(menu, "1"), vok::kOk);
  ASSERT_EQ(vokRenamePowerBlock(menu, "Menu2", nullptr), vok::kOk);
  vokHandleType sub = program.AddPage("Sub", vok::kPageKindMainOrSuper);
  ASSERT_EQ(vokRenamePage(sub, "Sub2", 1, 0), vok::kOk);
  ASSERT_EQ(vokDeletePowerBlock(end, 0), vok::kOk);
  EXPECT_TRUE(recorder.All().empty());
}

TEST(VokNotifications, SuperBlockReferencesHearOfTheirPagesEndBlocks) {
  NotificationRecorder recorder;
  TestProgram program(recorder.Window());
  vokHandleType check = program.AddPage("Check", vok::kPageKindVerification);
  // AddPage left Check active, so Main is activated again to hold the reference; otherwise the
  // reference would sit on the page it refers to.
  ASSERT_EQ(vokActivatePage(program.MainPage()), vok::kOk);
  vokHandleType reference = program.AddBlock(vok::kBlockSuperBlockReference, "Verify", "Check");
  ASSERT_EQ(vokActivatePage(check), vok::kOk);
  vokHandleType success = program.AddBlock(vok::kBlockVerificationEnd, "Success");
  program.AddBlock(vok::kBlockBegin, "Begin"); // not an end block: nothing to tell
  ASSERT_EQ(vokRenamePowerBlock(success, "Passed", nullptr), vok::kOk);
  ASSERT_EQ(vokRemovePage(check, 0), vok::kOk);
  const auto sent = recorder.All();
  // There is one notification each for adding the end block, renaming it and removing its page,
  // all naming the reference on Main.
  ASSERT_EQ(recorder.Codes(), (std::vector<int32_t>{vok::kNotifyBlockDefinition, vok::kNotifyBlockDefinition,
                                                    vok::kNotifyBlockDefinition}));
  for (const auto& n : sent) {
    EXPECT_EQ(n.block, reference);
    EXPECT_EQ(n.program, program.Handle());
  }
}

TEST(VokNotifications, LibraryListChanges) {
  NotificationRecorder recorder;
  TestProgram program(recorder.Window());
  ASSERT_NE(vokImportRLL(program.Handle(), "Sales.12", nullptr), nullptr);
  ASSERT_NE(vokImportRLL(program.Handle(), "SALES.12", nullptr), nullptr); // attached already
  ASSERT_EQ(vokImportAllRLLs(program.Handle(), nullptr), 1);
  ASSERT_EQ(vokRemoveRLL(program.Handle(), "SALES.12"), vok::kOk);
  ASSERT_EQ(vokImportAllRLLs(program.Handle(), nullptr), 0);
  // Five calls give three notifications: the second import names the same library in another case,
  // and the last call finds no library to import.
  EXPECT_EQ(recorder.Codes(),
            (std::vector<int32_t>{vok::kNotifyLibraries, vok::kNotifyLibraries, vok::kNotifyLibraries}));
  for (const auto& n : recorder.All())
    EXPECT_EQ(n.program, program.Handle());
}

TEST(VokNotifications, ACallFromTheReceiverSendsItsOwnNotifications) {
  NotificationRecorder recorder;
  TestProgram program(recorder.Window());
  bool nested = false;
  recorder.onReceive = [&](const ReceivedNotification&) {
    if (!nested) {
      // The flag is set before the nested call, because that call's own notification runs this
      // callback again and would otherwise start another import without end.
      nested = true;
      EXPECT_NE(vokImportRLL(program.Handle(), "OTHER.7", nullptr), nullptr);
    }
  };
  ASSERT_NE(vokImportRLL(program.Handle(), "SALES.12", nullptr), nullptr);
  EXPECT_EQ(recorder.Codes(), (std::vector<int32_t>{vok::kNotifyLibraries, vok::kNotifyLibraries}));
  const char* names[2] = {};
  // Both the outer and the nested import took effect, so the list holds two libraries.
  EXPECT_EQ(vokGetRLList(program.Handle(), names, 2), 2);
}

TEST(VokNotifications, BuildShowsBusyProgressOutcomeAndIdle) {
  NotificationRecorder recorder;
  TempFolder folder;
  TestProgram program(recorder.Window());
  program.AddBlock(vok::kBlockBegin, "Begin");
  ASSERT_EQ(vokBuildProgram(folder.File("SALES.ed").c_str(), 1, 12, 0, nullptr, 0, 0, 0), vok::kOk);
  // The two status texts lie between busy and idle; both name the program, and they must differ,
  // as one tells progress and the other the outcome.
  ASSERT_EQ(recorder.Codes(),
            (std::vector<int32_t>{vok::kNotifyBusy, vok::kNotifyStatusText, vok::kNotifyStatusText, vok::kNotifyIdle}));
  EXPECT_NE(recorder.All()[1].text.find("SALES"), std::string::npos) << recorder.All()[1].text;
  EXPECT_NE(recorder.All()[2].text.find("SALES"), std::string::npos) << recorder.All()[2].text;
  EXPECT_NE(recorder.All()[1].text, recorder.All()[2].text);
}

TEST(VokNotifications, EachProgramsNotificationsGoToItsOwnWindow) {
  NotificationRecorder first;
  NotificationRecorder second;
  TestProgram a(first.Window());
  TestProgram b(second.Window());
  // The second program was added last, yet the notification follows the handle passed in, not the
  // program added most recently.
  ASSERT_NE(vokImportRLL(a.Handle(), "SALES.12", nullptr), nullptr);
  EXPECT_EQ(first.Codes(), std::vector<int32_t>{vok::kNotifyLibraries});
  EXPECT_TRUE(second.All().empty());
}

TEST(VokNotifications, NoneAreSentWithoutAMessageOrAWindow) {
  NotificationRecorder recorder;
  TestProgram windowless;
  // The message number is set here but the program has no window; the second import below is the
  // opposite case, with a window but the number set to 0.
  ASSERT_NE(vokImportRLL(windowless.Handle(), "SALES.12", nullptr), nullptr);
  TestProgram program(recorder.Window());
  ASSERT_EQ(vokSetNotificationMessage(0), vok::kOk);
  ASSERT_NE(vokImportRLL(program.Handle(), "SALES.12", nullptr), nullptr);
  EXPECT_TRUE(recorder.All().empty());
}

} // namespace
