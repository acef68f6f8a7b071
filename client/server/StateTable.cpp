/*
 * Decides what a save, export or save as may do, from whether the application is complete, who
 * holds its lock and how it is used. getOwnState and getState collect these three values and let
 * FindState select the matching row; Dispatch then calls that row's handler for the wanted slot.
 * The selected row is kept in the single JXStateBehaviour object, so each dispatch has to follow
 * its own lookup. Handlers refuse with a code, ask the user, or call the engines that write to the
 * server, and they bring the session's flags in line with the result.
 */
#include "StateTable.h"

#include "CLDAP.h"
#include "Log.h"
#include "SaveEngines.h"
#include "ServerStrings.h"
#include "SessionContext.h"

#include <cstdio>

namespace {

// ---- handlers ----

template <JXResultCode Code> JXResultCode Refuse(JXCadenzoApp&, const JXSaveAsTarget*, const JXState&) { return Code; }

// The key is that of the target's row. Usage 2, imported only, gets its own code; 1 and 3 are both
// assigned and share the other.
JXResultCode RefuseInUse(JXCadenzoApp&, const JXSaveAsTarget*, const JXState& key) {
  return key.usage == 2 ? JX_RC_NOT_EXPORTED_AS_IMPORTED : JX_RC_ASSIGNED_INCOMPLETE;
}

// Returns the same code as the plain refusal in the incomplete slot, but tells the user first.
JXResultCode LockedTarget(JXCadenzoApp&, const JXSaveAsTarget*, const JXState&) {
  TellOK(IDS_JX_TARGET_LOCKED);
  return JX_RC_TARGET_LOCKED;
}

// The target exists already, so it is opened and not created. A save as slot dispatched without a
// target is refused here, before the pointer is used.
JXResultCode CopyIncomplete(JXCadenzoApp& app, const JXSaveAsTarget* target, const JXState&) {
  return target ? CopyApplication(app, false, *target, 0, false, false) : JX_RC_BAD_OPERATION;
}

// Asked before the target is opened, so declining leaves everything as it was.
JXResultCode ConfirmCopyIncomplete(JXCadenzoApp& app, const JXSaveAsTarget* target, const JXState& key) {
  if (!AskYesNo(IDS_JX_MAKING_INCOMPLETE))
    return JX_RC_USER_DECLINED;
  return CopyIncomplete(app, target, key);
}

JXResultCode CopyComplete(JXCadenzoApp& app, const JXSaveAsTarget* target, const JXState&) {
  return target ? CopyApplication(app, false, *target, 0, true, false) : JX_RC_BAD_OPERATION;
}

JXResultCode SaveIncomplete(JXCadenzoApp& app, const JXSaveAsTarget*, const JXState&) {
  return RealFileSaveIncomplete(app, false);
}

JXResultCode SaveComplete(JXCadenzoApp& app, const JXSaveAsTarget*, const JXState&) {
  return RealFileSaveComplete(app, JX_SAVE_COMPLETE);
}

// The state flag follows only after success, so a failed save leaves the application incomplete.
JXResultCode MakeComplete(JXCadenzoApp& app, const JXSaveAsTarget*, const JXState&) {
  JXResultCode rc = RealFileSaveComplete(app, JX_SAVE_MAKE_COMPLETE);
  if (rc == JX_RC_OK)
    app.state.complete = 1;
  return rc;
}

JXResultCode ConfirmMakeIncomplete(JXCadenzoApp& app, const JXSaveAsTarget*, const JXState&) {
  if (!AskYesNo(IDS_JX_MAKING_INCOMPLETE))
    return JX_RC_USER_DECLINED;
  JXResultCode rc = RealFileSaveIncomplete(app, true);
  if (rc == JX_RC_OK) {
    // Matches the working profile, where the engine has cleared the same two flags.
    app.state.complete = 0;
    app.state.exported = 0;
  }
  return rc;
}

// A failed export leaves the flags as they were before it.
JXResultCode Export(JXCadenzoApp& app, const JXSaveAsTarget*, const JXState&) {
  // For an application that is exported already this is a plain complete save; the state flag is
  // still 1, so the library file is sent again.
  if (app.state.exported)
    return RealFileSaveComplete(app, JX_SAVE_COMPLETE);
  // Has to be raised before the save, because SaveCompleteSteps reads it to decide whether the
  // library file goes along.
  app.state.exported = 1;
  JXResultCode rc = RealFileSaveComplete(app, JX_SAVE_EXPORT);
  if (rc != JX_RC_OK)
    app.state.exported = 0;
  return rc;
}

// The mode leaves the working profile's export flag as it is; the save renews the files that the
// importers use.
JXResultCode ConfirmExportImported(JXCadenzoApp& app, const JXSaveAsTarget*, const JXState&) {
  if (!AskYesNo(IDS_JX_EXPORTING_IMPORTED))
    return JX_RC_USER_DECLINED;
  return RealFileSaveComplete(app, JX_SAVE_COMPLETE);
}

JXResultCode ExportMakingComplete(JXCadenzoApp& app, const JXSaveAsTarget*, const JXState&) {
  JXState before = app.state;
  app.state.exported = 1;
  JXResultCode rc = RealFileSaveComplete(app, JX_SAVE_EXPORT_MAKE_COMPLETE);
  if (rc == JX_RC_OK) {
    app.state.exported = 1;
    app.state.complete = 1;
  } else {
    // Only the export flag was changed before the save, so only that one has to go back.
    app.state.exported = before.exported;
  }
  return rc;
}

JXResultCode ConfirmUndoExportIncomplete(JXCadenzoApp& app, const JXSaveAsTarget*, const JXState&) {
  if (!AskYesNo(IDS_JX_MAKING_INCOMPLETE))
    return JX_RC_USER_DECLINED;
  JXResultCode rc = RealFileSaveIncomplete(app, true);
  if (rc == JX_RC_OK) {
    app.state.exported = 0;
    app.state.complete = 0;
  }
  return rc;
}

JXResultCode UndoExportComplete(JXCadenzoApp& app, const JXSaveAsTarget*, const JXState&) {
  // The state picks the mode: with complete = 1 the engine clears the profile's export flag.
  JXResultCode rc = RealFileSaveComplete(app, app.state.complete ? JX_SAVE_UNDO_EXPORT : JX_SAVE_MAKE_COMPLETE);
  if (rc == JX_RC_OK) {
    app.state.complete = 1;
    app.state.exported = 0;
  }
  return rc;
}

// ---- the table ----

constexpr int32_t Me = JXState::LockedByMe, Other = JXState::LockedByOther, None = JXState::LockedByNone;

// The export flag is left out of the key on purpose of the lookup: FindState compares just these
// three values.
JXState Key(int32_t complete, int32_t owner, int32_t usage) {
  JXState key;
  key.complete = complete;
  key.lockOwner = owner;
  key.usage = usage;
  return key;
}

// Rows of applications locked by nobody or by another user refuse every save
// of their own; they differ only as targets of a save as.
#define JX_NOT_MINE(slot3, slot4)                                                                                      \
  {                                                                                                                    \
    Refuse<JX_RC_REFUSED_SAVE_INCOMPLETE>, Refuse<JX_RC_REFUSED_SAVE_COMPLETE>, slot3, slot4,                          \
        Refuse<JX_RC_REFUSED_EXPORT>, Refuse<JX_RC_REFUSED_UNDO_EXPORT_INCOMPLETE>, Refuse<JX_RC_REFUSED_UNDO_EXPORT>  \
  }
// The handlers stand in slot order, since Dispatch uses the slot as an index. An application
// locked by this user can always be saved complete here and is refused as the target of a save as.
#define JX_MINE(slot1, slot5, slot6, slot7)                                                                            \
  {                                                                                                                    \
    slot1, SaveComplete, Refuse<JX_RC_REFUSED_SAVE_AS_INCOMPLETE>, Refuse<JX_RC_REFUSED_SAVE_AS_COMPLETE>, slot5,      \
        slot6, slot7                                                                                                   \
  }

// The usage is 0 for not in use, 1 for assigned, 2 for imported and 3 for both. An incomplete save
// as over an unlocked, complete, unused target has the key (1, None, 0) and gets
// ConfirmCopyIncomplete. A combination without a row, such as (0, None, 2), is not found and ends
// in JX_RC_BAD_OPERATION. The last row is written out because its second slot is MakeComplete.
const JXStateEntry g_table[] = {
    {Key(1, None, 3), "LockedByNone+Imported+Assigned", JX_NOT_MINE(RefuseInUse, CopyComplete)},
    {Key(1, None, 1), "LockedByNone+Assigned", JX_NOT_MINE(RefuseInUse, CopyComplete)},
    {Key(1, None, 2), "LockedByNone+Imported", JX_NOT_MINE(RefuseInUse, CopyComplete)},
    {Key(1, None, 0), "LockedByNone+Complete+NotInUse", JX_NOT_MINE(ConfirmCopyIncomplete, CopyComplete)},
    {Key(0, None, 0), "LockedByNone+Incomplete", JX_NOT_MINE(CopyIncomplete, CopyComplete)},
    {Key(1, Other, 3), "LockedByOther+Imported+Assigned", JX_NOT_MINE(Refuse<JX_RC_TARGET_LOCKED>, LockedTarget)},
    {Key(1, Other, 1), "LockedByOther+Assigned", JX_NOT_MINE(Refuse<JX_RC_TARGET_LOCKED>, LockedTarget)},
    {Key(1, Other, 2), "LockedByOther+Imported", JX_NOT_MINE(Refuse<JX_RC_TARGET_LOCKED>, LockedTarget)},
    {Key(1, Other, 0), "LockedByOther+Complete+NotInUse", JX_NOT_MINE(Refuse<JX_RC_TARGET_LOCKED>, LockedTarget)},
    {Key(0, Other, 0), "LockedByOther+Incomplete", JX_NOT_MINE(Refuse<JX_RC_TARGET_LOCKED>, LockedTarget)},
    {Key(1, Me, 3), "LockedByMe+Imported+Assigned",
     JX_MINE(Refuse<JX_RC_ASSIGNED_INCOMPLETE>, Export, Refuse<JX_RC_UNDO_EXPORT_ASSIGNED>,
             Refuse<JX_RC_UNDO_EXPORT_IMPORTED>)},
    {Key(1, Me, 1), "LockedByMe+Assigned",
     JX_MINE(Refuse<JX_RC_ASSIGNED_INCOMPLETE>, Export, Refuse<JX_RC_UNDO_EXPORT_ASSIGNED>, UndoExportComplete)},
    {Key(1, Me, 1), "LockedByMe+Assigned",
     JX_MINE(Refuse<JX_RC_ASSIGNED_INCOMPLETE>, Export, Refuse<JX_RC_UNDO_EXPORT_ASSIGNED>, UndoExportComplete)},
    {Key(0, Me, 1), "LockedByMe+Assigned",
     JX_MINE(Refuse<JX_RC_ASSIGNED_INCOMPLETE>, Export, Refuse<JX_RC_UNDO_EXPORT_ASSIGNED>,
             Refuse<JX_RC_UNDO_EXPORT_IMPORTED>)},
    {Key(1, Me, 2), "LockedByMe+Imported",
     JX_MINE(Refuse<JX_RC_ASSIGNED_INCOMPLETE>, ConfirmExportImported, Refuse<JX_RC_UNDO_EXPORT_ASSIGNED>,
             Refuse<JX_RC_UNDO_EXPORT_IMPORTED>)},
    {Key(1, Me, 0), "LockedByMe+Complete+NotInUse",
     JX_MINE(ConfirmMakeIncomplete, Export, ConfirmUndoExportIncomplete, UndoExportComplete)},
    {Key(0, Me, 0),
     "LockedByMe+Incomplete",
     {SaveIncomplete, MakeComplete, Refuse<JX_RC_REFUSED_SAVE_AS_INCOMPLETE>, Refuse<JX_RC_REFUSED_SAVE_AS_COMPLETE>,
      ExportMakingComplete, SaveIncomplete, UndoExportComplete}},
};

#undef JX_NOT_MINE
#undef JX_MINE

// Returns the pointer by reference so that Instance can set it and DeleteInstance can clear it.
JXStateBehaviour*& TheInstance() {
  static JXStateBehaviour* instance = nullptr;
  return instance;
}

} // namespace

