// Save as onto names and IDs that exist: nothing is created where the name or
// the ID belongs to another application, and an existing target's state and
// the user's answer decide.

#include "ServerRig.h"

#include <gtest/gtest.h>

namespace {

// Runs save as from one open application, 1110, onto targets that are new, taken, locked or free,
// and checks the return code, the directory and the server's files. What ties the tests together
// is the question of where the session stands afterwards: a refused or failed save as must leave
// 1110 open and able to save, while a successful one moves the session to the target. The shared
// properties record goes into each call and shows the outcome in its AppID.
class SaveAsTest : public ServerTest {
protected:
  // The base class comes first, because the open needs its session and its program files on the
  // server.
  void SetUp() override {
    ServerTest::SetUp();
    JXAppListEntry request = Request(1110, "Plain");
    ASSERT_EQ(JXFileOpen(&request, &properties), JX_RC_OK);
    WriteTextFile(Local("Plain.RUN"), "runtime\n");
  }
  JXAppProperties properties = {};
};

TEST_F(SaveAsTest, ANameOrIdOfAnotherApplicationCreatesNothing) {
  DirectoryProbe probe("100", "2", context);
  // Each call has one clash only: 1600 is a new ID with the name of 1105, then 1105 is an existing
  // ID with a new name. Either is enough for a refusal.
  EXPECT_EQ(JXFileSaveAs(1, 1110, 1, 1, 1600, "Free", 1, 0, &properties), JX_RC_NAME_IN_USE);
  EXPECT_EQ(JXFileSaveAs(1, 1110, 1, 1, 1105, "Brand New", 1, 0, &properties), JX_RC_ID_IN_USE);
  // The searches look for the new half of each pair, which would exist only if something had been
  // created.
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1600))"));
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPPROFILE)(appname=Brand New))"));
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1110)(lockinguser=100))")) << "the source stays open";
  EXPECT_EQ(JXFileSave(1, 1110, 1, 11, &properties), JX_RC_OK) << "and saves as before";
}

TEST_F(SaveAsTest, AnExistingTargetIsReplacedOnlyWhenAllowed) {
  struct Case {
    int appID;
    const char* name;
    int complete;
    std::vector<int> answers;
    JXResultCode result;
  } cases[] = {
      {1105, "Free", 1, {IDNO}, JX_RC_USER_DECLINED},
      {1140, "Target Other", 1, {IDYES, IDOK}, JX_RC_TARGET_LOCKED},
      {1140, "Target Other", 0, {IDYES}, JX_RC_TARGET_LOCKED},
      {1141, "Target Imported", 0, {IDYES}, JX_RC_NOT_EXPORTED_AS_IMPORTED},
      {1141, "Target Imported", 1, {IDYES}, JX_RC_NOT_EXPORTED_AS_IMPORTED},
  };
  // The answers also state how many boxes are expected. Target 1140 takes two when complete, the
  // question and then one closed with IDOK, but only the question when incomplete.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.complete ? " complete" : " incomplete"));
    MessageBoxScript boxes;
    for (int answer : c.answers)
      boxes.Then(answer);
    EXPECT_EQ(JXFileSaveAs(1, 1110, c.complete, 1, c.appID, c.name, 1, 0, &properties), c.result);
    // A wrong count ends the test here, so front() is not reached with an empty list.
    ASSERT_EQ(boxes.Boxes().size(), c.answers.size());
    EXPECT_EQ(boxes.Boxes().front().text,
              "The application '" + std::string(c.name) + "' already exists. \nDo you wish to replace it?");
  }
  EXPECT_EQ(JXFileSave(1, 1110, 1, 11, &properties), JX_RC_OK) << "the source is still open";
}

TEST_F(SaveAsTest, AFailedSaveAsKeepsTheSourceAsItWas) {
  DirectoryProbe probe("100", "2", context);
  WriteTextFile(Local("Half Way.ED"), "flow half way\n");
  // Without the target's runtime file the complete save as fails after the target was made.
  EXPECT_NE(JXFileSaveAs(1, 1110, 1, 1, 1602, "Half Way", 1, 0, &properties), JX_RC_OK);
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1602)(lockinguser=*))")) << "the target is unlocked";
  // New content written after the failure shows that the later save reads the source's local file
  // and reaches 1110, not 1602.
  WriteTextFile(Local("Plain.ED"), "flow plain\n");
  ASSERT_EQ(JXFileSave(1, 1110, 1, 11, &properties), JX_RC_OK);
  EXPECT_EQ(properties.AppID, 1110);
  EXPECT_EQ(ReadTextFile(ServerFile("kestrane\\apps\\1110\\v2.ED")), "flow plain\n")
      << "the source saves to its own path";
  // The target's program had arrived as version 1 before the missing runtime file stopped the
  // call, and it is not taken back.
  EXPECT_EQ(ReadTextFile(ServerFile("kestrane\\apps\\1602\\v1.ED")), "flow half way\n");
}

TEST_F(SaveAsTest, ReplacingAFreeTargetMovesTheSessionToIt) {
  DirectoryProbe probe("100", "2", context);
  // Save as reads the local files under the target's name, so they are Free.ED and Free.RUN
  // although the open application is "Plain".
  WriteTextFile(Local("Free.ED"), "flow over free\n");
  WriteTextFile(Local("Free.RUN"), "runtime over free\n");
  MessageBoxScript boxes;
  boxes.Then(IDYES);
  ASSERT_EQ(JXFileSaveAs(1, 1110, 1, 1, 1105, "Free", 1, 0, &properties), JX_RC_OK);
  EXPECT_EQ(properties.AppID, 1105);
  // The target had version 1 from the fixture, so the replacement becomes version 2; a new target
  // such as 1602 above starts at 1.
  EXPECT_EQ(ReadTextFile(ServerFile("kestrane\\apps\\1105\\v2.ED")), "flow over free\n");
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=APPSERVICE)(appid=1105))")) << "the complete target is a service";
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1110)(lockinguser=*))"));
  // The session now belongs to 1105: the old ID is refused, and the close below has to use the new
  // one.
  EXPECT_EQ(JXFileSave(1, 1110, 1, 11, &properties), JX_RC_APP_NOT_OPEN);
  EXPECT_EQ(JXFileClose(1, 1105), JX_RC_OK);
}

} // namespace
