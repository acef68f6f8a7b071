#pragma once

// The frame of every export: the library's module state for the call, and
// nothing thrown across the boundary.

#include "Log.h"

#include <MfcApp.h>
#include <jx/JXResultCodes.h>

template <class Body> JXResultCode RunGuarded(int line, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    try {
      LogMessage(JX_LOG_ERRORS, "Exception occurred @ File: %s, line %d\n", ".\\src\\jxczdcls", line);
    } catch (...) {
    }
    return JX_RC_FAILURE;
  }
}

// The error table describes the failures of this call only.
void ClearErrorTable();

template <class Body> JXResultCode RunExport(int line, Body&& body) noexcept {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return RunGuarded(line, [&] {
    ClearErrorTable();
    return body();
  });
}

// A failed server operation answers the server's "full" conditions when the
// directory's error table holds one; the application limit only where asked.
JXResultCode MapServerFull(JXResultCode result, bool testAppLimit = false);
