// The session's exports: start and end, and the start-up queries.

#include "CLDAP.h"
#include "ExportGuard.h"
#include "ServerSession.h"
#include "SessionContext.h"

#include <jx/JXClientApi.h>

JXResultCode __cdecl JXInitCadenzo(int32_t, int32_t customerNumber, int32_t stopAfterInit, const char* encodedPassword,
                                   const char* systemName, const char* serverAddress, int32_t, const char* userID,
                                   int32_t logLevel, int32_t logInterval, const char* contextID, const char* locationID,
                                   int32_t sslPort, int32_t sslLevel) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    // A null address switches the process to local mode, and a later start with an address does
    // not switch it back: it still returns at the local-mode test below.
    if (!serverAddress)
      SetLocalMode();
    // The log is opened before the mode test so that local mode can log too. A level of 0 or less
    // leaves a log that is already open as it is.
    if (logLevel > 0)
      OpenLog(logLevel, logInterval);
    if (IsLocalMode())
      return JX_RC_OK;
    JXStartArguments args = {customerNumber, stopAfterInit, encodedPassword, systemName, serverAddress,
                             userID,         contextID,     locationID,      sslPort,    sslLevel};
    return StartServerSession(args);
  });
}

JXResultCode __cdecl JXTermCadenzo() {
  return RunExport(__LINE__, []() -> JXResultCode { return IsLocalMode() ? JX_RC_OK : EndServerSession(); });
}

JXResultCode __cdecl JXGetServerVersion(int32_t, int32_t, char* version, int32_t versionSize) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    // Local mode reports success without writing to version, so the caller's buffer keeps what it
    // held.
    if (IsLocalMode())
      return JX_RC_OK;
    return GetServerVersion(version, versionSize);
  });
}

JXResultCode __cdecl JXGetCustProf(int32_t, int16_t* minPasswordLength) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    // As with the version, the caller's value stays unchanged in local mode.
    if (IsLocalMode())
      return JX_RC_OK;
    return GetCustProf(minPasswordLength);
  });
}

JXResultCode __cdecl JXGetUnusedID(int32_t* appID) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    if (IsLocalMode()) {
      // Each local call answers the same 1000; no ID is reserved or counted up. A null pointer is
      // accepted here and still gives success.
      if (appID)
        *appID = 1000;
      return JX_RC_OK;
    }
    return GetUnusedID(appID);
  });
}

JXResultCode __cdecl JXAdvancedAppEnabled(int32_t* advanced, int32_t* faxMessaging, int32_t* speechRecognition) {
  return RunExport(__LINE__, [&]() -> JXResultCode {
    // Tested before the mode, so a null pointer fails in local mode as well, unlike in
    // JXGetUnusedID.
    if (!advanced || !faxMessaging || !speechRecognition)
      return JX_RC_FAILURE;
    if (IsLocalMode()) {
      *advanced = *faxMessaging = *speechRecognition = 1;
      return JX_RC_OK;
    }
    return AdvancedAppEnabled(advanced, faxMessaging, speechRecognition);
  });
}

JXResultCode __cdecl JXAttachView(void*) { return JX_RC_OK; }

JXResultCode __cdecl JXDetachView(void*) { return JX_RC_OK; }

JXResultCode __cdecl JXAboutDlg() {
  // The body is empty, but RunExport still clears the error table.
  return RunExport(__LINE__, []() -> JXResultCode { return JX_RC_OK; });
}
