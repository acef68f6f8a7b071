/*
 * Cuts both coordinates by integer division: with a step of 10, x 27 becomes 20 and y 27 becomes
 * 25.
 */
#include "GridSnap.h"

#include "DiagramServices.h"

void SnapToGrid(int32_t& x, int32_t& y) {
  const int32_t step = GetDiagramServices().GetGridStep();
  const int32_t halfStep = step / 2;
  if (step > 0)
    x = step * (x / step);
  // A step of 1 halves to 0, and y then stays as it is.
  if (halfStep > 0)
    y = halfStep * (y / halfStep);
}
