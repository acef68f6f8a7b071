// The list exports: the server's lists, or the built-in ones in local mode.

#include "CLDAP.h"
#include "ExportGuard.h"
#include "SessionContext.h"

#include <jx/JXClientApi.h>

#include <cstdlib>

JXResultCode __cdecl JXFilesToDisplay(JXAppListEntry** entries, int32_t mode, int32_t customerNumber, int32_t appID) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (!entries)
      return JX_RC_FAILURE;
    // A failed retrieval may come back as a disk, database or MISA "full" code; the application
    // limit is not tested, as the second argument is left out.
    return MapServerFull(CLDAP::Instance().RetrieveApplicationList(entries, mode, customerNumber, appID));
  });
}

JXResultCode __cdecl JXFilesToPump(JXAppListEntry** entries, int32_t) {
  // Runs without the module-state switch, as the editor calls it while pumping.
  return RunGuarded(__LINE__, [&]() -> JXResultCode {
    // RunGuarded does not clear the table as RunExport does. Without this line an error left by an
    // earlier call could turn this call's failure into a "full" code.
    ClearErrorTable();
    if (!entries)
      return JX_RC_FAILURE;
    // The mode, customer and application are fixed here; the caller's second argument has no name
    // and no effect.
    return MapServerFull(CLDAP::Instance().RetrieveApplicationList(entries, 0, 1, 0));
  });
}

JXResultCode __cdecl JXLanguagesToDisplay(JXLanguageEntry** entries) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (!entries)
      return JX_RC_FAILURE;
    return MapServerFull(CLDAP::Instance().RetrieveLanguageList(entries));
  });
}

JXResultCode __cdecl JXResPermToDisplay(JXResPermEntry** entries) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (!entries)
      return JX_RC_FAILURE;
    return MapServerFull(CLDAP::Instance().RetrieveResPermList(entries));
  });
}

JXResultCode __cdecl JXVolumeToDisplay(JXVolumeEntry** entries) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (!entries)
      return JX_RC_FAILURE;
    return MapServerFull(CLDAP::Instance().RetrieveVolumeList(entries));
  });
}

// Uses RunGuarded alone, so the errors recorded by the preceding call stay in the table.
JXResultCode __cdecl JXFreeAllocatedMemory(void* entries) {
  return RunGuarded(__LINE__, [&]() -> JXResultCode { return CLDAP::FreeList(entries); });
}
