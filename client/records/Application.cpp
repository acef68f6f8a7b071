/*
 * Asks the server to lock, create, commit, unlock or delete an application and reads back its
 * answer. Open, New and Commit share a special convention: the good outcome arrives as a failed
 * call with JX_ERR_APP_DONE in the error table, which also carries the file paths. Once that is
 * confirmed they fetch the matching profile, so the caller gets paths and profile together. Close
 * and Delete go by the plain HRESULT.
 */
#include "Application.h"

#include "CAOS.h"
#include "Log.h"

#include <cstdio>

#include <cstdlib>

namespace {

// The values the server's confirmation carries, read from the error table.
void TakePath(CLDAP& ldap, const char* attribute, CString& path) {
  JXLDAPError record;
  if (ldap.FindErrorByAttribute(attribute, &record))
    path = record.text1;
}

// Callers ask this only after a failed HRESULT, to tell a finished operation from a real error.
bool Confirmed(CLDAP& ldap) {
  JXLDAPError record;
  return ldap.FindErrorByCode(JX_ERR_APP_DONE, &record) != 0;
}

} // namespace

CString JXApplication::MakeDN(int32_t appID, int32_t customerID) {
  char text[48];
  // Application 12 of customer 1 gives appid=12+customerid=1, and the comma leads over to the
  // suffix.
  snprintf(text, sizeof text, "%s=%d+%s=%d,", "appid", appID, "customerid", customerID);
  return CString(text) + CLDAP::Instance().SuffixText();
}

JXResultCode JXApplication::Open(JXAppProfile* profile, int32_t customerID, int32_t appID, int32_t volumeID,
                                 CString& currentPath, CString& newPath, const char* pc, const char* user) {
  LogMessage(JX_LOG_OPERATIONS, "JXApplication::Open, AppID = %d, CustID = %d\n", appID, customerID);
  CLDAPFilter request("APPLICATION");
  request.AddTerm("volumeid", volumeID);
  request.AddTerm("lockingpc", pc);
  request.AddTerm("lockinguser", user);
  CLDAP& ldap = CLDAP::Instance();
  HRESULT hr = ldap.Lock(customerID, appID, request, nullptr, nullptr);
  // A plain success brings no confirmation and no paths, so it counts as a failure.
  if (SUCCEEDED(hr)) {
    LogMessage(JX_LOG_OPERATIONS, "JXApplication::Open - failed, AppID = %d, CustID = %d\n", appID, customerID);
    return JX_RC_FAILURE;
  }
  ldap.LogLastError("JXApplication::Open");
  if (!Confirmed(ldap)) {
    LogMessage(JX_LOG_OPERATIONS, "JXApplication::Open - failed, AppID = %d, CustID = %d\n", appID, customerID);
    return JX_RC_FAILURE;
  }
  LogMessage(JX_LOG_OPERATIONS, "JXApplication::Open - Successfully opened, AppID = %d, CustID = %d\n", appID,
             customerID);
  TakePath(ldap, "currentedfilepath", currentPath);
  TakePath(ldap, "newedfilepath", newPath);
  // Stays -1 if the server sent no appvernum. Otherwise the text of the record is read as a
  // number, so 12 makes the search look for version 12.
  int32_t working = -1;
  JXLDAPError record;
  if (ldap.FindErrorByAttribute("appvernum", &record))
    working = atoi(record.text1);
  JXResultCode rc = JXAppProfileInterface::Search(profile, customerID, appID, working);
  if (rc != JX_RC_OK) {
    LogMessage(JX_LOG_ERRORS,
               "JXApplication::Open - Failed to get latest appprofile for working version:%d, rc = %d.\n", working, rc);
    // The lock is already held at this point and has to be given back. The result of Close is
    // dropped, so the caller sees why the search failed.
    Close(nullptr, customerID, appID);
    return rc;
  }
  return JX_RC_OK;
}

