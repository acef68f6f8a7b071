#pragma once

#include <windows.h>

class ObjectChild;

// What the icon drag of JXMainFrame asks of the canvases (ObjectChild), which
// belong to the program diagram. The diagram registers one implementation;
// until then a canvas window is asked to snap with a plain WM_UI_SNAPPOINT and
// nothing auto-scrolls.
class JXDragCanvas {
public:
  virtual ~JXDragCanvas() = default;
  // Sends WM_UI_SNAPPOINT with the point, in the canvas window's client
  // coordinates, which the canvas may move to its grid.
  virtual void SnapPoint(HWND canvasWindow, POINT* clientPoint);
  // ObjectChild::DragAutoScroll: the canvas scrolls when the point lies
  // outside it. The point comes in screen coordinates; the canvas takes it in
  // its own client coordinates.
  virtual void DragAutoScroll(ObjectChild* canvas, const POINT& screenPoint) {}
};

// Registers the implementation and answers the one it replaces; null brings
// back the default.
JXDragCanvas* JXSetDragCanvas(JXDragCanvas* canvas);
JXDragCanvas& JXGetDragCanvas();
