// Sessions of open applications: open with its lock check, new, recovery, close.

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

#include <cstring>
#include <memory>

namespace {

// Compared without regard to case. A lock under this user name is the only foreign lock the user
// is offered to take over.
const char* const kPreviousEditorUser = "sysadmin";

// The common end of FileOpen and FileNew: sets the state, reads the service entry of a complete
// application, sends the program file, and lists the application last. A failure on the way
// therefore leaves nothing listed, and the caller can close and free it. The flag is only logged.
JXResultCode PostFileOpen(JXCadenzoApp& app, int flag) {
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::postFileOpen, appID=%d, appName=%s, flag=%d.\n", app.appID,
             app.name.c_str(), flag);
  app.state = JXState();
  app.state.complete = app.current.complete;
  app.state.exported = app.current.exported;
  // Both callers get here only after JXApplication::Open or New succeeded for this user.
  app.state.lockOwner = JXState::LockedByMe;
  JXResultCode rc;
  if (app.current.complete) {
    rc = JXAppService::Search(Session().customerNumber, app.appID, 3, app.service);
    if (rc != JX_RC_OK)
      return rc;
  }
  rc = CAOS::Instance().SendFileToClient(JX_PRODUCT_KEY, app.name, app.currentPath, ".ED");
  if (rc != JX_RC_OK)
    return rc;
  // From here the list refers to the object, so the caller must give up its unique_ptr when this
  // returns OK.
  AddOpenApp(&app);
  return JX_RC_OK;
}

// A lock found before the open: taken over only when the user agrees.
JXResultCode CheckExistingLock(int32_t customerNumber, int32_t appID, int32_t version) {
  JXState state;
  // A state that cannot be read does not stop the open; only a lock that was found does.
  if (JXAppProfileInterface::SearchAppProfileState(customerNumber, appID, version, state, Session().userID) != JX_RC_OK)
    return JX_RC_OK;
  if (state.lockOwner == JXState::LockedByOther) {
    JXAppProfile latest;
    JXAppProfileInterface::Search(&latest, customerNumber, appID, -1);
    if (_stricmp(latest.lockingUser, kPreviousEditorUser) != 0)
      return JX_RC_OPEN_LOCKED;
    if (!AskYesNo(IDS_JX_PREVIOUS_VERSION_LOCK))
      return JX_RC_OPEN_LOCKED;
    // No profile is passed, because this process has no session for the application:
    // CheckNewSession has already refused a listed one. The old lock is closed before FileOpen
    // goes on to its own Open.
    JXApplication::Close(nullptr, customerNumber, appID);
  } else if (state.lockOwner == JXState::LockedByMe) {
    // Refusing here gives JX_RC_OPEN_DECLINED, so the caller can tell the user's own choice from
    // another user's lock.
    if (!AskYesNo(IDS_JX_OWN_LOCK))
      return JX_RC_OPEN_DECLINED;
    JXApplication::Close(nullptr, customerNumber, appID);
  }
  return JX_RC_OK;
}

// One session per application; its name becomes the program's file in the
// program folder, so it is checked before anything is locked.
JXResultCode CheckNewSession(int32_t customerNumber, int32_t appID, const char* name) {
  if (FindOpenApp(customerNumber, appID))
    return JX_RC_ALREADY_OPEN;
  // The extension is the one PostFileOpen sends, so the name is tested in the form in which it
  // will be used.
  if (IsSafeFileName(CString(name) + ".ED"))
    return JX_RC_OK;
  LogMessage(JX_LOG_ERRORS,
             "The application name \"%s\" cannot be the name of a program file; nothing was asked of the server.\n",
             name);
  return JX_RC_FAILURE;
}

