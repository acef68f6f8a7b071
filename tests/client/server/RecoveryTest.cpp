// A session taken back from a local copy: what the copy's header says of the
// application is checked against the server, and the server's paths are used.

#include "ServerRig.h"

#include <cstring>

namespace {

// Opens and closes an application, then locks it again from outside the library, so that the
// directory shows a lock with no session behind it. The properties which the open returned then go
// back to the library as a recovery record. One test alters the path in that record and follows
// the next save to the server; the other alters the identity and expects a refusal that leaves
// nothing open. LeftLocked has to run before Recover, since an application without a lock is not
// taken back.
class RecoveryTest : public ServerTest {
protected:
  // Opened and closed once, then left locked by this user as an editor that ended without closing.
  JXAppProperties LeftLocked(int32_t appID, const char* name) {
    JXAppProperties properties = {};
    JXAppListEntry request = Request(appID, name);
    EXPECT_EQ(JXFileOpen(&request, &properties), JX_RC_OK);
    EXPECT_EQ(JXFileClose(1, appID), JX_RC_OK);
    // User 100 at location 2 is also the user ServerTest::SetUp logs on, so the lock counts as
    // this user's own. The probe ends with this statement; the lock stays in the directory.
    EXPECT_TRUE(DirectoryProbe("100", "2", context).Lock(appID));
    return properties;
  }
  JXResultCode Recover(const JXAppProperties& properties) {
    JXRecoveryRecord record = {};
    // Only the leading JX_APP_PROPERTIES_CARRIED bytes travel, so a change made by a test has an
    // effect only if its field lies in that part.
    memcpy(record.CurrentProperties, &properties, JX_APP_PROPERTIES_CARRIED);
    memcpy(record.PreviousProperties, &properties, JX_APP_PROPERTIES_CARRIED);
    // Both import lists point at this local array, so the record is good only until this function
    // returns.
    JXImportEntry none[] = {{0, 0, 0}};
    record.SavedImports = none;
    record.Imports = none;
    return JXFileOpenOnRecovery(&record);
  }
};

TEST_F(RecoveryTest, TheSaveGoesWhereTheServerSaysNotWhereTheHeaderPoints) {
  JXAppProperties properties = LeftLocked(1110, "Plain");
  const std::string elsewhere = Local("elsewhere.ED");
  // Clearing the whole field and copying at most its size less one keeps the path terminated, with
  // no rest of the old path behind it.
  memset(properties.EdFilePath, 0, sizeof properties.EdFilePath);
  strncpy(properties.EdFilePath, elsewhere.c_str(), sizeof properties.EdFilePath - 1);
  ASSERT_EQ(Recover(properties), JX_RC_OK);
  WriteTextFile(Local("Plain.ED"), "recovered\n");
  WriteTextFile(Local("Plain.RUN"), "runtime\n");
  ASSERT_EQ(JXFileSave(1, 1110, 1, 11, &properties), JX_RC_OK);
  EXPECT_EQ(ReadTextFile(ServerFile("kestrane\\apps\\1110\\v2.ED")), "recovered\n");
  EXPECT_FALSE(FileExists(elsewhere));
  EXPECT_EQ(JXFileClose(1, 1110), JX_RC_OK);
}

TEST_F(RecoveryTest, ACopyThatTheServerDoesNotBearOutOpensNoSession) {
  const JXAppProperties left = LeftLocked(1110, "Plain");
  struct Case {
    const char* what;
    void (*change)(JXAppProperties&);
    JXResultCode expected;
  } cases[] = {
      {"a version the server does not have", [](JXAppProperties& p) { p.VersionNumber = 977; },
       JX_RC_PROFILE_NOT_FOUND},
      {"another application's name", [](JXAppProperties& p) { strcpy(p.Name, "Order Desk"); }, JX_RC_PROFILE_NOT_FOUND},
      {"a name that leaves the program folder", [](JXAppProperties& p) { strcpy(p.Name, "..\\Plain"); }, JX_RC_FAILURE},
      {"an application another user holds",
       [](JXAppProperties& p) {
         p.AppID = 1103;
         strcpy(p.Name, "Locked Other");
       },
       JX_RC_OPEN_LOCKED},
      {"an application nobody has locked", [](JXAppProperties& p) { p.AppID = 1105; }, JX_RC_FAILURE},
  };
  for (const Case& c : cases) {
    // Each case starts from the untouched copy, so changes do not add up: the last one has ID 1105
    // but still the name "Plain".
    JXAppProperties properties = left;
    c.change(properties);
    EXPECT_EQ(Recover(properties), c.expected) << c.what;
    // The close uses the ID the record claimed, 1103 in the fourth case, to show that the refusal
    // left no session under it.
    EXPECT_EQ(JXFileClose(1, properties.AppID), JX_RC_APP_NOT_OPEN) << c.what;
  }
  // This has to come last: a successful recovery opens 1110, and the closes above expect it not to
  // be open.
  EXPECT_EQ(Recover(left), JX_RC_OK) << "the true copy still comes back";
  EXPECT_EQ(JXFileClose(1, 1110), JX_RC_OK);
}

} // namespace
