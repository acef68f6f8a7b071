// Application, profile, usage, service and media entries written to the
// stand-in server and read back.

#include "AppService.h"
#include "Application.h"
#include "CAOS.h"
#include "ServerSession.h"
#include "SessionContext.h"
#include "UsageEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A missing variable reads as an empty text, since a std::string must not be built from a null
// pointer.
std::string Env(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

// Gives each test a new session with the directory server named in the environment, and ends it
// afterwards. The entries live on the server and not in the session, so several tests delete what
// they added.
class RecordEntriesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    std::string address = Env("JX_DIRECTORY_ADDRESS"), context = Env("JX_CONTEXT_ID");
    ASSERT_FALSE(address.empty()) << "run through tools/with-directory";
    // These callbacks answer the version and the server address in place of the login library.
    // lstrcpynA cuts to the given size and always terminates.
    SetLoginServices({[](char* buffer, int size) {
                        lstrcpynA(buffer, "7.1.0", size);
                        return 0;
                      },
                      [](char* buffer, int size) {
                        lstrcpynA(buffer, "127.0.0.1", size);
                        return 0;
                      },
                      {}});
    // The arguments hold bare pointers into address and context, so both strings must live until
    // InitCadenzo returns.
    JXStartArguments args = {1, 0, "", "System", address.c_str(), "100", context.c_str(), "2", 636, 0};
    ASSERT_EQ(InitCadenzo(args), JX_RC_OK);
  }
  void TearDown() override {
    // The instances go before CoUninitialize, so that any component they still hold is released
    // while COM is running.
    CLDAP::DeleteInstance();
    CAOS::DeleteInstance();
    CoUninitialize();
  }
  // The entries of a search, as texts.
  std::vector<std::string> Read(const CLDAPFilter& filter, const CAttrList& attributes, const char* sort = "") {
    std::vector<std::string> entries;
    EXPECT_EQ(CLDAP::Instance().Search(filter, attributes, 1, sort), S_OK);
    // A null entry marks the end of the results. A non-null entry belongs to the caller and is
    // freed once its text has been copied.
    for (;;) {
      char* entry = nullptr;
      EXPECT_EQ(CLDAP::Instance().GetNext(&entry), S_OK);
      if (!entry)
        return entries;
      entries.push_back(entry);
      free(entry);
    }
  }
};

bool EndsWith(const CString& text, const char* end) {
  std::string value = text.c_str();
  // The length is compared first, because the unsigned subtraction would wrap around for a text
  // shorter than the ending.
  return value.size() >= strlen(end) && value.compare(value.size() - strlen(end), strlen(end), end) == 0;
}

TEST_F(RecordEntriesTest, OpenLocksAndReadsTheWorkingVersionCloseUnlocks) {
  JXAppProfile profile;
  CString current, next;
  ASSERT_EQ(JXApplication::Open(&profile, 1, 1003, 1, current, next, "1.1.1.1", "100"), JX_RC_OK);
  // Version 2 is the working version: the current path names v1, the program last committed, and
  // the next path names v2, which the user's work goes to.
  EXPECT_EQ(profile.version, 2);
  EXPECT_STREQ(profile.name, "Order Desk");
  EXPECT_TRUE(EndsWith(current, "\\1003\\v1.ED")) << current.c_str();
  EXPECT_TRUE(EndsWith(next, "\\1003\\v2.ED")) << next.c_str();
  JXState state;
  // The lock owner depends on who asks: 0 when the asking user holds the lock, 1 when somebody
  // else does, 2 when nobody does. User 100 opened the application, so 999 sees a foreign lock.
  ASSERT_EQ(JXAppProfileInterface::SearchAppProfileState(1, 1003, 2, state, "100"), JX_RC_OK);
  EXPECT_EQ(state.lockOwner, 0);
  // A fresh state keeps the previous answer from passing for the new one.
  state = JXState();
  ASSERT_EQ(JXAppProfileInterface::SearchAppProfileState(1, 1003, 2, state, "999"), JX_RC_OK);
  EXPECT_EQ(state.lockOwner, 1);
  ASSERT_EQ(JXApplication::Close(&profile, 1, 1003), JX_RC_OK);
  state = JXState();
  ASSERT_EQ(JXAppProfileInterface::SearchAppProfileState(1, 1003, 2, state, "100"), JX_RC_OK);
  EXPECT_EQ(state.lockOwner, 2);
  EXPECT_EQ(JXApplication::Close(&profile, 1, 1003), JX_RC_FAILURE) << "an unlocked application has no lock to end";
}

