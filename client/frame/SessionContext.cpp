/*
 * Holds the session context, built on first use, and the local-mode flag.
 */
#include "SessionContext.h"

namespace {
bool g_localMode = false;
}

JXSessionContext& Session() {
  static JXSessionContext context;
  return context;
}

bool IsLocalMode() { return g_localMode; }

void SetLocalMode() { g_localMode = true; }
