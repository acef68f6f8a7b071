#pragma once

#include "ClassIds.h"
#include "GotoAutoRouter.h"
#include "GotoRouteCanvas.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The router's memory: fixed blocks handed out front to back and emptied as
// a whole; records are never released one by one.
class RouterPool {
public:
  static constexpr std::size_t kBlockSize = 0x7FFF;
  static constexpr std::size_t kRecordHeader = 8;

  RouterPool() = default;
  ~RouterPool();
  RouterPool(const RouterPool&) = delete;
  RouterPool& operator=(const RouterPool&) = delete;

  // Null when no block can be had or the record cannot fit in one.
  void* Alloc(std::size_t size);
  void Free(void*) {}
  // Keeps the first block only, empty.
  void Reset();
  std::size_t BlockCount() const { return m_blocks.size(); }

private:
  bool AddBlock();

  std::vector<unsigned char*> m_blocks;
  std::size_t m_used = 0; // in the last block
};

// A point of a path: where a step ended and its direction. Points are
// shared by the paths that descend from one another.
struct PathSeg {
  PathSeg* next; // the point before it in travel; null for the first step
  int32_t x;
  int32_t y;
  uint8_t direction;
};

class GotoBestFirstRouter;

// One partial route of the search: its counters, its cost and its newest point.
class Path {
public:
  static constexpr classType kClassId = kClassRouterPath;

  int32_t blockCrossings = 0;
  int32_t parallels = 0;
  int32_t gotoCrossings = 0;
  int32_t turns = 0;
  int32_t distance = 0;
  int32_t estimate = 0;
  int32_t value = 0;
  int32_t id = 0;
  int32_t pointCount = 0;
  int32_t nextCandidate = 0; // 0 to 4
  PathSeg* head = nullptr;
  uint64_t serial = 0; // keeps equal paths apart in the open set
  GotoBestFirstRouter* router = nullptr;

  int32_t HeadX() const;
  int32_t HeadY() const;
  int LastDirection() const { return head ? head->direction : 0; }

  // The next candidate step; its direction, or 0 when there are no more.
  int NextStep(int32_t& nx, int32_t& ny, int last);
  // False when no point could be had.
  bool Extend(int32_t x, int32_t y, int direction);
  int32_t Estimate() const;
  void SnapOntoGoto(const Segment& segment);
  void MergeStraightRuns();
  // Lower value, then nearer the end point, then the older line of descent.
  bool Precedes(const Path& other) const;
  std::string printOn() const;
};

// Orders the open set; the serial keeps paths that tie apart.
struct PathOrder {
  bool operator()(const Path* a, const Path* b) const {
    if (a->Precedes(*b))
      return true;
    if (b->Precedes(*a))
      return false;
    return a->serial < b->serial;
  }
};
using OpenSet = std::set<Path*, PathOrder>;

// The frontier index: the paths of the open set by the point they end at.
class PathPointerList {
public:
  void Add(Path& path);
  void Remove(Path& path);
  // The paths that end at the path's head point, or null.
  std::vector<Path*>* Find(const Path& path);
  // Adds the path to the open set unless a path ending there is better.
  void ReplaceIfBetter(OpenSet& open, Path& path, uint64_t& serial);
  void Clear() { m_entries.clear(); }

private:
  // y first, then x.
  std::map<std::pair<int32_t, int32_t>, std::vector<Path*>> m_entries;
};

// The best-first router of goto lines.
class GotoBestFirstRouter : public GotoAutoRouter {
public:
  static constexpr int32_t kBlockCost = 100;
  static constexpr int32_t kParallelCost = 150;
  static constexpr int32_t kTurnCost = 50;
  static constexpr int32_t kGotoCrossingCost = 1;
  static constexpr int32_t kTargetGrowth = 4;
  static constexpr int32_t kSweepHalfWidth = 2;
  static constexpr int32_t kPollInterval = 200;

  bool RouteGoto(Goto& gotoLine, GotoRouteCanvas& canvas, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                 RECT& targetRect, std::vector<RoutePoint>& path) override;
  void ReleaseRouterPool() override;

  static int32_t IterationLimit(int32_t sx, int32_t sy, int32_t ex, int32_t ey);
  // The search state and an empty pool; false while a search runs or when
  // no pool can be had. Paths are made and extended only between these two.
  bool BeginSearch(Goto& gotoLine, GotoRouteCanvas& canvas, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                   RECT& targetRect);
  void EndSearch();
  // A copy of the path (or the start path), from the pool; null without memory.
  Path* NewPath(const Path* copyOf);
  bool IsRouting() const { return m_routing; }
  // Paths expanded by the last search.
  int Iterations() const { return m_iterations; }
  // Whether the last search gave up within its limit, and whether the last
  // route came from the way around the blocks, taken when the search gave
  // up or found only a line through blocks.
  bool LastSearchGaveUp() const { return m_gaveUp; }
  bool LastRouteWasDetour() const { return m_detour; }

protected:
  // Dispatches waiting messages; false when Escape was pressed.
  virtual bool Poll();

private:
  friend class Path;

  bool Search(std::vector<RoutePoint>& path);
  bool Detour(std::vector<RoutePoint>& path);
  bool MeetsBlocks(const std::vector<RoutePoint>& path);

  RouterPool* m_pool = nullptr;
  bool m_routing = false;
  int m_iterations = 0;
  // Why the last search ended without a path.
  bool m_stopped = false; // Escape or no memory
  bool m_gaveUp = false;
  bool m_detour = false;
  int32_t m_foundCrossings = 0; // block crossings of the path found
  std::vector<RECT> m_boxes;
  std::string m_status;
  std::vector<RouteObstacle> m_found;

public:
  // The state of the running search, for its paths.
  Goto* gotoLine = nullptr;
  GotoRouteCanvas* canvas = nullptr;
  int32_t sx = 0, sy = 0, ex = 0, ey = 0;
  RECT target{};
  int32_t nextId = 1;
  int32_t xstep = 0, ystep = 0;
};
