#pragma once

#include <windows.h>

// The editor's start: one instance, the splash window, the product name and
// the application object's run. Answers the process's exit code.
int RunEditor(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine);

// Switches for test and measurement runs, read from the environment: every
// message box is written to the file JX_MESSAGE_BOX_LOG names and answered
// at once; with JX_STARTUP_PROBE the editor writes the milliseconds from its
// process's creation to its first painted frame into that file and closes.
constexpr const char* kMessageBoxLogVariable = "JX_MESSAGE_BOX_LOG";
constexpr const char* kStartupProbeVariable = "JX_STARTUP_PROBE";
