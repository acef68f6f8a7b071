/*
 * Keeps the one registered drag canvas, with a default object standing in while none is set, and
 * sends the default snap message.
 */
#include "JXDragCanvas.h"

#include "PaletteMessages.h"

namespace {

JXDragCanvas g_default;
JXDragCanvas* g_registered = nullptr;

} // namespace

void JXDragCanvas::SnapPoint(HWND canvasWindow, POINT* clientPoint) {
  DWORD process = 0;
  // The message carries a bare pointer, so it goes only to a window of this process and thread;
  // otherwise the point stays unchanged.
  if (GetWindowThreadProcessId(canvasWindow, &process) != GetCurrentThreadId() || process != GetCurrentProcessId())
    return;
  SendMessageA(canvasWindow, WM_UI_SNAPPOINT, 0, reinterpret_cast<LPARAM>(clientPoint));
}

JXDragCanvas* JXSetDragCanvas(JXDragCanvas* canvas) {
  JXDragCanvas* previous = g_registered;
  g_registered = canvas;
  return previous;
}

JXDragCanvas& JXGetDragCanvas() { return g_registered ? *g_registered : g_default; }
