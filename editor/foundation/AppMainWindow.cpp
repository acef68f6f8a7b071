/*
 * Reaches the main window through a registered callback, and answers null while none is set.
 */
#include "AppMainWindow.h"

namespace {
JXMainWindowSource g_source = nullptr;
}

JXMainWindowSource JXSetMainWindowSource(JXMainWindowSource source) {
  JXMainWindowSource previous = g_source;
  g_source = source;
  return previous;
}

HWND JXGetMainWindow() { return g_source ? g_source() : nullptr; }
