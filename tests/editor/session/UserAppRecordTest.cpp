// The application document's record and its conversions to the library's
// properties block and to the program header.

#include "SessionTestSupport.h"

#include <JXUserApp.h>

#include <JXFieldValue.h>
#include <records_ids.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The base's constructor installs the session as application and fault handler before a test body
// runs, so a record made there already finds both. Its destructor puts the previous ones back
// after each test.
class UserAppRecord : public ::testing::Test, protected SessionControllerFixture {
protected:
  // Text and Number read through a temporary field value bound to the record, so the tests see
  // what the field conversion yields and not the raw member.
  static std::string Text(JXUserApp& app, FieldId id) { return JXFieldValue(id, &app).GetText().c_str(); }
  static int32_t Number(JXUserApp& app, FieldId id) { return JXFieldValue(id, &app).GetInt32(); }
};

// Fields not named here stay zero from the empty initialiser. Exported is 1 and Complete is 0, so
// mixing up the two flags would show.
JXAppProperties ServerAnswer() {
  JXAppProperties p = {};
  p.CustomerNumber = 1;
  p.AppID = 1234;
  std::strcpy(p.Name, "Banking");
  std::strcpy(p.Description, "Accounts");
  p.Exported = 1;
  p.Complete = 0;
  p.MonitorThruDial = 1;
  p.TelsetPasswordNeeded = 1;
  // Eight raw bytes without a terminating null, which is why they are copied and later compared as
  // memory and not as a string.
  std::memcpy(p.TelsetPassword, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  // Seconds, minutes and hours come first, then day, month from 0, years since 1900, weekday and
  // day of the year: day 2, month 0, year 126 is Friday, January 2, 2026, 03:04:05.
  p.LockingDateTime = {5, 4, 3, 2, 0, 126, 5, 1, 0};
  p.VolumeID = 11;
  std::strcpy(p.EdFilePath, "/apps/1234/v2.ED");
  return p;
}

} // namespace

// The folder goes and then one final .ed in either case: "C:\\x\\My.App.ed" becomes "My.App",
// while "My.App" keeps its own ending. An empty name stays empty.
TEST_F(UserAppRecord, ADocumentIsNamedByItsFileNameAndOnlyEdIsStripped) {
  struct {
    const char* given;
    const char* name;
  } cases[] = {{"C:\\Programs\\Banking.ed", "Banking"},
               {"Banking.ED", "Banking"},
               {"My.App", "My.App"},
               {"C:\\x\\My.App.ed", "My.App"},
               {"", ""}};
  for (const auto& c : cases) {
    JXUserApp app(c.given);
    EXPECT_EQ(Text(app, FLD_APP_NAME), c.name) << c.given;
  }
}

// Customer and volume start at 1, but the ID at 0. The password field shows the placeholder even
// though no password was given.
TEST_F(UserAppRecord, ANewDocumentHoldsTheEmptyValues) {
  JXUserApp app("Banking");
  EXPECT_EQ(Number(app, FLD_APP_CUSTOMER), 1);
  EXPECT_EQ(Number(app, FLD_APP_ID), 0);
  EXPECT_EQ(Number(app, FLD_APP_VOLUME_ID), 1);
  EXPECT_EQ(Text(app, FLD_APP_EXPORTED), "No");
  EXPECT_EQ(Text(app, FLD_APP_COMPLETE), "No");
  EXPECT_EQ(Text(app, FLD_APP_TELSET_PASSWORD), JXUserApp::PasswordPlaceholder());
  EXPECT_EQ(std::strlen(JXUserApp::PasswordPlaceholder()), 18u);
  EXPECT_EQ(app.GetImportCount(), 0);
  EXPECT_FALSE(app.IsExported());
  EXPECT_FALSE(app.IsComplete());
}

