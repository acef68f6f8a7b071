#include "JXAssert.h"

#include "MessageBoxSeam.h"

#include <windows.h>

#include <cstdio>

namespace {

void EndProgramOnAssertion(const char* expression, const char* file, int line) {
  char text[1024];
  std::snprintf(text, sizeof text, "Assertion failed: %s\nFile: %s\nLine: %d", expression, file, line);
  JXShowMessageBox(nullptr, text, "Assertion failed", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  ExitProcess(3);
}

JXAssertHandler g_handler = EndProgramOnAssertion;

} // namespace

JXAssertHandler JXSetAssertHandler(JXAssertHandler handler) {
  JXAssertHandler previous = g_handler;
  g_handler = handler ? handler : EndProgramOnAssertion;
  return previous;
}

void JXAssertFailed(const char* expression, const char* file, int line) { g_handler(expression, file, line); }
