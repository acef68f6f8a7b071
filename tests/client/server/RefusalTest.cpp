// A refusal of the server is its answer: the caller maps it at once, and the
// person is not asked to log on again. Only a session the server has lost
// goes through the reconnect and the new log-on.

#include "ServerRig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

void SetServerRule(const char* section, const char* key, const char* value) {
  ASSERT_TRUE(WritePrivateProfileStringA(section, key, value, Env("JX_SERVER_CONFIG").c_str()));
}

class RefusalTest : public ServerTest {
protected:
  void SetUp() override {
    ServerTest::SetUp();
    asked = ReloginsAsked();
    ASSERT_GE(asked, 0) << "the login stand-in counts the relogins";
    reconnects = Reconnects();
  }
  void TearDown() override {
    SetServerRule("rules", "full", nullptr);
    SetServerRule("directory", "sizelimit", "0");
    ServerTest::TearDown();
  }
  void Open(int appID, const char* name) {
    JXAppListEntry request = Request(appID, name);
    ASSERT_EQ(JXFileOpen(&request, &properties), JX_RC_OK) << name;
  }
  int NewRelogins() const { return ReloginsAsked() - asked; }
  // The directory client's reconnects, as its log tells them.
  int Reconnects() const {
    std::ifstream in(Local("CadenzoLog.txt"));
    std::stringstream text;
    text << in.rdbuf();
    int count = 0;
    for (size_t at = text.str().find("CLDAP::ReInit"); at != std::string::npos;
         at = text.str().find("CLDAP::ReInit", at + 1))
      ++count;
    return count;
  }
  int NewReconnects() const { return Reconnects() - reconnects; }
  JXAppProperties properties = {};
  int asked = 0;
  int reconnects = 0;
};

TEST_F(RefusalTest, AFullServerIsReportedWithoutAskingForThePassword) {
  DirectoryProbe probe("100", "2", context);
  Open(1110, "Plain");
  SetServerRule("rules", "full", "60656");
  MessageBoxScript boxes;
  boxes.Then(IDYES);
  EXPECT_EQ(JXFileSave(1, 1110, 0, 11, &properties), JX_RC_DATABASE_FULL);
  EXPECT_EQ(NewRelogins(), 0);
  EXPECT_EQ(NewReconnects(), 0);
  EXPECT_TRUE(probe.Exists(L"(&(objectclass=APPSERVICE)(appid=1110))")) << "nothing was removed";
}

TEST_F(RefusalTest, ALostLockFailsTheSaveWithoutAskingForThePassword) {
  Open(1110, "Plain");
  ASSERT_TRUE(BreakLock(1110));
  MessageBoxScript boxes;
  boxes.Then(IDYES);
  EXPECT_NE(JXFileSave(1, 1110, 0, 11, &properties), JX_RC_OK);
  EXPECT_EQ(NewRelogins(), 0);
  EXPECT_EQ(NewReconnects(), 0);
}

TEST_F(RefusalTest, ASizeLimitedListIsReportedWithoutAskingForThePassword) {
  SetServerRule("directory", "sizelimit", "1");
  JXLanguageEntry* languages = nullptr;
  EXPECT_NE(JXLanguagesToDisplay(&languages), JX_RC_OK);
  EXPECT_EQ(NewRelogins(), 0);
  EXPECT_EQ(NewReconnects(), 0);
  if (languages)
    JXFreeAllocatedMemory(languages);
}

TEST_F(RefusalTest, ASessionTheServerDroppedAsksForANewLogOn) {
  ASSERT_TRUE(DropSessionEntry(context));
  char version[34] = "unchanged";
  // The stand-in refuses the new log-on, as a person who cancels it.
  EXPECT_EQ(JXGetServerVersion(0, 0, version, sizeof version), JX_RC_SERVER_UNAVAILABLE);
  EXPECT_EQ(NewRelogins(), 1);
  EXPECT_EQ(NewReconnects(), 1) << "the server answered the ping";
  EXPECT_STREQ(version, "unchanged");
}

} // namespace
