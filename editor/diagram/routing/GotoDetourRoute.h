#pragma once

#include "DetourQueue.h"
#include "GotoAutoRouter.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// The memory of the detour searches, kept from one to the next: a fresh
// piece of memory is slow to touch first, and a search over a whole page
// needs megabytes.
class GotoDetourWorkspace {
public:
  // A state's mark: the search that last reached it (the low bits; any other
  // reads as unknown), whether it has a predecessor and, in the top two bits,
  // the direction of the predecessor's own step. With the cost kept apart a
  // state takes five bytes, and a page of many blocks holds many states.
  static constexpr uint8_t kSearchBits = 0x1f;
  static constexpr uint8_t kHasFrom = 0x20;
  static constexpr int kFromShift = 6;

  // Closed steps between neighbouring tracks: to the next column, to the next row.
  static constexpr uint8_t kAcrossClosed = 1;
  static constexpr uint8_t kDownClosed = 2;

  std::vector<int32_t> xs, ys;
  std::vector<uint8_t> closed;
  std::vector<int32_t> costs;
  std::vector<uint8_t> marks;
  DetourQueue frontier; // by the estimate of the whole line
  uint8_t search = 0;

  // The bytes held now.
  std::size_t Bytes() const;
  // Gives everything back when more than the bytes are held: a search over
  // a whole page of many blocks is rare and needs megabytes, which the
  // routing of the page's other lines would otherwise keep.
  void Trim(std::size_t keptBytes);
};

// A way around blocks for a goto line whose best-first search gave up: the
// shortest line over the tracks that run past every box at a clearance (and
// through the start and end points), and of those the one with the fewest
// turns. A start or end point that lies in a box leaves it (or enters it)
// horizontally, as the exit and entry pieces of the line do.
class GotoDetourRoute {
public:
  static constexpr int32_t kClearance = 6;

  // The boxes to keep off, in layout units.
  explicit GotoDetourRoute(const std::vector<RECT>& boxes);

  // True with the points from the end point back to the first step, as the
  // router answers them; false when the boxes leave no way within the area
  // (the boxes and the two points are always inside).
  bool Find(int32_t sx, int32_t sy, int32_t ex, int32_t ey, const RECT& area, std::vector<RoutePoint>& path) const;
  bool Find(int32_t sx, int32_t sy, int32_t ex, int32_t ey, const RECT& area, std::vector<RoutePoint>& path,
            GotoDetourWorkspace& space) const;

private:
  bool InBox(int32_t x, int32_t y) const;
  // How far a horizontal run from (x, y) must go to leave the boxes it
  // starts in: right (step 1) or left (step -1).
  int32_t LeaveBoxes(int32_t x, int32_t y, int step) const;

  std::vector<RECT> m_boxes; // grown by the clearance less one
};
