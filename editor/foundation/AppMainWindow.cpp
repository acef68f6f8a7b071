#include "AppMainWindow.h"

namespace {
JXMainWindowSource g_source = nullptr;
}

void JXSetMainWindowSource(JXMainWindowSource source) { g_source = source; }

HWND JXGetMainWindow() { return g_source ? g_source() : nullptr; }
