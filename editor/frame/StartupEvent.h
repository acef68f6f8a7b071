#pragma once

#include <windows.h>

// The named event that keeps the editor to one running instance.
constexpr const char* kStartupEventName = "CadenzoStartupEvent";

// Creates the event and keeps it in *event. When another instance made it
// already, shows "Cannot run more than one instance of Cadenzo." and answers
// false. When it cannot be made at all, the start goes on. Tests name an
// event of their own.
bool AcquireStartupEvent(HANDLE* event, const char* name = kStartupEventName);

// The application object closes it at the end of the run.
void ReleaseStartupEvent();
