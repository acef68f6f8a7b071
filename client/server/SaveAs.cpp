// Saving an open application under another ID and name: create or take over
// the target, carry the files, lists, service entry and items over, commit,
// and move the session to the target.

#include "Application.h"
#include "CAOS.h"
#include "CLDAP.h"
#include "ExportGuard.h"
#include "Log.h"
#include "ProgDir.h"
#include "SaveEngines.h"
#include "ServerOperations.h"
#include "ServerStrings.h"
#include "SessionContext.h"

#include <cstdio>
#include <cstring>

namespace {

// The whole array is cleared first, so the bytes behind the text are zero and not left over from
// an older value. A text that is too long is cut: with N = 8, "ABCDEFGHIJ" becomes "ABCDEFG" and a
// terminator. The source must not lie in the same array, because the clearing would wipe it before
// it is read.
template <size_t N> void CopyText(char (&to)[N], const char* from) {
  memset(to, 0, N);
  snprintf(to, N, "%s", from);
}

// What the target takes of the source's properties.
void TakeSourceProperties(JXAppProfile& target, const JXAppProfile& source) {
  target.visible = 1;
  target.mediaType = source.mediaType;
  target.spokenNameRecorded = source.spokenNameRecorded;
  CopyText(target.description, source.description);
  CopyText(target.verificationFaxNumber, source.verificationFaxNumber);
  target.verificationFaxNumberModifiable = source.verificationFaxNumberModifiable;
  CopyText(target.verificationContact, source.verificationContact);
  // The password field is copied whole, byte for byte; a text copy would stop at the first zero
  // byte.
  memcpy(target.telsetPassword, source.telsetPassword, sizeof target.telsetPassword);
  target.telsetPasswordNeeded = source.telsetPasswordNeeded;
  target.monitorThruDial = source.monitorThruDial;
  CopyText(target.expansionDigits, source.expansionDigits);
  target.exported = source.exported;
  target.faxConfirmationModifiable = source.faxConfirmationModifiable;
  target.SetSpokenNameMarker();
}

// Carries the outcome for the service entry from CopySteps to CopyApplication, which applies it to
// the session only after the commit. At most one flag is set; both stay false when an incomplete
// copy finds no entry.
struct CopyResult {
  JXAppService service;
  bool keepService = false;
  bool resetService = false;
};

// Steps on the target after its lock: files, lists, service entry, items, profile, commit.
JXResultCode CopySteps(JXCadenzoApp& app, const JXSaveAsTarget& target, JXAppProfile& profile, CString& targetPath,
                       bool complete, CopyResult& result) {
  // The profile as New or Open left it; the profile update near the end needs it as the old side
  // beside the changed one.
  JXAppProfile kept = profile;
  profile.complete = complete ? 1 : 0;
  profile.exported = complete ? app.working.exported : 0;
  CAOS& aos = CAOS::Instance();
  JXResultCode rc;
  if ((rc = aos.SendFileToServer(JX_PRODUCT_KEY, target.name, targetPath, ".ED")) != JX_RC_OK)
    return rc;
  if (complete) {
    if ((rc = aos.SendFileToServer(JX_PRODUCT_KEY, target.name, profile.runFilePath, ".RUN")) != JX_RC_OK)
      return rc;
    if (profile.exported &&
        (rc = aos.SendFileToServer(JX_PRODUCT_KEY, target.name, profile.rllFilePath, ".RLL")) != JX_RC_OK)
      return rc;
  }
  // The source's unsaved list changes go to the target, not to the source.
  if (ListsDiffer(app.savedImports, app.imports))
    JXAppImpInterface::Update(app.customerNumber, app.appID, app.current.version, app.savedImports);
  if (ListsDiffer(app.savedResPerms, app.resPerms))
    JXAppRPLInterface::Update(app.customerNumber, app.appID, app.current.version, app.savedResPerms);
  // These two writes are keyed by the ID and version in the target's profile, while the write-back
  // above them uses the source's.
  if ((rc = JXAppImpInterface::Update(profile.customerID, profile.appID, profile.version, app.imports)) != JX_RC_OK)
    return rc;
  if ((rc = JXAppRPLInterface::Update(profile.customerID, profile.appID, profile.version, app.resPerms)) != JX_RC_OK)
    return rc;

  // A complete target has its entry added or kept, an incomplete one has it deleted or, when none
  // is found, needs nothing.
  rc = JXAppService::Search(Session().customerNumber, target.appID, 3, result.service);
  if (rc == JX_RC_SERVICE_NOT_FOUND) {
    if (complete) {
      result.service = JXAppService();
      result.service.FromProfile(profile);
      // The profile carries the target's customer number, but the search above looks under the
      // session's, so the entry has to be stored under that one to be found again.
      result.service.customerID = Session().customerNumber;
      if ((rc = JXAppService::Add(result.service)) != JX_RC_OK)
        return rc;
      result.keepService = true;
    }
  } else if (rc == JX_RC_OK) {
    if (complete) {
      if (!app.working.Compare(app.current) &&
          (rc = JXAppService::Update(result.service, profile, profile.runFilePath)) != JX_RC_OK)
        return rc;
      result.keepService = true;
    } else {
      if ((rc = JXAppService::Delete(result.service)) != JX_RC_OK)
        return rc;
      result.resetService = true;
    }
  } else {
    // Any other search result stops the copy before the items and the profile are written.
    return rc;
  }

  if ((rc = JXAppMMFSFile::Modify(app.current.misaFilePath, profile.misaFilePath, app.appID, app.current.version,
                                  profile.appID, profile.version)) != JX_RC_OK)
    return rc;
  // Has to come before the update, which writes the profile as it stands at that moment.
  TakeSourceProperties(profile, app.working);
  if ((rc = JXAppProfileInterface::Update(kept, profile)) != JX_RC_OK)
    return rc;
  // The commit comes last because it replaces the session's paths, and it does that only when it
  // succeeds.
  return Commit(app, profile, target.customerNumber, target.appID);
}

// Settles the target step by step: open in this session, usable as a file name, known to the
// server, accepted by the user, allowed by its state. A free target needs neither the question nor
// the state and is created straight away.
JXResultCode FileSaveAs(JXCadenzoApp& app, const JXSaveAsTarget& target, bool complete) {
  if (complete)
    LogMessage(JX_LOG_OPERATIONS,
               "JXCadenzoApp::fileSaveAsComplete, NewCustID=%d, NewAppID=%d, appName=%s, VolumeID=%d.\n",
               target.customerNumber, target.appID, target.name, target.volumeID);
  else
    LogMessage(JX_LOG_OPERATIONS,
               "JXCadenzoApp::fileSaveAsIncomplete, NewCustID=%d, NewAppID=%d, NewAppName=%s, NewVolumeID=%d.\n",
               target.customerNumber, target.appID, target.name, target.volumeID);
  // Saving an application onto itself is an ordinary save through its own state. A target that is
  // open here as another application is refused before the server is asked.
  if (JXCadenzoApp* open = FindOpenApp(target.customerNumber, target.appID)) {
    if (open != &app)
      return JX_RC_COMMIT_FAILED;
    return complete ? fileSaveComplete(app) : fileSaveIncomplete(app);
  }
  if (!IsSafeFileName(CString(target.name) + ".ED"))
    return JX_RC_FAILURE;
  int32_t version = 0;
  JXResultCode rc =
      CLDAP::Instance().QueryApplicationExists(target.customerNumber, target.appID, &version, target.name);
  if (rc == JX_RC_APP_FREE)
    return CopyApplication(app, true, target, 0, complete, true);
  if (rc != JX_RC_NAME_ID_IN_USE)
    return rc;
  if (!AskYesNo(IDS_JX_REPLACE_EXISTING, target.name))
    return JX_RC_USER_DECLINED;
  JXState state;
  // Besides filling the state, getState selects the table row that the dispatch below uses. No
  // other state lookup may come between the two, or the handler would be taken from the wrong row.
  if ((rc = getState(target.customerNumber, target.appID, version, state)) != JX_RC_OK)
    return rc;
  // Importers of the target need an exported application, so an imported target is replaced by a
  // complete copy only when the source is exported.
  if (complete && state.IsImported() && !app.state.exported)
    return JX_RC_NOT_EXPORTED_AS_IMPORTED;
  return JXStateBehaviour::Instance().Dispatch(
      complete ? JX_SLOT_SAVE_AS_COMPLETE_OVER : JX_SLOT_SAVE_AS_INCOMPLETE_OVER, app, &target);
}

} // namespace

