#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class Goto;
class PowerBlock;
class Segment;

// A display object that a route step meets: a block, an output box or a
// branch; the label of a label stub; or one segment of a goto line.
struct RouteObstacle {
  enum Kind { kBlock, kLabel, kSegment };
  Kind kind;
  Goto* gotoLine;   // labels and segments
  Segment* segment; // segments
};

// What a canvas tells the routing of a goto line, in layout units. The page
// canvas (EditChild) answers from the display objects it shows.
class GotoRouteCanvas {
public:
  virtual ~GotoRouteCanvas() = default;
  // The centre of the output's box and half its width; all 0 when the canvas
  // shows no box of that output.
  virtual void OutputAnchor(PowerBlock& block, const char* outputName, int32_t& x, int32_t& y, int32_t& halfWidth) = 0;
  // The middle of the left side of the block's icon, and how far its name and
  // type captions reach out to the left of it (0 when they do not); x and y
  // are 0 and the overhangs untouched when the canvas does not show the block.
  virtual void BlockEntryAnchor(PowerBlock& block, int32_t& x, int32_t& y, int32_t& nameOverhang,
                                int32_t& typeOverhang) = 0;
  // The block's full box on the canvas.
  virtual RECT BlockRect(PowerBlock& block) = 0;
  // Every display object that meets the rectangle, once each; a canvas
  // without an index of its display objects finds nothing.
  virtual void FindObstacles(const RECT& rect, std::vector<RouteObstacle>& found) { found.clear(); }
  // The box of every block that meets the rectangle, with its output boxes
  // and branches, one rectangle a block; nothing without an index.
  virtual void FindBlockBoxes(const RECT& rect, std::vector<RECT>& boxes) { boxes.clear(); }
  // The rectangle that holds every block the canvas shows.
  virtual RECT BlocksExtent() { return RECT{}; }
};
