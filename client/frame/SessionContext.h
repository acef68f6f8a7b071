#pragma once

// The one server session of the process, and the local-mode switch.

#include <CString.h>

#include <cstdint>

struct JXSessionContext {
  int32_t customerNumber = 1;
  CString userID;
  CString lockingPC;
  CString encodedPassword;
  CString systemName;
  CString serverAddress;
  CString locationID;
  CString vpimAddress;
  int16_t switchType = 0;
  int32_t sslPort = 636;
  int32_t sslLevel = 0;
  bool started = false;
};

JXSessionContext& Session();

// Set by a start without server address; holds for the life of the process.
bool IsLocalMode();
void SetLocalMode();
