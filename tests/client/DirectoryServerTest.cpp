// The directory and administration clients against the stand-in server: a
// private slapd started by tools/with-directory, reached through the
// registered COM components.

#include "CAOS.h"
#include "CLDAP.h"
#include "ExportGuard.h"
#include "ServerSession.h"
#include "SessionContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// An unset variable becomes an empty string, which SetUp can test for; building a std::string from
// a null pointer is undefined.
std::string Env(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

void SetServerRule(const char* section, const char* key, const char* value) {
  std::string config = Env("JX_SERVER_CONFIG");
  ASSERT_TRUE(WritePrivateProfileStringA(section, key, value, config.c_str()));
}

class DirectoryServerTest : public ::testing::Test {
protected:
  // COM must be initialized before a component can be created, and the login services must be in
  // place before a test calls Start. The first service supplies the version that GetServerVersion
  // later returns, the second an address on this machine.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    address = Env("JX_DIRECTORY_ADDRESS");
    ASSERT_FALSE(address.empty()) << "run through tools/with-directory";
    SetLoginServices({[](char* buffer, int size) {
                        lstrcpynA(buffer, "7.1.0", size);
                        return 0;
                      },
                      [](char* buffer, int size) {
                        lstrcpynA(buffer, "127.0.0.1", size);
                        return 0;
                      },
                      {}});
  }
  // Both clients are deleted while COM is still initialized, since the components they hold have
  // to be released before CoUninitialize. It also runs when SetUp stops at a failed ASSERT.
  void TearDown() override {
    CLDAP::DeleteInstance();
    CAOS::DeleteInstance();
    CoUninitialize();
  }
  // Starts a session as the given user at the given location. The argument block holds bare
  // pointers into address and context, so both strings have to live until InitCadenzo returns. A
  // test that wants a second start deletes both instances first.
  JXResultCode Start(const char* user, const char* location, const std::string& context, int stop = 0) {
    JXStartArguments args = {1, stop, "", "System", address.c_str(), user, context.c_str(), location, 636, 0};
    return InitCadenzo(args);
  }
  std::string address;
  std::string context = Env("JX_CONTEXT_ID");
  std::string context2 = Env("JX_CONTEXT_ID_2");
};

TEST_F(DirectoryServerTest, SessionStartFindsTheUserTheVpimAddressAndTheSwitchType) {
  // The stop argument of 1 turns the result into JX_RC_INIT_FLAG, yet the session has been filled
  // by then, as the checks below show.
  ASSERT_EQ(Start("100", "2", context, 1), JX_RC_INIT_FLAG);
  EXPECT_STREQ(Session().vpimAddress, "100");
  EXPECT_EQ(Session().switchType, 2) << "a switch type of 1 is kept as 2";
  EXPECT_STREQ(Session().lockingPC, "1.1.1.1");
}

TEST_F(DirectoryServerTest, AUserAtAnotherLocationGetsTheLocationsPrefix) {
  ASSERT_EQ(Start("200", "3", context2), JX_RC_OK);
  // User 200 at location 3 gets the prefix 49 in front of the number, giving 49200, while user 100
  // at location 2 is kept as plain 100.
  EXPECT_STREQ(Session().vpimAddress, "49200");
}

TEST_F(DirectoryServerTest, ASessionServesOnlyItsOwnUserAndAnUnknownOneNone) {
  // The context belongs to user 100 at location 2, so user 300 cannot start with it. The second
  // start has a user who exists but a context the server does not know.
  EXPECT_EQ(Start("300", "2", context), JX_RC_SERVER_UNAVAILABLE);
  CLDAP::DeleteInstance();
  CAOS::DeleteInstance();
  EXPECT_EQ(Start("100", "2", "0123456789abcdef0123456789abcdef"), JX_RC_SERVER_UNAVAILABLE);
}

TEST_F(DirectoryServerTest, StartUpQueriesReadTheServer) {
  ASSERT_EQ(Start("100", "2", context), JX_RC_OK);
  char version[34] = {};
  EXPECT_EQ(GetServerVersion(version, sizeof version), JX_RC_OK);
  EXPECT_STREQ(version, "7.1.0");
  int16_t length = 0;
  EXPECT_EQ(GetCustProf(&length), JX_RC_OK);
  EXPECT_EQ(length, 6);
  // Starting from -1 keeps a flag that was not written from passing for the expected 0 of fax.
  int32_t advanced = -1, fax = -1, speech = -1;
  EXPECT_EQ(AdvancedAppEnabled(&advanced, &fax, &speech), JX_RC_OK);
  EXPECT_EQ(advanced, 1);
  EXPECT_EQ(fax, 0);
  EXPECT_EQ(speech, 1);
  int32_t id = 0;
  EXPECT_EQ(GetUnusedID(&id), JX_RC_OK);
  // The directory holds the applications 1001 to 1005, as the list test shows, so 1006 is the next
  // free number.
  EXPECT_EQ(id, 1006);
}

