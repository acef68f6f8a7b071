// Saving an open application: the save engines, the commit, the failure tail,
// the dispatchers through the state table, the editor's properties and delete.

#include "Application.h"
#include "CAOS.h"
#include "CLDAP.h"
#include "ExportGuard.h"
#include "Log.h"
#include "ProgDir.h"
#include "SaveEngines.h"
#include "ServerOperations.h"
#include "SessionContext.h"

#include <cstring>
#include <ctime>

namespace {

// The operation codes reach ServerFileSave from its callers as plain numbers, so the values are
// part of that interface. FileSave refuses any other number with JX_RC_BAD_OPERATION.
enum : int32_t { JX_OP_SAVE = 11, JX_OP_EXPORT = 12, JX_OP_UNDO_EXPORT = 13 };
// The first version that is not hidden: a previous version 50099 is hidden by the next save, 50100
// stays visible.
constexpr int32_t kOldProfileVersion = 50100;

// A profile entry of one version, or 36 when it is not there.
JXResultCode ReadVersion(const JXCadenzoApp& app, int32_t version, JXAppProfile& profile) {
  profile = JXAppProfile();
  JXResultCode rc = JXAppProfileInterface::Search(&profile, app.customerNumber, app.appID, version);
  // A successful search is not enough; the entry must also carry the ID and version asked for.
  // Every kind of miss is reported with the same code.
  if (rc != JX_RC_OK || profile.appID != app.appID || profile.version != version)
    return JX_RC_QUERY_FAILED;
  return JX_RC_OK;
}

// Profiles of the older editor's versions are hidden once a newer one is saved.
JXResultCode HidePreviousVersion(const JXCadenzoApp& app) {
  if (app.current.previousVersion >= kOldProfileVersion)
    return JX_RC_OK;
  JXAppProfile previous;
  JXResultCode rc = ReadVersion(app, app.current.previousVersion, previous);
  if (rc != JX_RC_OK)
    return rc;
  // The update takes the old and the new profile, so the change is made on a copy and the entry as
  // read stays intact.
  JXAppProfile hidden = previous;
  hidden.visible = 0;
  return JXAppProfileInterface::Update(previous, hidden);
}

// The new path comes from the last commit, so each commit decides where the next save sends the
// program.
JXResultCode SendProgram(const JXCadenzoApp& app) {
  return CAOS::Instance().SendFileToServer(JX_PRODUCT_KEY, app.name, app.newPath, ".ED");
}

void LogMissingVersion(const char* operation, const JXCadenzoApp& app) {
  LogMessage(JX_LOG_OPERATIONS,
             "JXCadenzoApp::%s - Cannot save; cannot find current version %i or previous version %i in AppProfile.\n",
             operation, app.current.version, app.current.previousVersion);
}

// Needs only the current version's entry up front, while a complete save also insists on the
// previous one. The working profile is changed after the file has been sent, and it becomes the
// current one only in FinishSave.
JXResultCode SaveIncompleteSteps(JXCadenzoApp& app, bool makeIncomplete) {
  JXAppProfile found;
  if (ReadVersion(app, app.current.version, found) != JX_RC_OK) {
    LogMissingVersion("realFileSaveIncomplete", app);
    return JX_RC_QUERY_FAILED;
  }
  JXResultCode rc;
  // The result is assigned only when the service entry is to be deleted; otherwise it stays unset
  // until the next step assigns it.
  if (makeIncomplete && (rc = JXAppService::Delete(app.service)) != JX_RC_OK)
    return rc;
  if ((rc = SendProgram(app)) != JX_RC_OK)
    return rc;
  if ((rc = HidePreviousVersion(app)) != JX_RC_OK)
    return rc;
  app.working.visible = 1;
  if (makeIncomplete) {
    app.working.complete = 0;
    app.working.exported = 0;
  }
  // Compare is true for equal profiles, so an unchanged profile is not written again. The flags
  // have to be set before this line, or their change would go unnoticed.
  if (!app.working.Compare(app.current) && (rc = JXAppProfileInterface::Update(app.current, app.working)) != JX_RC_OK)
    return rc;
  // The commit is needed even when the profile did not change, because the program file has been
  // sent in any case.
  return Commit(app, app.working, app.customerNumber, app.appID);
}

// Both profile versions are looked up before the first file goes out, so a missing entry stops the
// save while the server's files are untouched. The previous entry serves only as this check;
// HidePreviousVersion reads it again.
JXResultCode SaveCompleteSteps(JXCadenzoApp& app, JXCompleteSaveMode mode) {
  JXAppProfile found, previous;
  if (ReadVersion(app, app.current.version, found) != JX_RC_OK ||
      ReadVersion(app, app.current.previousVersion, previous) != JX_RC_OK) {
    LogMissingVersion("realFileSaveComplete", app);
    return JX_RC_QUERY_FAILED;
  }
  CAOS& aos = CAOS::Instance();
  JXResultCode rc;
  if ((rc = SendProgram(app)) != JX_RC_OK)
    return rc;
  if ((rc = aos.SendFileToServer(JX_PRODUCT_KEY, app.name, app.current.runFilePath, ".RUN")) != JX_RC_OK)
    return rc;
  // The library file depends on the session's state and not on the mode. That is why Export raises
  // the state flag before it calls the engine and UndoExport clears it before it dispatches.
  if (app.state.exported &&
      (rc = aos.SendFileToServer(JX_PRODUCT_KEY, app.name, app.current.rllFilePath, ".RLL")) != JX_RC_OK)
    return rc;
  if ((rc = HidePreviousVersion(app)) != JX_RC_OK)
    return rc;
  app.working.visible = 1;
  app.working.complete = 1;
  // The other two modes leave the export flag as the working profile has it.
  if (mode == JX_SAVE_EXPORT || mode == JX_SAVE_EXPORT_MAKE_COMPLETE)
    app.working.exported = 1;
  else if (mode == JX_SAVE_UNDO_EXPORT)
    app.working.exported = 0;
  // Worked out once, after the flags are set, because the service entry below depends on it too.
  // Undoing an export turns the flag from 1 to 0, for example, so both the profile and an existing
  // service entry are updated.
  bool changed = !app.working.Compare(app.current);
  if (changed && (rc = JXAppProfileInterface::Update(app.current, app.working)) != JX_RC_OK)
    return rc;
  rc = JXAppService::Search(Session().customerNumber, app.appID, 3, app.service);
  // An application that was incomplete until now has no service entry yet, so one is built from
  // the working profile and stored under the session's customer number.
  if (rc == JX_RC_SERVICE_NOT_FOUND) {
    app.service = JXAppService();
    app.service.FromProfile(app.working);
    app.service.customerID = Session().customerNumber;
    if ((rc = JXAppService::Add(app.service)) != JX_RC_OK)
      return rc;
  } else if (rc == JX_RC_OK) {
    if (changed && (rc = JXAppService::Update(app.service, app.working, app.current.runFilePath)) != JX_RC_OK)
      return rc;
  } else {
    return rc;
  }
  return Commit(app, app.working, app.customerNumber, app.appID);
}

// An export needs a complete application and is refused otherwise. Undoing an export is possible
// both ways, but each has its own slot in the state table.
JXResultCode FileSave(JXCadenzoApp& app, int32_t complete, int32_t operation) {
  switch (operation) {
  case JX_OP_SAVE:
    return complete ? fileSaveComplete(app) : fileSaveIncomplete(app);
  case JX_OP_EXPORT:
    return complete ? fileExport(app) : JX_RC_EXPORT_INCOMPLETE;
  case JX_OP_UNDO_EXPORT:
    return complete ? fileUndoExport(app) : fileUndoExportIncomplete(app);
  default:
    return JX_RC_BAD_OPERATION;
  }
}

// Goes through every reason to refuse before anything is removed. An application open in this
// session is refused without asking the server.
JXResultCode FileDelete(int32_t customerNumber, int32_t appID, const char* name) {
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::fileDelete, custID=%d, appID=%d, appName=%s.\n", customerNumber, appID,
             name);
  if (FindOpenApp(customerNumber, appID))
    return JX_RC_DELETE_OPEN_HERE;
  int32_t version = 0;
  JXResultCode rc = CLDAP::Instance().QueryApplicationExists(customerNumber, appID, &version, name);
  if (rc == JX_RC_APP_FREE)
    return JX_RC_APP_NOT_FOUND;
  // Only the application that has both this ID and this name is deleted, and
  // only after its lock and usage were checked.
  if (rc != JX_RC_NAME_ID_IN_USE)
    return rc;
  JXState state;
  if ((rc = getState(customerNumber, appID, version, state)) != JX_RC_OK)
    return rc;
  // The order decides the code that the caller sees: an application both assigned and imported is
  // reported as assigned.
  if (state.IsAssigned())
    return JX_RC_DELETE_ASSIGNED;
  if (state.IsImported())
    return JX_RC_DELETE_IMPORTED;
  // The user's own lock refuses the delete as well as another user's.
  if (state.lockOwner == JXState::LockedByMe || state.lockOwner == JXState::LockedByOther)
    return JX_RC_DELETE_LOCKED;
  if ((rc = JXApplication::Delete(customerNumber, appID)) != JX_RC_OK) {
    LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::realFileDelete, Error deleting: custID=%d, appID=%d, appName=%s.\n",
               customerNumber, appID, name);
    return rc;
  }
  JXAppService service;
  // An incomplete application has no service entry, so the delete counts as successful without
  // one.
  if (JXAppService::Search(customerNumber, appID, 3, service) != JX_RC_OK) {
    LogMessage(JX_LOG_DETAILS,
               "JXCadenzoApp::realFileDelete, (Incomplete App) Cannot find entry in kwmmapp table: custID=%d, "
               "appID=%d.\n",
               customerNumber, appID);
    return JX_RC_OK;
  }
  return JXAppService::Delete(service);
}

} // namespace