JXResultCode JXApplication::New(JXAppProfile* profile, int32_t customerID, int32_t appID, const char* name,
                                int32_t volumeID, CString& currentPath, CString& newPath, const char* pc,
                                const char* user) {
  LogMessage(JX_LOG_OPERATIONS, "JXApplication::New, AppID = %d, CustID = %d\n", appID, customerID);
  // TakePath leaves its argument alone when the attribute is missing, so old paths are cleared
  // first.
  currentPath.Empty();
  newPath.Empty();
  CAttrValList values;
  values.Add("volumeid", volumeID, false);
  values.Add("lockingpc", pc, false);
  values.Add("lockinguser", user, false);
  values.Add("appname", name, true);
  CLDAP& ldap = CLDAP::Instance();
  BSTR result = nullptr;
  HRESULT hr = ldap.Add(MakeDN(appID, customerID), values, &result, 0);
  SysFreeString(result);
  // Logged before the test and on both outcomes, because the confirmation is itself an error
  // record.
  ldap.LogLastError("JXApplication::New");
  if (SUCCEEDED(hr) || !Confirmed(ldap))
    return JX_RC_FAILURE;
  LogMessage(JX_LOG_OPERATIONS, "JXApplication::New - Successfully added, AppID = %d, CustID = %d\n", appID,
             customerID);
  TakePath(ldap, "currentedfilepath", currentPath);
  TakePath(ldap, "newedfilepath", newPath);
  // No version number is taken from the confirmation here, so the search is made with -1.
  JXResultCode rc = JXAppProfileInterface::Search(profile, customerID, appID, -1);
  if (rc != JX_RC_OK) {
    LogMessage(JX_LOG_ERRORS, "JXApplication::New - Failed to get latest appprofile for appid = %d, rc = %d.\n", appID,
               rc);
    // A new application whose profile cannot be read is not left locked.
    Close(nullptr, customerID, appID);
    return rc;
  }
  return JX_RC_OK;
}

JXResultCode JXApplication::Close(const JXAppProfile* profile, int32_t customerID, int32_t appID) {
  LogMessage(JX_LOG_OPERATIONS, "JXApplication::Close, AppID = %d, CustID = %d\n", appID, customerID);
  CLDAPFilter request("APPLICATION");
  // 65535 is also what a fresh JXAppProfile holds in previousVersion, so a null profile and an
  // unfilled one send the same request.
  request.AddTerm("apppreviousvernum", profile ? profile->previousVersion : 65535);
  CLDAP& ldap = CLDAP::Instance();
  if (FAILED(ldap.Unlock(customerID, appID, request))) {
    ldap.LogLastError("JXApplication::Close");
    return JX_RC_FAILURE;
  }
  LogMessage(JX_LOG_OPERATIONS, "JXApplication::Close - Successfully unlocked, AppID = %d, CustID = %d\n", appID,
             customerID);
  // Reached only after a successful unlock, whereas Delete runs this cleanup after a failure too.
  CAOS::Instance().CleanUpDeleted();
  return JX_RC_OK;
}

JXResultCode JXApplication::Delete(int32_t customerID, int32_t appID) {
  LogMessage(JX_LOG_OPERATIONS, "JXApplication::Delete, AppID = %d, CustID = %d\n", appID, customerID);
  CLDAP& ldap = CLDAP::Instance();
  JXResultCode rc = JX_RC_OK;
  if (FAILED(ldap.Delete(MakeDN(appID, customerID), 0))) {
    ldap.LogLastError("JXApplication::Delete");
    rc = JX_RC_FAILURE;
  } else {
    LogMessage(JX_LOG_OPERATIONS, "JXApplication::Delete - Successfully deleted, AppID = %d, ServiceId = %d\n", appID,
               customerID);
  }
  CAOS::Instance().CleanUpDeleted();
  return rc;
}

// working is both input and output: its version goes into the filter before the search writes into
// the same object.
JXResultCode JXApplication::Commit(JXAppProfile* working, int32_t customerID, int32_t appID, CString& currentPath,
                                   CString& newPath, const char* pc, const char* user) {
  LogMessage(JX_LOG_OPERATIONS, "JXApplication::Commit, AppID = %d, CustID = %d\n", appID, customerID);
  currentPath.Empty();
  newPath.Empty();
  CAttrValList values;
  values.Add("lockinguser", user, false);
  values.Add("lockingpc", pc, true);
  CLDAP& ldap = CLDAP::Instance();
  HRESULT hr = ldap.Modify(MakeDN(appID, customerID), values, 0);
  ldap.LogLastError("JXApplication::Commit");
  if (SUCCEEDED(hr) || !Confirmed(ldap))
    return JX_RC_FAILURE;
  LogMessage(JX_LOG_OPERATIONS, "JXApplication::Commit - Successfully committed, AppID = %d, CustID = %d\n", appID,
             customerID);
  TakePath(ldap, "currentedfilepath", currentPath);
  TakePath(ldap, "newedfilepath", newPath);
  // After version 12 is committed, this looks for the entry that is not visible and names 12 as
  // its previous version. The application and customer alone could match other versions as well.
  CLDAPFilter filter("APPPROFILE");
  filter.AddTerm("appprofid", appID);
  filter.AddTerm("customerid", customerID);
  filter.AddTerm("visible", 0);
  filter.AddTerm("apppreviousvernum", working ? working->version : 65535);
  JXResultCode rc = JXAppProfileInterface::Search(working, filter);
  if (rc != JX_RC_OK) {
    LogMessage(JX_LOG_ERRORS, "JXApplication::Commit - Failed to get latest appprofile for appid = %d, rc = %d.\n",
               appID, rc);
    return rc;
  }
  return JX_RC_OK;
}