// The order matters: session and name checks, then an existing lock, then Open, and only then the
// local steps. Once Open has succeeded, a failure must go through JXApplication::Close, or the
// application stays locked.
JXResultCode FileOpen(int32_t customerNumber, int32_t appID, const char* name, int32_t volumeID) {
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::fileOpen, custID=%d, appID=%d, appName=%s, VolumeID=%d.\n",
             customerNumber, appID, name, volumeID);
  JXResultCode rc = CheckNewSession(customerNumber, appID, name);
  if (rc != JX_RC_OK)
    return rc;
  int32_t version = 0;
  // Supplies the version for the lock check that follows.
  CLDAP::Instance().QueryApplicationExists(customerNumber, appID, &version, name);
  rc = CheckExistingLock(customerNumber, appID, version);
  if (rc != JX_RC_OK)
    return rc;
  // Owned here until it is listed, so every early return frees it.
  auto app = std::make_unique<JXCadenzoApp>();
  app->current.volumeID = volumeID;
  const JXSessionContext& session = Session();
  rc = JXApplication::Open(&app->current, customerNumber, appID, volumeID, app->currentPath, app->newPath,
                           session.lockingPC, session.userID);
  if (rc != JX_RC_OK)
    return rc;
  // Copied after Open has filled the profile, so that both profiles start out equal.
  app->working = app->current;
  app->SetCustomerNumber(customerNumber, false);
  app->SetAppID(appID, false);
  app->SetName(name, false);
  // A previous version of 50099 enters this block, 50100 does not. The older version's profile
  // then gets the same locking PC and user as this session. Its failure does not stop the open.
  if (app->current.previousVersion < 50100) {
    JXAppProfile previous;
    if (JXAppProfileInterface::Search(&previous, customerNumber, appID, app->current.previousVersion) == JX_RC_OK &&
        previous.appID == appID) {
      // Update takes the profile before and after the change, so the stamp goes on a copy.
      JXAppProfile stamped = previous;
      strncpy(stamped.lockingPC, session.lockingPC, sizeof stamped.lockingPC - 1);
      strncpy(stamped.lockingUser, session.userID, sizeof stamped.lockingUser - 1);
      JXAppProfileInterface::Update(previous, stamped);
    }
  }
  rc = PostFileOpen(*app, 0);
  if (rc != JX_RC_OK) {
    // Gives back the lock taken by Open; the unique_ptr then frees the object, which was never
    // listed.
    JXApplication::Close(&app->current, customerNumber, appID);
    return rc;
  }
  // The listed object now lives until fileClose deletes it.
  app.release();
  return JX_RC_OK;
}

JXResultCode FileNew(int32_t customerNumber, int32_t appID, const char* name, int32_t volumeID) {
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::fileNew, custID=%d, appID=%d, appName=%s, VolumeID=%d.\n",
             customerNumber, appID, name, volumeID);
  JXResultCode rc = CheckNewSession(customerNumber, appID, name);
  if (rc != JX_RC_OK)
    return rc;
  int32_t version = 0;
  rc = CLDAP::Instance().QueryApplicationExists(customerNumber, appID, &version, name);
  // Only JX_RC_APP_FREE lets the creation go on; any other answer is returned before anything is
  // made.
  if (rc != JX_RC_APP_FREE)
    return rc;
  auto app = std::make_unique<JXCadenzoApp>();
  const JXSessionContext& session = Session();
  // Unlike in FileOpen, no profile has been read, so the identity is also written into it before
  // New receives it.
  app->SetCustomerNumber(customerNumber, true);
  app->SetAppID(appID, true);
  app->SetName(name, true);
  strncpy(app->current.lockingPC, session.lockingPC, sizeof app->current.lockingPC - 1);
  strncpy(app->current.lockingUser, session.userID, sizeof app->current.lockingUser - 1);
  app->current.SetLockTimeNow();
  app->current.volumeID = volumeID;
  rc = JXApplication::New(&app->current, customerNumber, appID, name, volumeID, app->currentPath, app->newPath,
                          session.lockingPC, session.userID);
  if (rc != JX_RC_OK)
    return rc;
  // Taken after New, so that whatever New sets in the profile is in both copies.
  app->working = app->current;
  rc = PostFileOpen(*app, 1);
  if (rc != JX_RC_OK) {
    // A new application that cannot be opened is not left locked.
    JXApplication::Close(&app->current, customerNumber, appID);
    return rc;
  }
  app.release();
  return JX_RC_OK;
}

} // namespace

