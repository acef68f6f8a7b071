// A session taken back from the local copy that an interrupted editor left:
// the copy's header says which application it is, the server says what the
// application is now (its profile, its lock and its program paths).

#include "Application.h"
#include "CAOS.h"
#include "CLDAP.h"
#include "Log.h"
#include "OpenApp.h"
#include "ServerOperations.h"
#include "SessionContext.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The server's APPLICATION entry of an application being edited.
struct EditedApplication {
  CString lockingUser;
  CString currentPath;
  CString newPath;
};

JXResultCode ReadEditedApplication(int32_t customerID, int32_t appID, EditedApplication& out) {
  CAttrList attributes;
  attributes.Add(3, "lockinguser", "currentedfilepath", "newedfilepath");
  CLDAPFilter filter("APPLICATION");
  filter.AddTerm("appid", appID);
  filter.AddTerm("customerid", customerID);
  CLDAP& ldap = CLDAP::Instance();
  if (FAILED(ldap.Search(filter, attributes, 1))) {
    ldap.LogLastError("fileOpenOnRecovery (search)");
    return JX_RC_FAILURE;
  }
  char* entry = nullptr;
  if (FAILED(ldap.GetNext(&entry)) || !entry) {
    ldap.LogLastError("fileOpenOnRecovery (getNext)");
    return JX_RC_FAILURE;
  }
  CString text(entry);
  free(entry);
  if (!NextStringValue(text, out.lockingUser, JX_SEP_VALUE) || !NextStringValue(text, out.currentPath, JX_SEP_VALUE) ||
      !NextStringValue(text, out.newPath, JX_SEP_VALUE))
    return JX_RC_FAILURE;
  return JX_RC_OK;
}

} // namespace

JXResultCode ServerFileOpenOnRecovery(const JXRecoveryRecord& record) {
  JXAppProperties current = {}, previous = {};
  memcpy(&current, record.CurrentProperties, JX_APP_PROPERTIES_CARRIED);
  memcpy(&previous, record.PreviousProperties, JX_APP_PROPERTIES_CARRIED);
  char name[sizeof current.Name + 1] = {};
  memcpy(name, current.Name, sizeof current.Name);
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::fileOpenOnRecovery, custID=%d, appID=%d, appName=%s.\n",
             current.CustomerNumber, current.AppID, name);
  if (FindOpenApp(current.CustomerNumber, current.AppID))
    return JX_RC_ALREADY_OPEN;
  // The name becomes the program file that every save sends.
  if (!IsSafeFileName(CString(name) + ".ED"))
    return JX_RC_FAILURE;

  // Only a lock that this user still holds is taken back; the paths are the server's.
  EditedApplication edited;
  JXResultCode rc = ReadEditedApplication(current.CustomerNumber, current.AppID, edited);
  if (rc != JX_RC_OK)
    return rc;
  if (edited.lockingUser.IsEmpty())
    return JX_RC_FAILURE;
  if (edited.lockingUser.CompareNoCase(Session().userID) != 0)
    return JX_RC_OPEN_LOCKED;

  auto app = std::make_unique<JXCadenzoApp>();
  rc = JXAppProfileInterface::Search(&app->current, current.CustomerNumber, current.AppID, current.VersionNumber);
  if (rc != JX_RC_OK)
    return rc;
  // A version the server does not have, or one of another name, is not this copy's application.
  if (app->current.appID != current.AppID || _stricmp(app->current.name, name) != 0)
    return JX_RC_PROFILE_NOT_FOUND;
  app->SetCustomerNumber(current.CustomerNumber, false);
  app->SetAppID(current.AppID, false);
  app->SetName(name, false);
  app->working.FromProperties(previous);
  app->savedImports = ImportsOf(record.SavedImports, true);
  app->imports = ImportsOf(record.Imports, false);
  app->currentPath = edited.currentPath;
  app->newPath = edited.newPath;
  // The service entry's parameter is the runtime file, also of an exported application.
  if (app->current.complete)
    app->service.FromProfile(app->current);
  app->state = JXState();
  app->state.lockOwner = JXState::LockedByMe;
  app->state.complete = app->current.complete;
  app->state.exported = app->current.exported;
  AddOpenApp(app.release());
  return JX_RC_OK;
}