TEST_F(RecordEntriesTest, NewCreatesALockedApplicationAndCommitMakesItsVersionCurrent) {
  JXAppProfile profile;
  CString current, next;
  ASSERT_EQ(JXApplication::New(&profile, 1, 2001, "Fresh", 1, current, next, "1.1.1.1", "100"), JX_RC_OK);
  EXPECT_EQ(profile.version, 1);
  EXPECT_STREQ(profile.name, "Fresh");
  EXPECT_TRUE(EndsWith(current, "\\2001\\v0.ED")) << "a new application starts from the server's first program";
  EXPECT_TRUE(EndsWith(next, "\\2001\\v1.ED"));
  int32_t version = -1;
  EXPECT_EQ(CLDAP::Instance().QueryApplicationExists(1, 2001, &version, "Fresh"), JX_RC_APP_FREE)
      << "a new application is not listed before its first commit";
  // The commit moves everything on by one: working version 1 becomes the previous version, 2
  // becomes the working version, and the paths go from v0 and v1 to v1 and v2. Only now does the
  // name and ID query find the application, at version 1.
  ASSERT_EQ(JXApplication::Commit(&profile, 1, 2001, current, next, "1.1.1.1", "100"), JX_RC_OK);
  EXPECT_EQ(profile.version, 2);
  EXPECT_EQ(profile.previousVersion, 1);
  EXPECT_TRUE(EndsWith(current, "\\2001\\v1.ED"));
  EXPECT_TRUE(EndsWith(next, "\\2001\\v2.ED"));
  EXPECT_EQ(CLDAP::Instance().QueryApplicationExists(1, 2001, &version, "Fresh"), JX_RC_NAME_ID_IN_USE);
  EXPECT_EQ(version, 1);
  // The lock is ended first, then the application is deleted, so that ID 2001 is free for another
  // run.
  EXPECT_EQ(JXApplication::Close(&profile, 1, 2001), JX_RC_OK);
  EXPECT_EQ(JXApplication::Delete(1, 2001), JX_RC_OK);
}

