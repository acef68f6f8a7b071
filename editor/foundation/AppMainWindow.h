#pragma once

#include <windows.h>

// The application object's main window (the MDI frame), as the base library
// sees it: the application registers where it comes from; none until then.
using JXMainWindowSource = HWND (*)();

// Answers the source it replaces.
JXMainWindowSource JXSetMainWindowSource(JXMainWindowSource source);
HWND JXGetMainWindow();