// The working lists may already be on the server, since ServerFileImport and ServerResPermUsed
// write them at once; a failed save therefore has to put the saved ones back. If that fails too,
// its code replaces the first one.
JXResultCode FailureTail(JXCadenzoApp& app, JXResultCode failure) {
  JXResultCode rc = app.RestoreSavedLists();
  return rc != JX_RC_OK ? rc : failure;
}

// The customer number and ID are passed separately because a save as commits the target while the
// session still names the source. Every failure becomes JX_RC_COMMIT_FAILED.
JXResultCode Commit(JXCadenzoApp& app, JXAppProfile& working, int32_t customerNumber, int32_t appID) {
  CString currentPath, newPath;
  const JXSessionContext& session = Session();
  if (JXApplication::Commit(&working, customerNumber, appID, currentPath, newPath, session.lockingPC, session.userID) !=
      JX_RC_OK)
    return JX_RC_COMMIT_FAILED;
  // The session takes both paths together and only after success, so a failed commit leaves the
  // old pair in place.
  app.currentPath = currentPath;
  app.newPath = newPath;
  return JX_RC_OK;
}

namespace {
// The end of a save: the committed profile becomes the current one, or the
// unsaved list changes are taken back.
JXResultCode FinishSave(JXCadenzoApp& app, JXResultCode rc) {
  if (rc != JX_RC_OK)
    return FailureTail(app, rc);
  // Later saves compare against this copy, so it may change only after the commit.
  app.current = app.working;
  app.KeepWorkingLists();
  return JX_RC_OK;
}
} // namespace

