/*
 * Keeps the one registered goto router; the getter answers null while none is set.
 */
#include "GotoAutoRouter.h"

namespace {
GotoAutoRouter* g_router = nullptr;
}

GotoAutoRouter* SetGotoAutoRouter(GotoAutoRouter* router) {
  GotoAutoRouter* previous = g_router;
  g_router = router;
  return previous;
}

GotoAutoRouter* GetGotoAutoRouter() { return g_router; }
