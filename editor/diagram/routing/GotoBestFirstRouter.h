#pragma once

#include "ClassIds.h"
#include "GotoAutoRouter.h"
#include "GotoDetourRoute.h"
#include "GotoRouteCanvas.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The router's memory: fixed blocks handed out front to back and emptied as
// a whole; records are never released one by one. Emptied, it keeps a few
// blocks for the next search, since fresh memory is slow to touch first.
class RouterPool {
public:
  static constexpr std::size_t kBlockSize = 0x7FFF;
  static constexpr std::size_t kRecordHeader = 8;
  static constexpr std::size_t kKeptBlocks = 32;

  RouterPool() = default;
  ~RouterPool();
  RouterPool(const RouterPool&) = delete;
  RouterPool& operator=(const RouterPool&) = delete;

  // Null when no block can be had or the record cannot fit in one.
  void* Alloc(std::size_t size);
  void Free(void*) {}
  // Empties every block; at most kKeptBlocks of them stay.
  void Reset();
  std::size_t BlockCount() const { return m_blocks.size(); }

private:
  bool AddBlock();

  std::vector<unsigned char*> m_blocks;
  std::size_t m_current = 0; // the block records come from
  std::size_t m_used = 0;    // in the current block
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
  // Membership of the open set and of the frontier entry of its head point.
  bool inOpen = false;
  bool inFrontier = false;
  Path* frontierPrev = nullptr;
  Path* frontierNext = nullptr;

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

// The open set, ordered as Path::Precedes and then by serial: a heap whose
// removed paths stay in it, marked, until they come to the top. Its storage
// is kept from search to search.
class OpenSet {
public:
  void insert(Path* path);
  // Marks the path removed; nothing when it is not in the set.
  void erase(Path* path);
  // Takes the first path out; null when the set is empty.
  Path* PopFirst();
  bool empty() const { return m_live == 0; }
  std::size_t size() const { return m_live; }
  void clear();

private:
  // The order of value, then the head point's Manhattan distance to the end
  // point, then id and serial, as two unsigned keys: the heap compares
  // millions of entries in a batch of lines.
  struct Entry {
    uint64_t order;
    uint64_t tie;
    Path* path;
  };
  static bool After(const Entry& a, const Entry& b);

  std::vector<Entry> m_heap;
  std::size_t m_live = 0;
};

// The frontier index: the paths of the open set by the point they end at,
// and the best path that ended at each point heading each way. Its storage
// is kept from search to search.
class PathPointerList {
public:
  struct Entry {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t search = 0; // the entry is empty unless this is the running search
    Path* first = nullptr;
    Path* last = nullptr;
    Path* best[4] = {};
  };

  // Empties the index for a new search.
  void Clear();
  void Add(Path& path);
  void Remove(Path& path);
  // The entry of the path's head point, or null.
  Entry* Find(const Path& path);
  // What lies ahead of a path depends on its head point and direction alone,
  // so a path that got there at a higher cost, or at the same cost in a
  // younger line of descent, cannot win: such a path is dropped, a path it
  // beats leaves the open set and the index, and any other goes on to
  // ReplaceIfBetter.
  void Offer(OpenSet& open, Path& path, uint64_t& serial);

private:
  bool Dominated(Entry& entry, Path& path, OpenSet& open);
  // Adds the path to the open set unless a path ending there is better.
  void ReplaceIfBetter(Entry& entry, OpenSet& open, Path& path, uint64_t& serial);
  Entry& Place(int32_t x, int32_t y);
  Entry* Lookup(int32_t x, int32_t y);
  void Grow();
  void Append(Entry& entry, Path& path);

  std::vector<Entry> m_table; // open addressing; a power of two in size
  std::size_t m_count = 0;
  uint32_t m_search = 1;
};

// What the canvas finds in the swept rectangles of one search: paths that
// reach a point again sweep the same rectangles. The canvas changes only
// while messages are dispatched, so the memory is emptied then.
class ObstacleMemo {
public:
  // The obstacles in the rectangle, the canvas asked once per rectangle; the
  // answer holds until the next call.
  std::pair<const RouteObstacle*, std::size_t> Find(GotoRouteCanvas& canvas, const RECT& rect);
  void Clear();

private:
  struct Slot {
    RECT rect{};
    uint32_t search = 0; // the slot is empty unless this is the running memory
    uint32_t first = 0;
    uint32_t count = 0;
  };
  void Grow();

  std::vector<Slot> m_table; // open addressing; a power of two in size
  std::size_t m_count = 0;
  uint32_t m_search = 1;
  std::vector<RouteObstacle> m_store;
  std::vector<RouteObstacle> m_found;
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
  // The progress dots are painted no more often than this: a page of short
  // searches polls thousands of times a second, and every paint of the
  // status line is a round trip to the window system.
  static constexpr uint64_t kStatusRefreshMs = 50;
  // The detour memory and block boxes kept from one line to the next.
  static constexpr std::size_t kKeptDetourBytes = 256 * 1024;
  static constexpr std::size_t kKeptBoxes = 1024;

  bool RouteGoto(Goto& gotoLine, GotoRouteCanvas& canvas, int32_t sx, int32_t sy, int32_t ex, int32_t ey,
                 RECT& targetRect, std::vector<RoutePoint>& path) override;
  void ReleaseRouterPool() override;
  ~GotoBestFirstRouter() override;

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
  uint64_t m_statusShownAt = 0; // tick count of the last progress paint
  ObstacleMemo m_obstacles;
  OpenSet m_open;
  PathPointerList m_frontier;
  GotoDetourWorkspace m_detourSpace;

public:
  // The state of the running search, for its paths.
  Goto* gotoLine = nullptr;
  GotoRouteCanvas* canvas = nullptr;
  int32_t sx = 0, sy = 0, ex = 0, ey = 0;
  RECT target{};
  int32_t nextId = 1;
  int32_t xstep = 0, ystep = 0;
};