// Adding or removing a row means changing this number too.
static_assert(sizeof g_table / sizeof g_table[0] == 17, "the state table has 17 rows");

JXStateBehaviour& JXStateBehaviour::Instance() {
  if (!TheInstance())
    TheInstance() = new JXStateBehaviour();
  return *TheInstance();
}

void JXStateBehaviour::DeleteInstance() {
  delete TheInstance();
  // Without this the next call of Instance would return the deleted object; now it creates a new
  // one with no row carried over.
  TheInstance() = nullptr;
}

const JXStateEntry* JXStateBehaviour::Table(int* count) {
  if (count)
    *count = static_cast<int>(sizeof g_table / sizeof g_table[0]);
  return g_table;
}

const JXStateEntry* JXStateBehaviour::FindState(const JXState& state) {
  // Cleared first, so a failed search cannot leave the row of an earlier application behind for
  // Dispatch.
  m_current = nullptr;
  for (const JXStateEntry& entry : g_table)
    if (entry.key.complete == state.complete && entry.key.lockOwner == state.lockOwner &&
        entry.key.usage == state.usage) {
      m_current = &entry;
      break;
    }
  if (m_current)
    LogMessage(JX_LOG_DETAILS, "JXStateBehaviour::FindState, state=%s\n", m_current->name);
  return m_current;
}

