/*
 * Checks what CLDAP does when a directory call fails: return the failure, ping the server,
 * reconnect, ask for a new login, and repeat the call. A scripted bean takes the place of the COM
 * component and hands out prepared results, while hooks replace ping, relogin and the suffix
 * lookup. Tests load bean.results in the order the calls will use them and then compare the
 * counters. The last tests cover the SSL order at login, the log text and a component that cannot
 * be created.
 */
#include "CLDAP.h"
#include "ScriptedBean.h"
#include "Log.h"
#include "SessionContext.h"

#include <TestSeams.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

class DirectoryRetryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // An instance left from before would keep its own component, so it goes first and the next
    // Instance() uses this factory.
    CLDAP::DeleteInstance();
    CLDAP::SetBeanFactory([this](ILDAPBean** out) {
      ++created;
      if (createFails)
        return E_FAIL;
      *out = &bean;
      // The caller receives a reference it will release, as COM requires, although the bean is a
      // member of the test class.
      bean.AddRef();
      return S_OK;
    });
    CLDAP::SetHooks({[this] {
                       ++pings;
                       return pingResult;
                     },
                     [this] {
                       ++relogins;
                       return reloginResult;
                     },
                     [](CString& suffix) {
                       suffix = "o=test";
                       return JX_RC_OK;
                     }});
    Session().sslLevel = 0;
    ASSERT_EQ(CLDAP::Instance().Init(L"ctx", L"127.0.0.1", L"100", L"2", L"1.0", L"127.0.0.1"), S_OK);
    // The login done by Init is set-up, so its calls and its component are taken out of the
    // counts.
    bean.calls.clear();
    created = 0;
  }
  void TearDown() override {
    // The instance goes first because it refers to the bean member; the factory and the hooks
    // capture this and must not outlive the test object.
    CLDAP::DeleteInstance();
    CLDAP::SetBeanFactory({});
    CLDAP::SetHooks({});
  }

  ScriptedBean bean;
  int created = 0;
  bool createFails = false;
  int pings = 0;
  int relogins = 0;
  JXResultCode pingResult = JX_RC_OK;
  JXResultCode reloginResult = JX_RC_OK;
};

// Two different failure codes let a test tell whether the first or the repeated call's failure
// came back.
const HRESULT kFail = static_cast<HRESULT>(0x80040001);
const HRESULT kFailAgain = static_cast<HRESULT>(0x80040002);

TEST_F(DirectoryRetryTest, WithoutRetryAFailureIsReturnedAtOnceWithoutPing) {
  bean.results = {kFail};
  CAttrList attributes;
  attributes.Add(1, "appprofid");
  EXPECT_EQ(CLDAP::Instance().Search("(objectclass=*)", attributes, 0), kFail);
  EXPECT_EQ(pings, 0);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(bean.Count("Search"), 1);
}

TEST_F(DirectoryRetryTest, AServerThatDoesNotAnswerThePingIsNotReconnected) {
  bean.results = {kFail};
  pingResult = JX_RC_FAILURE;
  EXPECT_EQ(CLDAP::Instance().Modify("cn=x", "a~{value}~1", 1), kFail);
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(relogins, 0);
  EXPECT_EQ(bean.Count("Modify"), 1);
}

TEST_F(DirectoryRetryTest, ACallThatSucceedsAfterReconnectingNeedsNoRelogin) {
  bean.results = {kFail, S_OK /* login */, S_OK};
  EXPECT_EQ(CLDAP::Instance().Add("cn=x", "a~{value}~1", nullptr, 1), S_OK);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(relogins, 0);
  EXPECT_EQ(bean.Count("Add"), 2);
}

TEST_F(DirectoryRetryTest, AFailureAfterReconnectingLeadsToReloginAndOneMoreCall) {
  // The first Delete fails, the ping succeeds and the reconnect logs in; the second Delete fails
  // again, the relogin succeeds, and the third Delete returns S_OK.
  bean.results = {kFail, S_OK /* login */, kFailAgain, S_OK};
  EXPECT_EQ(CLDAP::Instance().Delete("cn=x", 1), S_OK);
  EXPECT_EQ(relogins, 1);
  EXPECT_EQ(bean.Count("Delete"), 3);
}

TEST_F(DirectoryRetryTest, ACancelledReloginReturnsTheLastFailure) {
  bean.results = {kFail, S_OK /* login */, kFailAgain};
  reloginResult = JX_RC_FAILURE;
  // The result is the code of the second Delete, not the kFail that started the retry.
  EXPECT_EQ(CLDAP::Instance().Delete("cn=x", 1), kFailAgain);
  EXPECT_EQ(relogins, 1);
  EXPECT_EQ(bean.Count("Delete"), 2);
}

TEST_F(DirectoryRetryTest, AFailedReconnectGoesStraightToRelogin) {
  // The reconnect's login takes E_FAIL, so Modify is not repeated until the relogin has succeeded;
  // that makes two calls, not three.
  bean.results = {kFail, E_FAIL /* login of the reconnect */, S_OK};
  EXPECT_EQ(CLDAP::Instance().Modify("cn=x", "a~{value}~1", 1), S_OK);
  EXPECT_EQ(relogins, 1);
  EXPECT_EQ(bean.Count("Modify"), 2);
}

TEST_F(DirectoryRetryTest, SSLLevelsSwitchSSLAroundTheLogin) {
  struct Case {
    // At level 1 SSL goes on before the login and stays on; at level 2 it is switched off again
    // afterwards; at level 0 it is only switched off after the login.
    int level;
    std::vector<std::string> calls;
  } cases[] = {{0, {"Login", "SetSSL 0"}}, {1, {"SetSSL 1", "Login"}}, {2, {"SetSSL 1", "Login", "SetSSL 0"}}};
  for (const Case& c : cases) {
    Session().sslLevel = c.level;
    bean.calls.clear();
    ASSERT_EQ(CLDAP::Instance().Init(L"ctx", nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(bean.calls, c.calls) << "level " << c.level;
  }
  Session().sslLevel = 0;
}

TEST_F(DirectoryRetryTest, TheContextIdNeverReachesTheLog) {
  TempFolder folder;
  std::string path = folder.File("CadenzoLog.txt");
  OpenLogAt(path.c_str(), 3, 0);
  ASSERT_EQ(CLDAP::Instance().Init(L"secret-context-4711", nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
  CloseLog();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Finding the Init line proves that logging was on; without it, the two searches for absent text
  // would also pass on an empty file.
  EXPECT_NE(text.str().find("CLDAP::Init Login Info"), std::string::npos);
  EXPECT_EQ(text.str().find("secret-context-4711"), std::string::npos);
  EXPECT_EQ(text.str().find("scripted-session"), std::string::npos);
}

TEST_F(DirectoryRetryTest, WithoutAComponentEveryCallFails) {
  CLDAP::DeleteInstance();
  // The flag must be set before Instance() is called, because HasBean is asked before any Init.
  createFails = true;
  CLDAP& ldap = CLDAP::Instance();
  EXPECT_FALSE(ldap.HasBean());
  CAttrList attributes;
  EXPECT_EQ(ldap.Init(L"ctx", nullptr, nullptr, nullptr, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(ldap.Search("(x=1)", attributes, 1), E_FAIL);
  EXPECT_EQ(ldap.Delete("cn=x", 1), E_FAIL);
  EXPECT_EQ(pings, 0);
}

} // namespace
