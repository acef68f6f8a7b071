// The state table through JXFileSave on open applications of the fixtures:
// what is refused, what is asked, and that nothing is sent then.

#include "ServerRig.h"

#include <gtest/gtest.h>

namespace {

// Opens fixture applications in different states and calls JXFileSave with combinations of
// completeness and operation. For a refusal or a declined question the tests compare the return
// code and the message boxes, then look for a version 2 file on the server, which would show that
// something was sent. The last two tests follow what a failed export and a change to incomplete
// leave behind, by saving the same application again.
class StateRefusalTest : public ServerTest {
protected:
  void Open(int appID, const char* name) {
    JXAppListEntry request = Request(appID, name);
    ASSERT_EQ(JXFileOpen(&request, &properties), JX_RC_OK) << name;
  }
  // SetUp has put version 1 of each application on the server, so the tests ask for version 2, the
  // one a save would write.
  bool Sent(int appID, const char* file) {
    return FileExists(ServerFile("kestrane\\apps\\" + std::to_string(appID) + "\\" + file));
  }
  // Each Open fills this one record, so after several opens it holds the last application's
  // values. The tests that read fields back open only one.
  JXAppProperties properties = {};
};

TEST_F(StateRefusalTest, OperationsTheTableDoesNotKnowOrRefuseSendNothing) {
  // All three stay open together; the ID given to JXFileSave picks the one that is meant.
  Open(1110, "Plain");
  Open(1111, "Assigned");
  Open(1113, "Draft Imported");
  struct Case {
    int appID, complete, operation;
    JXResultCode result;
  } cases[] = {
      {1110, 0, 12, JX_RC_EXPORT_INCOMPLETE}, // an incomplete export
      {1110, 1, 14, JX_RC_BAD_OPERATION},     // no such operation
      {1111, 0, 11, JX_RC_ASSIGNED_INCOMPLETE}, {1111, 0, 13, JX_RC_UNDO_EXPORT_ASSIGNED},
      {1113, 0, 11, JX_RC_BAD_OPERATION}, // incomplete and imported: no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.appID) + " op " + std::to_string(c.operation));
    // A new script for each case starts with no boxes, and it gets no answers because a refusal
    // must come without a question.
    MessageBoxScript boxes;
    EXPECT_EQ(JXFileSave(1, c.appID, c.complete, c.operation, &properties), c.result);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(Sent(c.appID, "v2.ED"));
  }
}

TEST_F(StateRefusalTest, AQuestionAnsweredNoSendsNothing) {
  Open(1110, "Plain");
  Open(1112, "Imported");
  struct Case {
    int appID, complete, operation;
    const char* question;
  } cases[] = {
      {1110, 0, 11, "You are making a complete application incomplete, do you want to continue?"},
      {1110, 0, 13, "You are making a complete application incomplete, do you want to continue?"},
      {1112, 1, 12, "You are exporting an imported application, do you want to continue?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    MessageBoxScript boxes;
    boxes.Then(IDNO);
    EXPECT_EQ(JXFileSave(1, c.appID, c.complete, c.operation, &properties), JX_RC_USER_DECLINED);
    // Exactly one box has to exist before its text is read; a wrong count ends the test here.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().text, c.question);
    EXPECT_FALSE(Sent(c.appID, "v2.ED"));
  }
}

TEST_F(StateRefusalTest, AFailedExportLeavesTheApplicationUnexported) {
  Open(1110, "Plain");
  // Without its runtime file the export fails after the program was sent.
  EXPECT_NE(JXFileSave(1, 1110, 1, 12, &properties), JX_RC_OK);
  // Written only after the failed export. With the library file in place, its absence on the
  // server later means that the save chose not to send it, not that it was missing.
  WriteTextFile(Local("Plain.RUN"), "runtime\n");
  WriteTextFile(Local("Plain.RLL"), "library\n");
  ASSERT_EQ(JXFileSave(1, 1110, 1, 11, &properties), JX_RC_OK);
  EXPECT_EQ(properties.Exported, 0);
  EXPECT_FALSE(Sent(1110, "v2.RLL")) << "a plain save of an unexported application sends no library";
}

TEST_F(StateRefusalTest, MakingAnApplicationIncompleteDropsItsService) {
  DirectoryProbe probe("100", "2", context);
  Open(1110, "Plain");
  // Makes sure that the service exists at first; otherwise its absence after the save would prove
  // nothing.
  ASSERT_TRUE(probe.Exists(L"(&(objectclass=APPSERVICE)(appid=1110))"));
  // One script covers both saves, so the count of 1 at the end shows that the second save asked
  // nothing.
  MessageBoxScript boxes;
  boxes.Then(IDYES);
  ASSERT_EQ(JXFileSave(1, 1110, 0, 11, &properties), JX_RC_OK);
  EXPECT_EQ(properties.Complete, 0);
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPSERVICE)(appid=1110))"));
  EXPECT_TRUE(Sent(1110, "v2.ED"));
  // Now incomplete, it is saved as such without a question.
  ASSERT_EQ(JXFileSave(1, 1110, 0, 11, &properties), JX_RC_OK);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

} // namespace