TEST_F(DirectoryServerTest, ListsPagedByTwoComeBackCompleteAscendingAndOnce) {
  ASSERT_EQ(Start("100", "2", context), JX_RC_OK);
  // With at most two entries to an answer, the five applications need three answers: two, two and
  // one. The client must join them without losing or repeating an entry at the borders.
  SetServerRule("directory", "sizelimit", "2");
  JXAppListEntry* entries = nullptr;
  ASSERT_EQ(CLDAP::Instance().RetrieveApplicationList(&entries, 0, 1, 0), JX_RC_OK);
  std::vector<int> ids;
  // The array carries no length; an entry whose customer number and application ID are both zero
  // ends it.
  for (JXAppListEntry* entry = entries; entry->CustomerNumber || entry->AppID; ++entry)
    ids.push_back(entry->AppID);
  EXPECT_EQ(ids, (std::vector<int>{1001, 1002, 1003, 1004, 1005}));
  EXPECT_STREQ(entries[2].Name, "Order Desk");
  EXPECT_EQ(entries[0].VolumeID, 1);
  // The list belongs to the caller and is freed here, before the next call overwrites the only
  // pointer to it.
  CLDAP::FreeList(entries);

  ASSERT_EQ(CLDAP::Instance().RetrieveApplicationList(&entries, 4, 1, 1001), JX_RC_OK);
  ids.clear();
  for (JXAppListEntry* entry = entries; entry->CustomerNumber || entry->AppID; ++entry)
    ids.push_back(entry->AppID);
  EXPECT_EQ(ids, (std::vector<int>{1002, 1003})) << "import candidates: exported, not the application itself";
  CLDAP::FreeList(entries);
}

TEST_F(DirectoryServerTest, TheEditorsListsComeFromTheDirectory) {
  ASSERT_EQ(Start("100", "2", context), JX_RC_OK);
  CLDAP& ldap = CLDAP::Instance();
  JXLanguageEntry* languages = nullptr;
  ASSERT_EQ(ldap.RetrieveLanguageList(&languages), JX_RC_OK);
  // Each of the three lists ends with an entry whose key field is zero: CustomerNumber for
  // languages, VolumeNumber for volumes and ListID for the permission lists.
  int count = 0;
  while (languages[count].CustomerNumber)
    ++count;
  EXPECT_EQ(count, 3);
  CLDAP::FreeList(languages);
  JXVolumeEntry* volumes = nullptr;
  ASSERT_EQ(ldap.RetrieveVolumeList(&volumes), JX_RC_OK);
  std::vector<int> numbers;
  for (JXVolumeEntry* volume = volumes; volume->VolumeNumber; ++volume)
    numbers.push_back(volume->VolumeNumber);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 11}));
  CLDAP::FreeList(volumes);
  JXResPermEntry* lists = nullptr;
  ASSERT_EQ(ldap.RetrieveResPermList(&lists), JX_RC_OK);
  EXPECT_NE(lists[0].ListID, 0);
  EXPECT_NE(lists[1].ListID, 0);
  EXPECT_EQ(lists[2].ListID, 0);
  CLDAP::FreeList(lists);
}

TEST_F(DirectoryServerTest, AnApplicationsIdAndNameAreCheckedWithEscapedValues) {
  ASSERT_EQ(Start("100", "2", context), JX_RC_OK);
  // Unescaped, the names * and M* would work as wildcards and match Main, giving
  // JX_RC_NAME_IN_USE. Escaped, they are plain text that no application bears. The version is
  // checked only where ID and name both match.
  struct Case {
    int id;
    const char* name;
    JXResultCode result;
  } cases[] = {{1001, "Main", JX_RC_NAME_ID_IN_USE}, {1001, "Weather", JX_RC_ID_IN_USE},
               {2000, "Main", JX_RC_NAME_IN_USE},    {2000, "New one", JX_RC_APP_FREE},
               {2000, "*", JX_RC_APP_FREE},          {2000, "M*", JX_RC_APP_FREE}};
  for (const Case& c : cases) {
    int32_t version = -1;
    EXPECT_EQ(CLDAP::Instance().QueryApplicationExists(1, c.id, &version, c.name), c.result) << c.name;
    if (c.result == JX_RC_NAME_ID_IN_USE) {
      EXPECT_EQ(version, 1);
    }
  }
}