JXResultCode ServerFileOpen(const JXAppListEntry& request, JXAppProperties& properties) {
  // The request's name may fill its whole array without a closing zero. The extra zeroed byte ends
  // it: 32 characters would need 33 bytes.
  char name[sizeof request.Name + 1] = {};
  memcpy(name, request.Name, sizeof request.Name);
  JXResultCode rc = FileOpen(request.CustomerNumber, request.AppID, name, request.VolumeID);
  if (rc != JX_RC_OK)
    return MapServerFull(rc);
  // FileOpen returns only a result, so the session is looked up again under the same two numbers.
  JXCadenzoApp* app = FindOpenApp(request.CustomerNumber, request.AppID);
  if (!app)
    return JX_RC_NOT_OPENED;
  app->fillProperties(properties);
  return JX_RC_OK;
}

// Creates the application and saves it at once as incomplete. The caller gets either an open
// application with a first save or an error and no session.
JXResultCode ServerFileNew(const JXAppListEntry& request, JXAppProperties& properties) {
  char name[sizeof request.Name + 1] = {};
  memcpy(name, request.Name, sizeof request.Name);
  JXResultCode rc = FileNew(request.CustomerNumber, request.AppID, name, request.VolumeID);
  if (rc != JX_RC_OK)
    return MapServerFull(rc, true);
  JXCadenzoApp* app = FindOpenApp(request.CustomerNumber, request.AppID);
  if (!app)
    return JX_RC_NOT_OPENED;
  rc = fileSaveIncomplete(*app);
  // Filled after the save, so the editor gets the profile and next path as the save left them.
  app->fillProperties(properties);
  if (rc != JX_RC_OK) {
    // A new application whose first save failed is not left open and locked.
    JXResultCode mapped = MapServerFull(rc, true);
    // Unlisted first so that no lookup can find it, closed while its profile still exists, and
    // deleted last.
    RemoveOpenApp(app);
    JXApplication::Close(&app->current, app->customerNumber, app->appID);
    delete app;
    return mapped;
  }
  return JX_RC_OK;
}

JXResultCode fileClose(int32_t customerNumber, int32_t appID) {
  JXCadenzoApp* app = FindOpenApp(customerNumber, appID);
  if (!app)
    return JX_RC_APP_NOT_OPEN;
  // It leaves the list before the server steps, so it counts as closed here even if one of them
  // fails. The unique_ptr deletes it on return.
  RemoveOpenApp(app);
  std::unique_ptr<JXCadenzoApp> gone(app);
  // Each step runs whatever the one before it answered, so that a failed
  // list write never leaves the application locked; the first failure is told.
  JXResultCode first = JX_RC_OK;
  // Closing takes unsaved list changes back: with A saved and A, B working, A alone is written.
  // Equal lists cost no write.
  if (ListsDiffer(app->savedImports, app->imports)) {
    JXResultCode rc = JXAppImpInterface::Update(customerNumber, appID, app->current.version, app->savedImports);
    if (rc == JX_RC_OK)
      app->imports = app->savedImports;
    else
      first = rc;
  }
  // A failure here is kept only if the imports did not fail before it. If both writes fail, the
  // imports' result is told.
  if (ListsDiffer(app->savedResPerms, app->resPerms)) {
    JXResultCode rc = JXAppRPLInterface::Update(customerNumber, appID, app->current.version, app->savedResPerms);
    if (rc == JX_RC_OK)
      app->resPerms = app->savedResPerms;
    else if (first == JX_RC_OK)
      first = rc;
  }
  // Runs last because the list writes belong to the time the application is still locked. Its own
  // failure is returned only when both writes went well or were not needed.
  JXResultCode rc = JXApplication::Close(&app->current, customerNumber, appID);
  if (first == JX_RC_OK)
    first = rc;
  return MapServerFull(first);
}
