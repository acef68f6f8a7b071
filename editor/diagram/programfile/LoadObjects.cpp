/*
 * Keeps the one class id that MakeLoadObject refuses, process-wide and zero for none.
 */
#include "LoadObjects.h"

namespace {
classType g_failing = 0;
}

classType SetLoadObjectFailure(classType classId) {
  const classType previous = g_failing;
  g_failing = classId;
  return previous;
}

bool LoadObjectFails(classType classId) { return g_failing != 0 && classId == g_failing; }
