// The exports of open applications, items and passwords. Their server work
// comes with the session's documents; until then they answer a failure on a
// server and do nothing in local mode.

#include "ExportGuard.h"
#include "LocalApplications.h"
#include "SessionContext.h"

#include <jx/JXClientApi.h>

#include <cstring>

namespace {
JXResultCode NotYetOnServer() { return IsLocalMode() ? JX_RC_OK : JX_RC_FAILURE; }
} // namespace

JXResultCode __cdecl JXFileNew(const JXAppListEntry* request, JXAppProperties* properties) {
  return RunExport(__LINE__,
                   [&]() -> JXResultCode { return IsLocalMode() ? LocalFileNew(request, properties) : JX_RC_FAILURE; });
}

JXResultCode __cdecl JXFileOpen(const JXAppListEntry* request, JXAppProperties* properties) {
  return RunExport(
      __LINE__, [&]() -> JXResultCode { return IsLocalMode() ? LocalFileOpen(request, properties) : JX_RC_FAILURE; });
}

JXResultCode __cdecl JXFileOpenOnRecovery(const JXRecoveryRecord*) { return RunExport(__LINE__, NotYetOnServer); }

JXResultCode __cdecl JXFileClose(int32_t, int32_t) { return RunExport(__LINE__, NotYetOnServer); }

JXResultCode __cdecl JXFileSave(int32_t, int32_t, int32_t, int32_t, JXAppProperties*) {
  return RunExport(__LINE__, NotYetOnServer);
}

JXResultCode __cdecl JXFileSaveAs(int32_t, int32_t, int32_t, int32_t, int32_t, const char*, int32_t, int32_t,
                                  JXAppProperties*) {
  return RunExport(__LINE__, NotYetOnServer);
}

JXResultCode __cdecl JXFileDelete(int32_t, int32_t, const char*, int32_t) {
  return RunExport(__LINE__, NotYetOnServer);
}

JXResultCode __cdecl JXFileProperties(JXAppProperties*) { return RunExport(__LINE__, NotYetOnServer); }

JXResultCode __cdecl JXGetDataFromCZ(const JXAppListsRecord*) { return RunExport(__LINE__, NotYetOnServer); }

JXResultCode __cdecl JXFileImport(const JXAppListsRecord*) { return RunExport(__LINE__, NotYetOnServer); }

JXResultCode __cdecl JXGetResPermDataFromCZ(int32_t, int32_t, const JXResPermUseEntry*) {
  return RunExport(__LINE__, NotYetOnServer);
}

JXResultCode __cdecl JXResPermUsed(int32_t, int32_t, const JXAppListsRecord*) {
  return RunExport(__LINE__, NotYetOnServer);
}

JXResultCode __cdecl JXIsImported(int32_t, int32_t, int32_t*) {
  return RunGuarded(__LINE__, []() -> JXResultCode { return IsLocalMode() ? JX_RC_APP_NOT_OPEN : JX_RC_FAILURE; });
}

JXResultCode __cdecl JXManipulateItem(int32_t, int32_t, int32_t, const JXItemRecord*) {
  return RunExport(__LINE__, NotYetOnServer);
}

JXResultCode __cdecl JXRecordVoiceItem(int32_t, int32_t, const JXItemRecord*) {
  return RunExport(__LINE__, NotYetOnServer);
}

JXResultCode __cdecl JXImportVoiceItem(int32_t, int32_t, const JXItemRecord*, const char*) {
  return RunExport(__LINE__, NotYetOnServer);
}

JXResultCode __cdecl JXImportFaxItem(int32_t, int32_t, const JXItemRecord*, const char*) {
  return RunExport(__LINE__, NotYetOnServer);
}

JXResultCode __cdecl JXCutCopyPasteItem(int32_t, int32_t, int32_t, const JXItemRecord*, int32_t, int32_t,
                                        const JXItemRecord*) {
  return RunExport(__LINE__, NotYetOnServer);
}

JXResultCode __cdecl JXEncryptString(const char*, char*, int32_t) { return RunExport(__LINE__, NotYetOnServer); }