TEST_F(RecordEntriesTest, AProfileIsWrittenAndReadBackWhole) {
  JXAppProfile current;
  CString currentPath, newPath;
  ASSERT_EQ(JXApplication::Open(&current, 1, 1004, 1, currentPath, newPath, "1.1.1.1", "100"), JX_RC_OK);
  JXAppProfile updated;
  updated.CopyFrom(current);
  // The description holds the separators that the entry texts themselves use, and filter
  // characters. Taken literally, it would add an attribute "visible" with the value 1, which the
  // check of read.visible rules out.
  strcpy(updated.description, "text ~{attrib}~visible~{value}~1 (*) \\ end");
  strcpy(updated.verificationFaxNumber, "5550199");
  // These are raw bytes without a terminator, so they are copied and compared by length and not as
  // a string.
  const unsigned char password[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  memcpy(updated.telsetPassword, password, 8);
  updated.telsetPasswordNeeded = 1;
  updated.exported = 1;
  strcpy(updated.lockingUser, "100");
  strcpy(updated.lockingPC, "1.1.1.1");
  // Update takes the profile as last read together with the wanted one, and writes the new
  // modification number into the second.
  ASSERT_EQ(JXAppProfileInterface::Update(current, updated), JX_RC_OK);
  EXPECT_EQ(updated.modificationNumber, current.modificationNumber + 1);

  JXAppProfile read;
  ASSERT_EQ(JXAppProfileInterface::Search(&read, 1, 1004, current.version), JX_RC_OK);
  EXPECT_STREQ(read.description, updated.description);
  EXPECT_STREQ(read.verificationFaxNumber, "5550199");
  EXPECT_EQ(memcmp(read.telsetPassword, password, 8), 0);
  EXPECT_EQ(read.exported, 1);
  EXPECT_EQ(read.visible, 0) << "no attribute came from the description";
  EXPECT_EQ(read.modificationNumber, 1);

  // A PC without a user is somebody else's lock, never this user's.
  JXAppProfile pcOnly;
  pcOnly.CopyFrom(read);
  pcOnly.lockingUser[0] = '\0';
  ASSERT_EQ(JXAppProfileInterface::Update(read, pcOnly), JX_RC_OK);
  JXState state;
  ASSERT_EQ(JXAppProfileInterface::SearchAppProfileState(1, 1004, current.version, state, "100"), JX_RC_OK);
  EXPECT_EQ(state.lockOwner, 1);
  // Closing still works with the profile from the open, although the stored entry has been updated
  // twice since.
  EXPECT_EQ(JXApplication::Close(&current, 1, 1004), JX_RC_OK);
}

TEST_F(RecordEntriesTest, ImportAndListEntriesAreRewrittenWhole) {
  // The given list replaces the stored one instead of adding to it, so an empty list below removes
  // every import.
  ASSERT_EQ(JXAppImpInterface::Update(1, 1004, 2, {{1, 1001, 1}, {1, 1002, 1}}), JX_RC_OK);
  CAttrList attributes;
  attributes.Add(1, "impedappid");
  CLDAPFilter imports("APPIMP");
  imports.AddTerm("appimpid", 1004);
  EXPECT_EQ(Read(imports, attributes, "impedappid"), (std::vector<std::string>{"1001", "1002"}));
  int32_t usage = -1;
  ASSERT_EQ(CLDAP::Instance().RetrieveInUseState(1, 1002, 0, &usage), JX_RC_OK);
  // Application 1002 is reported in use because 1004 now imports it.
  EXPECT_EQ(usage, 2);
  ASSERT_EQ(JXAppImpInterface::Update(1, 1004, 2, {}), JX_RC_OK);
  EXPECT_TRUE(Read(imports, attributes).empty());

  // The last two numbers of each entry are the count and the list ID: {…, 2, 6} reads back as
  // "6~{value}~2". The entries are written in the order 6, 4 and sorted by the search.
  ASSERT_EQ(JXAppRPLInterface::Update(1, 1004, 2, {{1, 1004, 2, 2, 6}, {1, 1004, 2, 1, 4}}), JX_RC_OK);
  CAttrList listAttributes;
  listAttributes.Add(2, "rplid", "count");
  CLDAPFilter lists("APPRPL");
  lists.AddTerm("apprplid", 1004);
  EXPECT_EQ(Read(lists, listAttributes, "rplid"), (std::vector<std::string>{"4~{value}~1", "6~{value}~2"}));
  // List 4 is no longer named and disappears; list 6 stays with its count changed from 2 to 5.
  ASSERT_EQ(JXAppRPLInterface::Update(1, 1004, 2, {{1, 1004, 2, 5, 6}}), JX_RC_OK);
  EXPECT_EQ(Read(lists, listAttributes), (std::vector<std::string>{"6~{value}~5"}));
}

TEST_F(RecordEntriesTest, ImportsOfAnotherCustomerAreRewrittenToo) {
  ASSERT_EQ(JXAppImpInterface::Update(1, 1004, 2, {{2, 1001, 1}, {1, 1002, 1}}), JX_RC_OK);
  CAttrList attributes;
  attributes.Add(2, "impedappid", "impedcustid");
  CLDAPFilter imports("APPIMP");
  imports.AddTerm("appimpid", 1004);
  EXPECT_EQ(Read(imports, attributes, "impedappid"), (std::vector<std::string>{"1001~{value}~2", "1002~{value}~1"}));
  // Both old imports must go, the one of customer 2 as well as that of customer 1. A rewrite that
  // looked only at the application's own customer would leave 1001 behind.
  ASSERT_EQ(JXAppImpInterface::Update(1, 1004, 2, {{2, 1003, 1}}), JX_RC_OK);
  EXPECT_EQ(Read(imports, attributes), (std::vector<std::string>{"1003~{value}~2"}));
  ASSERT_EQ(JXAppImpInterface::Update(1, 1004, 2, {}), JX_RC_OK);
  EXPECT_TRUE(Read(imports, attributes).empty());
}

TEST_F(RecordEntriesTest, ImportedApplicationsMustBeVisibleAndExportedAlsoOverPages) {
  struct Case {
    std::vector<JXImportedApp> imports;
    // The first case passes with three different applications. The others fail as a whole for one
    // bad entry: 1005 beside a good 1001, 1001 named twice, and 9999.
    JXResultCode result;
  } cases[] = {{{{1, 1001, 1}, {1, 1002, 1}, {1, 1003, 1}}, JX_RC_OK},
               {{{1, 1001, 1}, {1, 1005, 1}}, JX_RC_IMPORTS_MISSING},
               {{{1, 1001, 1}, {1, 1001, 1}}, JX_RC_IMPORTS_MISSING},
               {{{1, 9999, 1}}, JX_RC_IMPORTS_MISSING}};
  std::string config = Env("JX_SERVER_CONFIG");
  for (const char* limit : {"0", "1"}) {
    // The check must give the same results under both size limits of the server. With a limit of
    // 1, the three imports of the first case do not fit into one answer.
    ASSERT_TRUE(WritePrivateProfileStringA("directory", "sizelimit", limit, config.c_str()));
    for (const Case& c : cases)
      EXPECT_EQ(JXAppImpInterface::CheckImportedApps(c.imports), c.result) << "size limit " << limit;
  }
}

TEST_F(RecordEntriesTest, AServiceEntryFollowsTheProfile) {
  JXAppProfile profile;
  profile.customerID = 1;
  profile.appID = 1002;
  strcpy(profile.name, "Fax Back");
  strcpy(profile.description, "faxes");
  // The parameter stores the path as hex: 100 characters become 200 digits, and 'p' is 0x70, so
  // the text starts with 7070.
  std::string path(100, 'p');
  strcpy(profile.runFilePath, path.c_str());
  JXAppService record;
  record.FromProfile(profile);
  EXPECT_EQ(record.mediaType, 1);
  ASSERT_EQ(JXAppService::Add(record), JX_RC_OK);
  CAttrList attributes;
  attributes.Add(1, "appparam");
  CLDAPFilter filter("APPSERVICE");
  filter.AddTerm("appid", 1002);
  std::vector<std::string> params = Read(filter, attributes);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].size(), 200u) << "two hex digits per character of the run path";
  EXPECT_EQ(params[0].substr(0, 4), "7070");

  JXAppService found;
  ASSERT_EQ(JXAppService::Search(1, 1002, 3, found), JX_RC_OK);
  EXPECT_STREQ(found.appName, "Fax Back");
  EXPECT_STREQ(found.serviceIDText, "LUMO");
  EXPECT_EQ(found.customBuilt, 1);

  // The five characters of "short" become 73 68 6F 72 74. Ten digits in place of 200 show that the
  // old value was replaced and not overwritten from the front.
  strcpy(profile.runFilePath, "short");
  strcpy(profile.name, "Fax Back 2");
  ASSERT_EQ(JXAppService::Update(found, profile, nullptr), JX_RC_OK);
  params = Read(filter, attributes);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0], "73686F7274") << "no characters of the longer path remain";
  ASSERT_EQ(JXAppService::Search(1, 1002, 3, found), JX_RC_OK);
  EXPECT_STREQ(found.appName, "Fax Back 2");
  // The service is deleted through the record the search filled, and the next search must then
  // report it as not found.
  ASSERT_EQ(JXAppService::Delete(found), JX_RC_OK);
  JXAppService gone;
  EXPECT_EQ(JXAppService::Search(1, 1002, 3, gone), JX_RC_SERVICE_NOT_FOUND);
}

