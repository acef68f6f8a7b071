/*
 * Holds a named Win32 event for the length of the run, so a second process asking for the same
 * name finds it and declines to start.
 */
#include "StartupEvent.h"

#include "FrameStrings.h"

#include <MessageBoxSeam.h>
#include <foundation_ids.h>
#include <frame_ids.h>

namespace {
HANDLE g_startupEvent = nullptr;
} // namespace

void ReleaseStartupEvent() {
  if (g_startupEvent)
    CloseHandle(g_startupEvent);
  g_startupEvent = nullptr;
}

bool AcquireStartupEvent(HANDLE* event, const char* name) {
  *event = CreateEventA(nullptr, FALSE, TRUE, name);
  // GetLastError has to be read straight after CreateEventA, which returns a valid handle even for
  // an existing event.
  if (*event == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) {
    g_startupEvent = *event;
    return true;
  }
  JXShowMessageBox(nullptr, FrameString(IDS_ONE_INSTANCE_ONLY).c_str(), FrameString(IDS_CAPTION_PRODUCT).c_str(),
                   MB_OK | MB_ICONERROR);
  CloseHandle(*event);
  *event = nullptr;
  return false;
}
