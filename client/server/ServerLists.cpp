// The lists the editor hands over for an open application: the applications
// it imports and the restriction/permission lists it uses. A hand-over at open
// becomes the saved list at once; a later one stays working until the next
// save, and a close without save writes the saved list back.

#include "CLDAP.h"
#include "ExportGuard.h"
#include "Log.h"
#include "ServerOperations.h"
#include "ServerStrings.h"
#include "StateTable.h"

JXResultCode ServerGetDataFromCZ(const JXAppListsRecord& lists) {
  JXCadenzoApp* app = FindOpenApp(lists.CustomerNumber, lists.AppID);
  if (!app)
    return JX_RC_OK;
  app->imports = ImportsOf(lists.Imports);
  if (JXAppImpInterface::CheckImportedApps(app->imports) != JX_RC_OK)
    TellOK(IDS_JX_IMPORTS_MISSING);
  JXResultCode rc = JXAppImpInterface::Update(app->customerNumber, app->appID, app->current.version, app->imports);
  if (rc != JX_RC_OK)
    return rc;
  app->savedImports = app->imports;
  return JX_RC_OK;
}

JXResultCode ServerFileImport(const JXAppListsRecord& lists) {
  JXCadenzoApp* app = FindOpenApp(lists.CustomerNumber, lists.AppID);
  if (!app)
    return JX_RC_APP_NOT_OPEN;
  app->imports = ImportsOf(lists.Imports);
  return MapServerFull(JXAppImpInterface::Update(app->customerNumber, app->appID, app->current.version, app->imports));
}

JXResultCode ServerGetResPermDataFromCZ(int32_t customerNumber, int32_t appID, const JXResPermUseEntry* uses) {
  JXCadenzoApp* app = FindOpenApp(customerNumber, appID);
  if (!app)
    return JX_RC_OK;
  app->resPerms = ResPermsOf(uses);
  JXResultCode rc = JXAppRPLInterface::Update(app->customerNumber, app->appID, app->current.version, app->resPerms);
  if (rc != JX_RC_OK)
    return rc;
  app->savedResPerms = app->resPerms;
  return JX_RC_OK;
}

JXResultCode ServerResPermUsed(int32_t customerNumber, int32_t appID, const JXAppListsRecord& lists) {
  JXCadenzoApp* app = FindOpenApp(customerNumber, appID);
  if (!app)
    return JX_RC_APP_NOT_OPEN;
  app->resPerms = ResPermsOf(lists.ResPermUses);
  return MapServerFull(JXAppRPLInterface::Update(app->customerNumber, app->appID, app->current.version, app->resPerms));
}

JXResultCode ServerIsImported(int32_t customerNumber, int32_t appID, int32_t& imported) {
  JXCadenzoApp* app = FindOpenApp(customerNumber, appID);
  if (!app)
    return JX_RC_APP_NOT_OPEN;
  if (CLDAP::Instance().RetrieveInUseState(customerNumber, appID, 0, &app->state.usage) != JX_RC_OK)
    return JX_RC_PROFILE_NOT_FOUND;
  imported = app->state.IsImported() ? 1 : 0;
  return JX_RC_OK;
}
