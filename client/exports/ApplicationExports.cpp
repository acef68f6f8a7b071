// The exports of open applications, items and passwords: on a server their
// work is done by the server operations; in local mode they do nothing.

#include "ExportGuard.h"
#include "LocalApplications.h"
#include "ServerOperations.h"
#include "SessionContext.h"

#include <jx/JXClientApi.h>

#include <cstring>

// Unlike most exports here, this one and JXFileOpen have work to do in local mode. The local
// function receives both pointers unchecked, while the server function takes references and so
// needs the null test first.
JXResultCode __cdecl JXFileNew(const JXAppListEntry* request, JXAppProperties* properties) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return LocalFileNew(request, properties);
    if (!request || !properties)
      return JX_RC_FAILURE;
    return ServerFileNew(*request, *properties);
  });
}

JXResultCode __cdecl JXFileOpen(const JXAppListEntry* request, JXAppProperties* properties) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    // The mode is decided before the pointers are tested, so null arguments reach LocalFileOpen as
    // they are.
    if (IsLocalMode())
      return LocalFileOpen(request, properties);
    if (!request || !properties)
      return JX_RC_FAILURE;
    return ServerFileOpen(*request, *properties);
  });
}

// In local mode the call succeeds without looking at record, so even a null record gives JX_RC_OK.
// On a server a null record fails before it could be dereferenced.
JXResultCode __cdecl JXFileOpenOnRecovery(const JXRecoveryRecord* record) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    return record ? ServerFileOpenOnRecovery(*record) : JX_RC_FAILURE;
  });
}

JXResultCode __cdecl JXFileClose(int32_t customerNumber, int32_t appID) {
  return RunExport(__LINE__,
                   [&]() -> JXResultCode { return IsLocalMode() ? JX_RC_OK : fileClose(customerNumber, appID); });
}

// properties is handed on as a pointer without a test here, unlike in JXFileProperties, so a null
// one reaches ServerFileSave.
JXResultCode __cdecl JXFileSave(int32_t customerNumber, int32_t appID, int32_t complete, int32_t operation,
                                JXAppProperties* properties) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    return IsLocalMode() ? JX_RC_OK : ServerFileSave(customerNumber, appID, complete, operation, properties);
  });
}

// Only the mode is decided here; newName and properties go on unchecked, and the argument order
// must match that of ServerFileSaveAs, since neighbouring int32_t values could be swapped without
// a compile error.
JXResultCode __cdecl JXFileSaveAs(int32_t customerNumber, int32_t appID, int32_t complete, int32_t newCustomerNumber,
                                  int32_t newAppID, const char* newName, int32_t newVolumeID, int32_t unused,
                                  JXAppProperties* properties) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    return ServerFileSaveAs(customerNumber, appID, complete, newCustomerNumber, newAppID, newName, newVolumeID, unused,
                            properties);
  });
}

// The last parameter is unnamed and has no effect; it remains part of the exported signature that
// callers use.
JXResultCode __cdecl JXFileDelete(int32_t customerNumber, int32_t appID, const char* name, int32_t) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    return IsLocalMode() ? JX_RC_OK : ServerFileDelete(customerNumber, appID, name);
  });
}

// Local mode reports success but leaves properties as the caller filled it.
JXResultCode __cdecl JXFileProperties(JXAppProperties* properties) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    return properties ? ServerFileProperties(*properties) : JX_RC_FAILURE;
  });
}

JXResultCode __cdecl JXGetDataFromCZ(const JXAppListsRecord* lists) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    return lists ? ServerGetDataFromCZ(*lists) : JX_RC_FAILURE;
  });
}

JXResultCode __cdecl JXFileImport(const JXAppListsRecord* lists) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    return lists ? ServerFileImport(*lists) : JX_RC_FAILURE;
  });
}

// uses is passed on as a pointer, so a null list is not refused at this level.
JXResultCode __cdecl JXGetResPermDataFromCZ(int32_t customerNumber, int32_t appID, const JXResPermUseEntry* uses) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    return IsLocalMode() ? JX_RC_OK : ServerGetResPermDataFromCZ(customerNumber, appID, uses);
  });
}

JXResultCode __cdecl JXResPermUsed(int32_t customerNumber, int32_t appID, const JXAppListsRecord* lists) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    return lists ? ServerResPermUsed(customerNumber, appID, *lists) : JX_RC_FAILURE;
  });
}

// The one export here that fails in local mode, where it leaves *imported unwritten. Callers must
// therefore check the result before they use the value.
JXResultCode __cdecl JXIsImported(int32_t customerNumber, int32_t appID, int32_t* imported) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    // Nothing is open in local mode.
    if (IsLocalMode())
      return JX_RC_APP_NOT_OPEN;
    if (!imported)
      return JX_RC_FAILURE;
    return ServerIsImported(customerNumber, appID, *imported);
  });
}

// operation is not checked here; its meaning is left to ServerManipulateItem. The item is needed
// for each operation, so a null one fails on a server whatever operation says.
JXResultCode __cdecl JXManipulateItem(int32_t customerNumber, int32_t appID, int32_t operation,
                                      const JXItemRecord* item) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    return item ? ServerManipulateItem(customerNumber, appID, operation, *item) : JX_RC_FAILURE;
  });
}

JXResultCode __cdecl JXRecordVoiceItem(int32_t customerNumber, int32_t appID, const JXItemRecord* item) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    return item ? ServerRecordVoiceItem(customerNumber, appID, *item) : JX_RC_FAILURE;
  });
}

JXResultCode __cdecl JXImportVoiceItem(int32_t customerNumber, int32_t appID, const JXItemRecord* item,
                                       const char* file) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    // The voice and fax imports share one server function, and the last argument tells them apart:
    // false for voice, true for fax. file is passed on unchecked.
    return item ? ServerImportItem(customerNumber, appID, *item, file, false) : JX_RC_FAILURE;
  });
}

JXResultCode __cdecl JXImportFaxItem(int32_t customerNumber, int32_t appID, const JXItemRecord* item,
                                     const char* file) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    // true selects the fax import; apart from this flag the call is the same as in
    // JXImportVoiceItem.
    return item ? ServerImportItem(customerNumber, appID, *item, file, true) : JX_RC_FAILURE;
  });
}

JXResultCode __cdecl JXCutCopyPasteItem(int32_t operation, int32_t sourceCustomer, int32_t sourceAppID,
                                        const JXItemRecord* source, int32_t targetCustomer, int32_t targetAppID,
                                        const JXItemRecord* target) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    // Both records are required for every operation, including one that would need only the
    // source, because both are dereferenced in the call below.
    if (!source || !target)
      return JX_RC_FAILURE;
    return cutCopyPasteItem(operation, sourceCustomer, sourceAppID, *source, targetCustomer, targetAppID, *target);
  });
}

// On a server the result is whatever EncryptPassword reports, and both pointers go to it untested.
// In local mode nothing is written to output although the call succeeds.
JXResultCode __cdecl JXEncryptString(const char* text, char* output, int32_t) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode())
      return JX_RC_OK;
    return EncryptPassword(text, output);
  });
}