JXResultCode JXStateBehaviour::Dispatch(JXStateSlot slot, JXCadenzoApp& app, const JXSaveAsTarget* target) {
  // The slot is an array index and the row may be missing, so both are checked before the handler
  // is called.
  if (!m_current || slot < 0 || slot >= JX_SLOT_COUNT)
    return JX_RC_BAD_OPERATION;
  // The handler receives the row's key, which in a save as describes the target, while the
  // application passed is the source.
  return m_current->handlers[slot](app, target, m_current->key);
}

void EndStateTable() { JXStateBehaviour::DeleteInstance(); }

// Only the usage is fetched, since others can change it while the application is open;
// completeness and lock owner come from the session's own state.
JXResultCode getOwnState(JXCadenzoApp& app) {
  int32_t usage = 0;
  JXResultCode rc = CLDAP::Instance().RetrieveInUseState(app.customerNumber, app.appID, 0, &usage);
  if (rc != JX_RC_OK)
    return rc;
  app.state.usage = usage;
  return JXStateBehaviour::Instance().FindState(app.state) ? JX_RC_OK : JX_RC_BAD_OPERATION;
}

// Builds the state of an application from the server alone: the profile gives the base, the
// directory the usage. It also replaces the selected row, so a row found earlier for another
// application is gone afterwards.
JXResultCode getState(int32_t customerNumber, int32_t appID, int32_t version, JXState& state) {
  state = JXState();
  JXResultCode rc =
      JXAppProfileInterface::SearchAppProfileState(customerNumber, appID, version, state, Session().userID);
  if (rc != JX_RC_OK)
    return rc;
  int32_t usage = 0;
  rc = CLDAP::Instance().RetrieveInUseState(customerNumber, appID, 0, &usage);
  if (rc != JX_RC_OK)
    return rc;
  state.usage = usage;
  return JXStateBehaviour::Instance().FindState(state) ? JX_RC_OK : JX_RC_BAD_OPERATION;
}
