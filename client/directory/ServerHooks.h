#pragma once

// What the directory client needs of the rest of the session: its settings,
// the directory suffix from the administration service, the ping and the
// re-login of its retry.

#include <CString.h>
#include <jx/JXResultCodes.h>

#include <cstdint>

struct JXSessionSettings {
  int32_t sslPort;
  int32_t sslLevel;
};

JXSessionSettings CurrentSessionSettings();
JXResultCode FetchDirectorySuffix(CString& suffix);
JXResultCode PingServer();
JXResultCode ReloginSession();
