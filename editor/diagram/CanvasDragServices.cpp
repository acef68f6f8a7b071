/*
 * Has a canvas snap a client point, but only when the calling thread owns the canvas window.
 */
#include "CanvasDragServices.h"

#include "ObjectChild.h"

void CanvasDragServices::SnapPoint(HWND canvasWindow, POINT* clientPoint) {
  DWORD process = 0;
  if (!clientPoint || GetWindowThreadProcessId(canvasWindow, &process) != GetCurrentThreadId() ||
      process != GetCurrentProcessId())
    return;
  ObjectChild::RequestSnapPoint(canvasWindow, *clientPoint);
}