// Works on a copy of the working profile that carries the target's identity, so the session still
// describes the source until everything has succeeded. The version and the newTarget flag are only
// logged.
JXResultCode CopyApplication(JXCadenzoApp& app, bool create, const JXSaveAsTarget& target, int32_t version,
                             bool complete, bool newTarget) {
  LogMessage(JX_LOG_OPERATIONS,
             "JXCadenzoApp::copy, newCustID=%d, newAppID=%d, newVersion=%d, newAppName=%s, NewVolumeID=%d, flag=%d, "
             "newFlag=%d.\n",
             target.customerNumber, target.appID, version, target.name, target.volumeID, complete ? 1 : 0,
             newTarget ? 1 : 0);
  JXAppProfile profile = app.working;
  profile.customerID = target.customerNumber;
  profile.appID = target.appID;
  CopyText(profile.name, target.name);
  profile.volumeID = target.volumeID;
  const JXSessionContext& session = Session();
  // The target's paths stay apart until the copy has succeeded.
  CString targetCurrent, targetNew;
  JXResultCode rc = create
                        ? JXApplication::New(&profile, app.customerNumber, target.appID, target.name, target.volumeID,
                                             targetCurrent, targetNew, session.lockingPC, session.userID)
                        : JXApplication::Open(&profile, app.customerNumber, target.appID, target.volumeID,
                                              targetCurrent, targetNew, session.lockingPC, session.userID);
  CopyResult result;
  CString sourceCurrent = app.currentPath, sourceNew = app.newPath;
  if (rc == JX_RC_OK)
    rc = CopySteps(app, target, profile, targetNew, complete, result);
  if (rc != JX_RC_OK) {
    // The target is given up and the session stays on the source; FailureTail then takes back its
    // unsaved list changes.
    JXApplication::Close(&profile, app.customerNumber, target.appID);
    app.currentPath = sourceCurrent;
    app.newPath = sourceNew;
    return FailureTail(app, rc);
  }
  // The source is closed only once the target is committed, and before the setters below, because
  // the call still needs the source's customer number and ID.
  JXApplication::Close(&app.current, app.customerNumber, app.appID);
  app.SetCustomerNumber(target.customerNumber, false);
  app.SetAppID(target.appID, false);
  app.SetName(target.name, false);
  app.working = profile;
  // With both profiles equal, the next save sees as changed only what is edited from now on.
  app.current = app.working;
  app.KeepWorkingLists();
  if (result.keepService)
    app.service = result.service;
  else if (result.resetService)
    app.service = JXAppService();
  return JX_RC_OK;
}

JXResultCode ServerFileSaveAs(int32_t customerNumber, int32_t appID, int32_t complete, int32_t newCustomerNumber,
                              int32_t newAppID, const char* newName, int32_t newVolumeID, int32_t unused,
                              JXAppProperties* properties) {
  JXCadenzoApp* app = FindOpenApp(customerNumber, appID);
  if (!app)
    return JX_RC_APP_NOT_OPEN;
  JXSaveAsTarget target = {newCustomerNumber, newAppID, newName ? newName : "", newVolumeID, unused};
  JXResultCode rc = FileSaveAs(*app, target, complete != 0);
  if (rc == JX_RC_OK) {
    // The application has moved to the target by now, so the caller receives the target's
    // properties. A null pointer means that they are not wanted.
    if (properties)
      app->fillProperties(*properties);
    return JX_RC_OK;
  }
  return MapServerFull(rc, true);
}
