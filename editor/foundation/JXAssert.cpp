/*
 * Sends failed assertions to a replaceable handler. The default one formats a message, offers a
 * save through JXOfferSaveBeforeEnding, shows a message box if no offer was made, and ends the
 * process with code 3.
 */
#include "JXAssert.h"

#include "MessageBoxSeam.h"

#include <windows.h>

#include <cstdio>

namespace {

JXEndingHandler g_endingHandler = nullptr;
bool g_ending = false;

void EndProgramOnAssertion(const char* expression, const char* file, int line) {
  char text[1024];
  std::snprintf(text, sizeof text, "Assertion failed: %s\nFile: %s\nLine: %d", expression, file, line);
  if (!JXOfferSaveBeforeEnding(text))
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

JXEndingHandler JXSetEndingHandler(JXEndingHandler handler) {
  JXEndingHandler previous = g_endingHandler;
  g_endingHandler = handler;
  return previous;
}

bool JXOfferSaveBeforeEnding(const char* reason) {
  if (g_endingHandler == nullptr || g_ending)
    return false;
  // An assertion that fails inside the ending handler gets false here, so the default handler
  // shows its box and exits instead of recursing.
  g_ending = true;
  g_endingHandler(reason != nullptr ? reason : "");
  g_ending = false;
  return true;
}
