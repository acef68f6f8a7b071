#pragma once

#include <windows.h>

// The editor's start: one instance, the splash window, the product name and
// the application object's run. Answers the process's exit code.
int RunEditor(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine);

