#pragma once

// A DLL imported on first call that cannot be loaded, or lacks the function
// called, ends the program with a message naming it: the call cannot go on,
// and returning to it would crash.

#include <windows.h>

#include <delayimp.h>

#include <string>

// The text shown for a failed delay-load notification.
std::string DelayLoadFailureText(unsigned notification, const DelayLoadInfo& info);
