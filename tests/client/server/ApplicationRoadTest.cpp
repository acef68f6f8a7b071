// An application's road through the library's exports on the stand-in
// server: new, save complete, export, undo export, save as, close, delete.

#include "ServerRig.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The length is compared first because the subtraction is unsigned: a text of 3 characters and an
// end of 5 would wrap to a huge position, and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

using ApplicationRoadTest = ServerTest;

// One long scenario in which each step needs the state left by the one before, so the calls that
// carry it forward are assertions and end the test on failure.
TEST_F(ApplicationRoadTest, NewSaveExportUndoSaveAsCloseAndDelete) {
  // Looks into the directory beside the library, so that the checks do not rest on the library's
  // own answers.
  DirectoryProbe probe("100", "2", context);
  JXAppProperties properties = {};
  JXAppListEntry request = Request(1500, "Road Show");
  ASSERT_EQ(JXFileNew(&request, &properties), JX_RC_OK);
  EXPECT_EQ(properties.AppID, 1500);
  EXPECT_STREQ(properties.Name, "Road Show");
  EXPECT_EQ(properties.Complete, 0);
  // The path already names version 2, the one the next save will write, while the server holds
  // version 1 from the first save. Only the tail is compared, as the root depends on the
  // installation.
  EXPECT_TRUE(EndsWith(properties.EdFilePath, "\\1500\\v2.ED")) << properties.EdFilePath;
  EXPECT_TRUE(FileExists(Local("Road Show.ED"))) << "the first program came from the server";
  EXPECT_TRUE(FileExists(ServerFile("kestrane\\apps\\1500\\v1.ED"))) << "the first save sent it back";
  EXPECT_EQ(JXFileNew(&request, &properties), JX_RC_ALREADY_OPEN);

  // All three files are changed before the save, which shows which of them each operation sends:
  // 11 takes the .ED and the .RUN, 12 also the .RLL.
  WriteTextFile(Local("Road Show.ED"), "flow 2\n");
  WriteTextFile(Local("Road Show.RUN"), "runtime 2\n");
  WriteTextFile(Local("Road Show.RLL"), "library 2\n");
  // Operation 11 is the plain save, 12 exports and 13 takes the export back.
  ASSERT_EQ(JXFileSave(1, 1500, 1, 11, &properties), JX_RC_OK);
  EXPECT_EQ(properties.Complete, 1);
  EXPECT_EQ(ReadTextFile(ServerFile("kestrane\\apps\\1500\\v2.ED")), "flow 2\n");
  EXPECT_EQ(ReadTextFile(ServerFile("kestrane\\apps\\1500\\app.RUN")), "runtime 2\n");
  EXPECT_FALSE(FileExists(ServerFile("kestrane\\apps\\1500\\app.RLL"))) << "no library before the export";
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=APPSERVICE)(appid=1500)(sysserviceid=3))"))
      << "a complete application is offered as a service";

  ASSERT_EQ(JXFileSave(1, 1500, 1, 12, &properties), JX_RC_OK);
  EXPECT_EQ(properties.Exported, 1);
  EXPECT_EQ(ReadTextFile(ServerFile("kestrane\\apps\\1500\\app.RLL")), "library 2\n");
  // Undoing the export clears Exported and leaves Complete alone.
  ASSERT_EQ(JXFileSave(1, 1500, 1, 13, &properties), JX_RC_OK);
  EXPECT_EQ(properties.Exported, 0);
  EXPECT_EQ(properties.Complete, 1);

  // Save As reads the local files under the new name, so these have to be there before the call.
  WriteTextFile(Local("Road Copy.ED"), "flow copy\n");
  WriteTextFile(Local("Road Copy.RUN"), "runtime copy\n");
  // The copy is a new application and starts at v1.ED, whatever version the source had reached.
  ASSERT_EQ(JXFileSaveAs(1, 1500, 1, 1, 1501, "Road Copy", 1, 0, &properties), JX_RC_OK);
  EXPECT_EQ(properties.AppID, 1501);
  EXPECT_STREQ(properties.Name, "Road Copy");
  EXPECT_EQ(properties.Complete, 1);
  EXPECT_EQ(ReadTextFile(ServerFile("kestrane\\apps\\1501\\v1.ED")), "flow copy\n");
  EXPECT_EQ(ReadTextFile(ServerFile("kestrane\\apps\\1501\\app.RUN")), "runtime copy\n");
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=APPSERVICE)(appid=1501)(sysserviceid=3))"));
  EXPECT_EQ(JXFileSave(1, 1500, 1, 11, &properties), JX_RC_APP_NOT_OPEN) << "the session moved to the copy";
  // In a directory filter, lockinguser=* matches an entry that has the attribute with any value,
  // so no match means that nobody holds the lock.
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1500)(lockinguser=*))")) << "the source is unlocked";
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1501)(lockinguser=100))"));

  EXPECT_EQ(JXFileClose(1, 1501), JX_RC_OK);
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1501)(lockinguser=*))"));
  EXPECT_EQ(JXFileClose(1, 1501), JX_RC_APP_NOT_OPEN);
  // Possible now because 1500 is neither open nor locked since the session moved to the copy.
  ASSERT_EQ(JXFileDelete(1, 1500, "Road Show", 0), JX_RC_OK);
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1500))"));
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPSERVICE)(appid=1500))")) << "its service went with it";
}

