#pragma once

// The engines that write an open application to the server, shared by the
// state table's handlers and the exports.

#include "StateTable.h"

// Modes of a complete save: what the working profile's export flag becomes.
enum JXCompleteSaveMode : int {
  JX_SAVE_COMPLETE = 0,
  JX_SAVE_MAKE_COMPLETE = 1,
  JX_SAVE_EXPORT = 2,
  JX_SAVE_EXPORT_MAKE_COMPLETE = 3,
  JX_SAVE_UNDO_EXPORT = 4
};

JXResultCode RealFileSaveIncomplete(JXCadenzoApp& app, bool makeIncomplete);
JXResultCode RealFileSaveComplete(JXCadenzoApp& app, JXCompleteSaveMode mode);
// After a failed save: unsaved list changes are taken back; the failure, or
// the list write's own.
JXResultCode FailureTail(JXCadenzoApp& app, JXResultCode failure);
JXResultCode Commit(JXCadenzoApp& app, JXAppProfile& working, int32_t customerNumber, int32_t appID);
// The save-as engine: creates or locks the target, sends the files, carries
// the lists, service entry and items over and moves the session to it.
JXResultCode CopyApplication(JXCadenzoApp& app, bool create, const JXSaveAsTarget& target, int32_t version,
                             bool complete, bool newTarget);

// Dispatchers of an open session through its state.
JXResultCode fileSaveIncomplete(JXCadenzoApp& app);
JXResultCode fileSaveComplete(JXCadenzoApp& app);
JXResultCode fileExport(JXCadenzoApp& app);
JXResultCode fileUndoExport(JXCadenzoApp& app);
JXResultCode fileUndoExportIncomplete(JXCadenzoApp& app);
