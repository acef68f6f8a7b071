/*
 * Hands a palette drag's snap and scroll requests to a canvas, with the drag point turned into
 * client coordinates for scrolling.
 */
#include "CanvasDragServices.h"

#include "ObjectChild.h"

void CanvasDragServices::SnapPoint(HWND canvasWindow, POINT* clientPoint) {
  DWORD process = 0;
  // A stale window handle gives thread 0, which fails this test as well.
  if (!clientPoint || GetWindowThreadProcessId(canvasWindow, &process) != GetCurrentThreadId() ||
      process != GetCurrentProcessId())
    return;
  ObjectChild::RequestSnapPoint(canvasWindow, *clientPoint);
}

void CanvasDragServices::DragAutoScroll(ObjectChild* canvas, const POINT& screenPoint) {
  if (!canvas || !canvas->HWindow)
    return;
  POINT client = screenPoint;
  ScreenToClient(canvas->HWindow, &client);
  canvas->DragAutoScroll(TPoint(client.x, client.y));
}