JXResultCode RealFileSaveIncomplete(JXCadenzoApp& app, bool makeIncomplete) {
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::realFileSaveIncomplete.\n");
  JXResultCode rc = SaveIncompleteSteps(app, makeIncomplete);
  // The entry was deleted on the server by the steps above, so the session must not keep it for a
  // later update or delete.
  if (rc == JX_RC_OK && makeIncomplete)
    app.service = JXAppService();
  return FinishSave(app, rc);
}

JXResultCode RealFileSaveComplete(JXCadenzoApp& app, JXCompleteSaveMode mode) {
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::realFileSaveComplete.\n");
  return FinishSave(app, SaveCompleteSteps(app, mode));
}

namespace {
// The lookup refreshes the usage from the server and selects the row; the dispatch must follow
// directly because the selected row is shared by all lookups.
JXResultCode DispatchOwn(JXCadenzoApp& app, JXStateSlot slot) {
  JXResultCode rc = getOwnState(app);
  if (rc != JX_RC_OK)
    return rc;
  return JXStateBehaviour::Instance().Dispatch(slot, app);
}
} // namespace

JXResultCode fileSaveIncomplete(JXCadenzoApp& app) { return DispatchOwn(app, JX_SLOT_SAVE_INCOMPLETE); }

JXResultCode fileSaveComplete(JXCadenzoApp& app) { return DispatchOwn(app, JX_SLOT_SAVE_COMPLETE); }

