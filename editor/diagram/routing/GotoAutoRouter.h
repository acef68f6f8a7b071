#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class Goto;
class GotoRouteCanvas;

// One point of a routed path: where a step ended and the step's direction
// (Segment::kRight, kDown, kLeft or kUp).
struct RoutePoint {
  int32_t x;
  int32_t y;
  int direction;
};

// The best-first router that finds the middle part of a goto line while
// smart routing is on. Without one registered, goto lines take the simple
// three-segment route.
class GotoAutoRouter {
public:
  virtual ~GotoAutoRouter() = default;
  // RouteGoto: true with the winning path's points in path, from its newest
  // point (the end point) back to its first step; false when no path was
  // found. targetRect is the target block's rectangle; the router may change it.
  virtual bool RouteGoto(Goto& gotoLine, GotoRouteCanvas& canvas, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                         RECT& targetRect, std::vector<RoutePoint>& path) = 0;
  // ReleaseRouterPool: frees what the last search used.
  virtual void ReleaseRouterPool() = 0;
};

// Registers the router and answers the one it replaces; null removes it.
GotoAutoRouter* SetGotoAutoRouter(GotoAutoRouter* router);
GotoAutoRouter* GetGotoAutoRouter();

// While one lives, the goto lines routed one after another (a page built
// anew) share one progress text: the status line shows it from the first
// line and is cleared when the last one is done, instead of being painted
// three times for every line.
class GotoRouteBatch {
public:
  GotoRouteBatch();
  ~GotoRouteBatch();
  GotoRouteBatch(const GotoRouteBatch&) = delete;
  GotoRouteBatch& operator=(const GotoRouteBatch&) = delete;
};