TEST_F(UserAppRecord, AReceivedBlockShowsYesAndNoAndFillsBackTheSame) {
  JXUserApp app("");
  const JXAppProperties answer = ServerAnswer();
  app.TakeAppProperties(&answer);
  EXPECT_EQ(Text(app, FLD_APP_NAME), "Banking");
  EXPECT_EQ(Number(app, FLD_APP_ID), 1234);
  EXPECT_EQ(Text(app, FLD_APP_EXPORTED), "Yes");
  EXPECT_EQ(Text(app, FLD_APP_COMPLETE), "No");
  EXPECT_EQ(Text(app, FLD_APP_TELSET_PASSWORD), JXUserApp::PasswordPlaceholder());
  EXPECT_EQ(Text(app, FLD_APP_PASSWORD_CONFIRMATION), JXUserApp::PasswordPlaceholder());
  // The server's lock time, not the clock of this machine.
  EXPECT_NE(Text(app, FLD_APP_LOCKING_TIME).find("Jan 02 03:04:05 2026"), std::string::npos)
      << Text(app, FLD_APP_LOCKING_TIME);
  // Monitor Thru-Dial as the server holds it, so the next save keeps it.
  EXPECT_EQ(Number(app, FLD_APP_MONITOR_THRU_DIAL), 1);

  // The block starts without values, so what is checked below has to come from FillAppProperties.
  // A refused fill ends the test before the fields are read.
  JXAppProperties filled;
  ASSERT_TRUE(app.FillAppProperties(filled));
  EXPECT_EQ(filled.Exported, 1);
  EXPECT_EQ(filled.Complete, 0);
  EXPECT_EQ(filled.MonitorThruDial, 1);
  EXPECT_EQ(filled.AppID, 1234);
  EXPECT_STREQ(filled.EdFilePath, "/apps/1234/v2.ED");
  // Not retyped: the stored bytes go back unchanged.
  EXPECT_EQ(std::memcmp(filled.TelsetPassword, answer.TelsetPassword, 8), 0);
  // LockingDateTime is never written.
  EXPECT_EQ(filled.LockingDateTime.YearsSince1900, 0);
}

TEST_F(UserAppRecord, ANullBlockChangesNothing) {
  JXUserApp app("Banking");
  app.TakeAppProperties(nullptr);
  EXPECT_EQ(Text(app, FLD_APP_NAME), "Banking");
}

TEST_F(UserAppRecord, TheOpenRequestCarriesIdentityOnly) {
  JXUserApp app("");
  app.SetIdentity("Weather", 4711, 2);
  JXAppListEntry request;
  // The pattern makes a field that FillOpenRequest leaves alone visible: the zero
  // ModificationNumber and the empty Description must have been written.
  std::memset(&request, 0x5A, sizeof request);
  app.FillOpenRequest(request);
  EXPECT_EQ(request.CustomerNumber, 1);
  EXPECT_EQ(request.AppID, 4711);
  EXPECT_STREQ(request.Name, "Weather");
  EXPECT_EQ(request.VolumeID, 2);
  EXPECT_EQ(request.ModificationNumber, 0);
  EXPECT_EQ(request.Description[0], '\0');
}

// The name is cut and the ID kept whole: of forty letters 25 remain, and with the five characters
// of ".1234" the result has 30.
TEST_F(UserAppRecord, ALibraryNameIsShorterThan32Characters) {
  EXPECT_EQ(std::string(JXUserApp::MakeLibraryName(1234, "Banking").c_str()), "Banking.1234");
  const std::string forty(40, 'n');
  EXPECT_EQ(std::string(JXUserApp::MakeLibraryName(1234, forty.c_str()).c_str()), std::string(25, 'n') + ".1234");
}

// A name with folder steps in it yields an empty path instead of one that leads out of the folder.
TEST_F(UserAppRecord, TheLocalFileOfANameThatIsNoFileNameIsNone) {
  JXUserApp app("");
  app.SetIdentity("..\\..\\Windows\\win", 1000, 1);
  EXPECT_TRUE(app.GetLocalFilePath().IsEmpty());
  app.SetIdentity("Banking", 1000, 1);
  const std::string path = app.GetLocalFilePath().c_str();
  // "Banking.ed" has ten characters, so only the tail is compared and the folder may differ
  // between machines.
  EXPECT_EQ(path.substr(path.size() - 10), "Banking.ed");
}