TEST_F(DirectoryServerTest, UsageTellsImportsAndServices) {
  ASSERT_EQ(Start("100", "2", context), JX_RC_OK);
  int32_t usage = -1;
  ASSERT_EQ(CLDAP::Instance().RetrieveInUseState(1, 1001, 0, &usage), JX_RC_OK);
  EXPECT_EQ(usage, 3);
  // The variable still holds 3 from the first query, so the 0 expected here must be written by
  // this call.
  ASSERT_EQ(CLDAP::Instance().RetrieveInUseState(1, 1002, 0, &usage), JX_RC_OK);
  EXPECT_EQ(usage, 0);
}

// A second editor's session, straight on the directory component.
class SecondSession {
public:
  // Logs in as user 200 on a component of its own, because CLDAP has a single instance and user
  // 100 is using it. EXPECT is used because the ASSERT macros return from the function, which a
  // constructor does not allow. The context string is kept, since each Lock call passes it again.
  SecondSession(const std::string& address, const std::string& context) {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(JX_PROGID_LDAP_BEAN, &clsid), S_OK);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ILDAPBean, reinterpret_cast<void**>(&bean)),
              S_OK);
    BSTR server = NarrowToBstr(address.c_str()), empty = SysAllocString(L""), blank = SysAllocString(L" ");
    BSTR user = SysAllocString(L"200"), location = SysAllocString(L"3");
    ctx = NarrowToBstr(context.c_str());
    EXPECT_EQ(bean->Login(1, server, 389, 636, empty, empty, user, location, blank, ctx, 1, empty, empty), S_OK);
    for (BSTR text : {server, empty, blank, user, location})
      SysFreeString(text);
  }
  // Runs at the end of the test body and so before TearDown uninitializes COM.
  ~SecondSession() {
    bean->Release();
    SysFreeString(ctx);
  }
  // Operation 0 asks for the lock as user 200, operation 1 gives it up. The return value alone
  // does not tell whether a lock was granted, so the code of the first error item is handed back
  // too, or 0 when there is none.
  HRESULT Lock(int appID, int operation, LONG* firstCode) {
    BSTR suffix = SysAllocString(L"o=velmora");
    BSTR filter =
        SysAllocString(operation == 0 ? L"(&(objectclass=APPLICATION)(volumeid=1)(lockingpc=1.1.1.1)(lockinguser=200))"
                                      : L"(&(objectclass=APPLICATION)(apppreviousvernum=65535))");
    HRESULT hr = bean->LockEntry(suffix, 2, 1, appID, filter, operation, ctx);
    SysFreeString(suffix);
    SysFreeString(filter);
    *firstCode = 0;
    ILDAPErrors* errors = nullptr;
    LONG count = 0;
    if (SUCCEEDED(bean->GetErrors(&errors)) && errors) {
      ILDAPError* item = nullptr;
      if (SUCCEEDED(errors->get_Count(&count)) && count > 0 && SUCCEEDED(errors->get_Item(0, &item))) {
        item->get_Code(firstCode);
        item->Release();
      }
      errors->Release();
    }
    return hr;
  }
  ILDAPBean* bean = nullptr;
  BSTR ctx = nullptr;
};