JXResultCode fileExport(JXCadenzoApp& app) { return DispatchOwn(app, JX_SLOT_EXPORT); }

namespace {
JXResultCode UndoExport(JXCadenzoApp& app, JXStateSlot slot) {
  // No library file is sent while the export is being undone.
  int32_t exported = app.state.exported;
  // The export flag is not part of the table key, so clearing it early does not change which
  // handler is chosen.
  app.state.exported = 0;
  JXResultCode rc = DispatchOwn(app, slot);
  // Covers refusals and a user who declines as well as failed saves.
  if (rc != JX_RC_OK)
    app.state.exported = exported;
  return rc;
}
} // namespace

JXResultCode fileUndoExport(JXCadenzoApp& app) { return UndoExport(app, JX_SLOT_UNDO_EXPORT_COMPLETE); }

JXResultCode fileUndoExportIncomplete(JXCadenzoApp& app) { return UndoExport(app, JX_SLOT_UNDO_EXPORT_INCOMPLETE); }

JXResultCode ServerFileSave(int32_t customerNumber, int32_t appID, int32_t complete, int32_t operation,
                            JXAppProperties* properties) {
  JXCadenzoApp* app = FindOpenApp(customerNumber, appID);
  if (!app)
    return JX_RC_APP_NOT_OPEN;
  // A refused or failed save leaves the state as the server still has it.
  JXState before = app->state;
  // Set before the dispatch, so the table is searched with complete = 1. An incomplete application
  // that is not in use, key (0, Me, 0), is thus handled by the row (1, Me, 0), and its save goes
  // to SaveComplete.
  if (complete)
    app->state.complete = 1;
  JXResultCode rc = FileSave(*app, complete, operation);
  if (rc == JX_RC_OK) {
    if (properties)
      app->fillProperties(*properties);
  } else {
    // Only these two flags go back; the usage keeps the value just read from the server.
    app->state.complete = before.complete;
    app->state.exported = before.exported;
    JXResultCode mapped = MapServerFull(rc);
    // A code that was mapped to another one returns here, before the clean-up; success and all
    // other failures go on to it.
    if (mapped != rc)
      return mapped;
  }
  CAOS::Instance().CleanUpDeleted();
  return rc;
}

JXResultCode ServerFileDelete(int32_t customerNumber, int32_t appID, const char* name) {
  return MapServerFull(FileDelete(customerNumber, appID, name ? name : ""));
}

// Changes only the working profile in memory; the server learns of it with the next save, which
// compares it with the current one.
JXResultCode ServerFileProperties(JXAppProperties& properties) {
  JXCadenzoApp* app = FindOpenApp(properties.CustomerNumber, properties.AppID);
  if (!app)
    return JX_RC_APP_NOT_OPEN;
  // Written into the caller's record as well, before the working profile is filled from it.
  properties.LockingDateTime = LocalTimeOf(static_cast<long>(time(nullptr)));
  app->working.FromProperties(properties);
  return JX_RC_OK;
}
