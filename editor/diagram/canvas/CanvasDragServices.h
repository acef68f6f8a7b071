#pragma once

#include <JXDragCanvas.h>

// What the palette's icon drag asks of the canvases, answered by them: a
// snap request goes through the canvas's own request, so that the canvas
// accepts the point's address. The application registers it at start
// (JXSetDragCanvas).
class CanvasDragServices : public JXDragCanvas {
public:
  void SnapPoint(HWND canvasWindow, POINT* clientPoint) override;
  void DragAutoScroll(ObjectChild* canvas, const POINT& screenPoint) override;
};