TEST_F(DirectoryServerTest, ALockTakenByOneSessionIsRefusedToAnotherUntilReleased) {
  ASSERT_EQ(Start("100", "2", context), JX_RC_OK);
  CLDAP& ldap = CLDAP::Instance();
  const char* request = "(&(objectclass=APPLICATION)(volumeid=1)(lockingpc=1.1.1.1)(lockinguser=100))";
  CString newPath, oldPath;
  // A granted lock also comes back as a negative result. Success is told by JX_ERR_APP_DONE among
  // the errors, along with the new program path and version number, and LogLastError has to run
  // before those are looked up.
  ASSERT_LT(ldap.Lock(1, 1002, request, &newPath, &oldPath), 0);
  ldap.LogLastError("lock");
  JXLDAPError record;
  ASSERT_TRUE(ldap.FindErrorByCode(JX_ERR_APP_DONE, &record)) << "the lock is granted";
  ASSERT_TRUE(ldap.FindErrorByAttribute("newedfilepath", &record));
  EXPECT_NE(std::string(record.text1).find("\\kestrane\\apps\\1002\\v2.ED"), std::string::npos);
  ASSERT_TRUE(ldap.FindErrorByAttribute("appvernum", &record));
  EXPECT_STREQ(record.text1, "2");

  SecondSession other(address, context2);
  LONG code = 0;
  EXPECT_LT(other.Lock(1002, 0, &code), 0);
  EXPECT_NE(code, JX_ERR_APP_DONE) << "another user's lock is refused";
  EXPECT_LT(other.Lock(1002, 1, &code), 0) << "nobody breaks another's lock";

  // Once user 100 has released the application, the same request that was refused above is
  // granted. The last call then releases it for user 200, with a plain S_OK.
  EXPECT_EQ(ldap.Unlock(1, 1002, "(&(objectclass=APPLICATION)(apppreviousvernum=1))"), S_OK);
  EXPECT_LT(other.Lock(1002, 0, &code), 0);
  EXPECT_EQ(code, JX_ERR_APP_DONE) << "released on close, the lock goes to the next";
  EXPECT_EQ(other.Lock(1002, 1, &code), S_OK);
}

TEST_F(DirectoryServerTest, AFullServerIsToldByItsCode) {
  ASSERT_EQ(Start("100", "2", context), JX_RC_OK);
  // The rule makes the following Add fail. MapServerFull then finds the cause in the error table
  // and replaces the general failure code it was given; with the table cleared, it returns that
  // code unchanged.
  SetServerRule("rules", "full", "60656");
  CAttrValList values;
  values.Add("count", 2, true);
  EXPECT_LT(CLDAP::Instance().Add("rplid=6+apprplid=1001+customerid=1+appvernum=1,o=velmora", values, nullptr, 0), 0);
  CLDAP::Instance().LogLastError("add");
  EXPECT_EQ(MapServerFull(JX_RC_FAILURE), JX_RC_DATABASE_FULL);
  ClearErrorTable();
  EXPECT_EQ(MapServerFull(JX_RC_FAILURE), JX_RC_FAILURE) << "a new call starts with an empty error table";
}

TEST_F(DirectoryServerTest, AValueWithSeparatorsAndFilterCharactersRoundTrips) {
  ASSERT_EQ(Start("100", "2", context), JX_RC_OK);
  CLDAP& ldap = CLDAP::Instance();
  // The text holds the separators for attributes, values and multiple values as well as filter
  // characters and a backslash. It must survive being written, used as a search term and read
  // back.
  const char* hostile = "x~{attrib}~visible~{value}~0 (*) \\ ~{mv}~ end";
  CAttrValList values;
  values.Add("customerid", 1, false);
  values.Add("appname", hostile, false);
  values.Add("mediatype", 1, true);
  ASSERT_EQ(ldap.Add("appid=1002+sysserviceid=3,o=velmora", values, nullptr, 1), S_OK);
  CLDAPFilter filter("APPSERVICE");
  filter.AddTerm("appname", hostile);
  CAttrList attributes;
  attributes.Add(3, "appid", "appname", "mediatype");
  ASSERT_EQ(ldap.Search(filter, attributes, 1), S_OK);
  char* entry = nullptr;
  ASSERT_EQ(ldap.GetNext(&entry), S_OK);
  ASSERT_NE(entry, nullptr);
  // The entry is copied first because the readers below remove each value they take; the buffer
  // itself belongs to the caller and is released with free.
  CString text(entry);
  free(entry);
  int32_t id = 0;
  CString name;
  int32_t mediaType = 0;
  // The values arrive in the order in which the attributes were asked for, so they have to be read
  // as ID, name and media type.
  ASSERT_TRUE(NextIntValue(text, &id, JX_SEP_VALUE));
  ASSERT_TRUE(NextStringValue(text, name, JX_SEP_VALUE));
  EXPECT_EQ(id, 1002);
  EXPECT_STREQ(name, hostile);
  ASSERT_TRUE(NextIntValue(text, &mediaType, JX_SEP_VALUE));
  EXPECT_EQ(mediaType, 1) << "the value added no attribute and moved none";
  EXPECT_TRUE(text.IsEmpty());
}

} // namespace