TEST_F(RecordEntriesTest, MediaEntriesNameTheirPathsSafely) {
  // Comma, plus and equals sign have a meaning of their own in directory names, and the backslash
  // is the escape character, so the path must be escaped to name an entry.
  const char* path = "m:\\kestrane\\a,b+c=d";
  ASSERT_EQ(ManipulateMMFSRecord(JX_ITEM_ADD, 70000, 14, path), JX_RC_OK);
  CAttrList attributes;
  attributes.Add(3, "mmfsfileid", "mmfsrecid", "mmfsoperationtype");
  CLDAPFilter filter("MMFSRECORD");
  filter.AddTerm("mmfsfileid", path);
  std::vector<std::string> entries = Read(filter, attributes);
  ASSERT_EQ(entries.size(), 1u);
  CString text(entries[0].c_str()), file;
  int32_t record = 0, operation = -1;
  // Each call takes one value off the front of the text, so the reads must follow the order in
  // which the attributes were added.
  ASSERT_TRUE(NextStringValue(text, file, JX_SEP_VALUE));
  ASSERT_TRUE(NextIntValue(text, &record, JX_SEP_VALUE));
  ASSERT_TRUE(NextIntValue(text, &operation, JX_SEP_VALUE));
  EXPECT_STREQ(file, path);
  // 70000 - 65536 = 4464.
  EXPECT_EQ(record, 4464) << "record ids are 16-bit";
  EXPECT_EQ(operation, 0);
  // An operation code that is not supported fails, and the entry is still there for the delete
  // that follows.
  EXPECT_EQ(ManipulateMMFSRecord(22, 70000, 14, path), JX_RC_FAILURE);
  ASSERT_EQ(ManipulateMMFSRecord(JX_ITEM_DELETE, 70000, 14, path), JX_RC_OK);
  EXPECT_TRUE(Read(filter, attributes).empty());

  ASSERT_EQ(JXAppMMFSFile::Modify(path, "m:\\kestrane\\target", 1003, 1, 1004, 2), JX_RC_OK);
  CAttrList fileAttributes;
  fileAttributes.Add(2, "destmmfsfileid", "destappprofid");
  CLDAPFilter files("MMFSFILE");
  files.AddTerm("mmfsfileid", path);
  // Read returns the raw text, in which a backslash appears as \5C, its hex code. The record above
  // gave the plain path because it went through NextStringValue.
  EXPECT_EQ(Read(files, fileAttributes), (std::vector<std::string>{"m:\\5Ckestrane\\5Ctarget~{value}~1004"}));
}

} // namespace