TEST_F(ApplicationRoadTest, ANewApplicationThatCannotBeFetchedIsNotLeftLocked) {
  DirectoryProbe probe("100", "2", context);
  installation.reset(); // no program folder to fetch into
  JXAppProperties properties = {};
  JXAppListEntry request = Request(1502, "Nowhere");
  EXPECT_EQ(JXFileNew(&request, &properties), JX_RC_NO_PROGDIR);
  // The entry is made in the directory before the fetch fails, and it stays there. What has to be
  // undone is its lock.
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1502))"));
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1502)(lockinguser=*))"));
  // The failed call leaves no session behind either.
  EXPECT_EQ(JXFileClose(1, 1502), JX_RC_APP_NOT_OPEN);
}

TEST_F(ApplicationRoadTest, TheEditorsPropertiesReachTheServerWithTheNextSave) {
  DirectoryProbe probe("100", "2", context);
  JXAppProperties properties = {};
  JXAppListEntry request = Request(1110, "Plain");
  ASSERT_EQ(JXFileOpen(&request, &properties), JX_RC_OK);
  EXPECT_EQ(properties.Complete, 1);
  EXPECT_TRUE(FileExists(Local("Plain.ED")));
  EXPECT_EQ(JXFileOpen(&request, &properties), JX_RC_ALREADY_OPEN);
  strcpy(properties.Description, "Desk of the night shift");
  // A value planted to be overwritten: if it is still there after the call, the lock time was not
  // set.
  properties.LockingDateTime.YearsSince1900 = 1;
  // Hands the edited properties to the library, which keeps them until the save; the empty search
  // below shows that the directory still lacks the new text.
  ASSERT_EQ(JXFileProperties(&properties), JX_RC_OK);
  EXPECT_NE(properties.LockingDateTime.YearsSince1900, 1) << "the lock time is now";
  EXPECT_TRUE(
      probe.Search(L"(&(objectclass=APPPROFILE)(appprofid=1110)(appdescr=Desk of the night shift))", L"appvernum")
          .empty())
      << "nothing is sent before the save";
  // A complete save sends the runtime file too, so the test supplies one.
  WriteTextFile(Local("Plain.RUN"), "runtime\n");
  ASSERT_EQ(JXFileSave(1, 1110, 1, 11, &properties), JX_RC_OK);
  EXPECT_STREQ(properties.Description, "Desk of the night shift");
  // The search returns the version number of each match, so this also shows that a single version,
  // number 2, carries the new description.
  EXPECT_EQ(probe.Search(L"(&(objectclass=APPPROFILE)(appprofid=1110)(appdescr=Desk of the night shift)(visible=1))",
                         L"appvernum"),
            std::vector<std::string>{"2"});
  EXPECT_EQ(JXFileClose(1, 1110), JX_RC_OK);
}

TEST_F(ApplicationRoadTest, ARecoveredApplicationIsSavedWithoutBeingOpenedAgain) {
  JXAppProperties properties = {};
  JXAppListEntry request = Request(1110, "Plain");
  // Opened and closed once just to obtain filled-in properties for the recovery record.
  ASSERT_EQ(JXFileOpen(&request, &properties), JX_RC_OK);
  ASSERT_EQ(JXFileClose(1, 1110), JX_RC_OK);
  // An editor that ended without closing left the application locked by its user.
  DirectoryProbe probe("100", "2", context);
  // Sets the user's lock from outside, so the directory shows a lock while the library has no
  // session.
  ASSERT_TRUE(probe.Lock(1110));
  JXRecoveryRecord record = {};
  // Both images are the same, as if nothing had been edited, and only the carried part of the
  // structure is copied.
  memcpy(record.CurrentProperties, &properties, JX_APP_PROPERTIES_CARRIED);
  memcpy(record.PreviousProperties, &properties, JX_APP_PROPERTIES_CARRIED);
  // A single empty entry is a list that ends at once, so no imports were saved.
  JXImportEntry saved[] = {{0, 0, 0}};
  record.SavedImports = saved;
  ASSERT_EQ(JXFileOpenOnRecovery(&record), JX_RC_OK);
  WriteTextFile(Local("Plain.ED"), "recovered\n");
  WriteTextFile(Local("Plain.RUN"), "runtime\n");
  // Succeeds without a JXFileOpen, because the recovery call has set up the session.
  ASSERT_EQ(JXFileSave(1, 1110, 1, 11, &properties), JX_RC_OK);
  EXPECT_EQ(ReadTextFile(ServerFile("kestrane\\apps\\1110\\v2.ED")), "recovered\n");
  EXPECT_EQ(JXFileClose(1, 1110), JX_RC_OK);
  EXPECT_FALSE(probe.Exists(L"(&(objectclass=APPLICATION)(appid=1110)(lockinguser=*))"));
}

} // namespace
