#pragma once

// The framework's message boxes. They pass through a replaceable hook, so that
// a program can route them through its own seam and a test can answer them;
// the hook defaults to the real box. While the application has BWCC enabled
// they are BWCC message boxes (BWCCMessageBox and its own hook).

#include <windows.h>

namespace owl {

using TMessageBoxHook = int (*)(HWND owner, const char* text, const char* caption, UINT type);

// Installs a hook and answers the previous one; null restores the real box.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

} // namespace owl
