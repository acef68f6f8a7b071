#include "GotoBestFirstRouter.h"

#include "DiagramServices.h"
#include "GotoDetourRoute.h"
#include "Goto.h"
#include "Segment.h"

#include <CString.h>
#include <InterfaceUtilities.h>
#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <sstream>
#include <unordered_map>

namespace {

constexpr std::size_t kAlignment = 8;
constexpr int32_t kMinIterations = 250;
constexpr int32_t kMaxIterations = 1000;
// Step lengths far from and near the end point.
constexpr int32_t kLongXStep = 40, kShortXStep = 12, kXStepReach = 120;
constexpr int32_t kLongYStep = 20, kShortYStep = 6, kYStepReach = 60;
constexpr int32_t kOffLinePenalty = 50;
constexpr int32_t kWrongWayPenalty = 50;
constexpr int32_t kVerticalBehindPenalty = 50;
constexpr int32_t kHorizontalBehindPenalty = 100;

bool IsVertical(int direction) { return (direction & Segment::kVertical) != 0; }
bool IsHorizontal(int direction) { return (direction & Segment::kHorizontal) != 0; }

int DirectionIndex(int direction) {
  return direction == Segment::kRight ? 0 : direction == Segment::kDown ? 1 : direction == Segment::kLeft ? 2 : 3;
}

// The best path so far that ended at each point heading each way. What lies
// ahead of a path depends on its head point and direction alone, so a path
// that got there at a higher cost, or at the same cost in a younger line of
// descent, cannot win: it is dropped, and a path it beats leaves the open set.
class DominanceTable {
public:
  bool Dominated(Path& path, OpenSet& open, PathPointerList& frontier) {
    const uint64_t key =
        static_cast<uint64_t>(static_cast<uint32_t>(path.HeadX())) << 32 | static_cast<uint32_t>(path.HeadY());
    auto [it, added] = m_best[DirectionIndex(path.LastDirection())].try_emplace(key, &path);
    if (added)
      return false;
    Path* best = it->second;
    const int32_t cost = path.value - path.estimate, bestCost = best->value - best->estimate;
    if (cost > bestCost || (cost == bestCost && path.id >= best->id))
      return true;
    auto found = open.find(best);
    if (found != open.end() && *found == best) {
      open.erase(found);
      frontier.Remove(*best);
    }
    it->second = &path;
    return false;
  }

private:
  std::unordered_map<uint64_t, Path*> m_best[4];
};

} // namespace

// --- RouterPool

RouterPool::~RouterPool() {
  for (unsigned char* block : m_blocks)
    delete[] block;
}

bool RouterPool::AddBlock() {
  auto* block = new (std::nothrow) unsigned char[kBlockSize];
  if (block == nullptr) {
    MessageBoxById(IDS_ROUTER_POOL_FAILED, MB_OK | MB_ICONWARNING);
    return false;
  }
  m_blocks.push_back(block);
  m_used = 0;
  return true;
}

void* RouterPool::Alloc(std::size_t size) {
  const std::size_t need = (size + kRecordHeader + kAlignment - 1) / kAlignment * kAlignment;
  if (need > kBlockSize)
    return nullptr;
  if (m_blocks.empty() || kBlockSize - m_used < need) {
    if (!m_blocks.empty())
      DebugTrace("Entering extend object block\n");
    if (!AddBlock())
      return nullptr;
    if (m_blocks.size() > 1)
      DebugTrace("Allocated overflow block.\n");
  }
  unsigned char* record = m_blocks.back() + m_used;
  const uint32_t header[2] = {static_cast<uint32_t>(size), 1};
  std::copy(reinterpret_cast<const unsigned char*>(header), reinterpret_cast<const unsigned char*>(header) + 8, record);
  m_used += need;
  return record + kRecordHeader;
}

void RouterPool::Reset() {
  while (m_blocks.size() > 1) {
    delete[] m_blocks.back();
    m_blocks.pop_back();
  }
  m_used = 0;
}

// --- Path

int32_t Path::HeadX() const { return head ? head->x : router->sx; }
int32_t Path::HeadY() const { return head ? head->y : router->sy; }

int Path::NextStep(int32_t& nx, int32_t& ny, int last) {
  const GotoBestFirstRouter& r = *router;
  const int32_t hx = HeadX(), hy = HeadY();
  router->xstep = std::abs(r.ex - hx) >= kXStepReach ? kLongXStep : kShortXStep;
  router->ystep = std::abs(r.ey - hy) >= kYStepReach ? kLongYStep : kShortYStep;
  const int32_t xs = r.xstep, ys = r.ystep;
  while (nextCandidate < 4) {
    const int candidate = nextCandidate++;
    int d = 0;
    switch (candidate) {
    case 0:
      if (last == Segment::kDown)
        continue;
      nx = hx, ny = hy - ys, d = Segment::kUp;
      break;
    case 1:
      if (last == Segment::kUp)
        continue;
      nx = hx, ny = hy + ys, d = Segment::kDown;
      break;
    case 2:
      if (last == Segment::kLeft)
        continue;
      nx = hx + xs, ny = hy, d = Segment::kRight;
      break;
    default:
      if (last == Segment::kRight)
        continue;
      nx = hx - xs, ny = hy, d = Segment::kLeft;
      break;
    }
    if (IsVertical(d) && std::abs(ny - r.ey) < ys)
      ny = r.ey;
    if (IsHorizontal(d) && std::abs(nx - r.ex) < xs)
      nx = r.ex;
    return d;
  }
  return 0;
}

bool Path::Extend(int32_t x, int32_t y, int direction) {
  GotoBestFirstRouter& r = *router;
  void* memory = r.m_pool->Alloc(sizeof(PathSeg));
  if (memory == nullptr) {
    MessageBoxById(IDS_OOM_ROUTING, MB_OK | MB_ICONWARNING);
    return false;
  }
  const int32_t px = HeadX(), py = HeadY();
  head = new (memory) PathSeg{head, x, y, static_cast<uint8_t>(direction)};
  ++pointCount;
  nextCandidate = 0;

  int32_t blocks = 0, alongside = 0, crossings = 0;
  const bool horizontalStep = IsHorizontal(direction);
  bool snapped = false;
  for (bool again = true; again;) {
    again = false;
    blocks = alongside = crossings = 0;
    const int32_t hx = head->x, hy = head->y;
    const int32_t w = GotoBestFirstRouter::kSweepHalfWidth;
    RECT swept;
    if (px < hx)
      swept = {px, py - w, hx, hy + w};
    else if (py < hy)
      swept = {px - w, py, hx + w, hy};
    else if (hx < px)
      swept = {hx, hy - w, px, py + w};
    else
      swept = {hx - w, hy, px + w, py};
    r.canvas->FindObstacles(swept, r.m_found);
    PowerBlock* target = r.gotoLine->GetTarget();
    for (const RouteObstacle& o : r.m_found) {
      if (o.kind == RouteObstacle::kBlock) {
        ++blocks;
        continue;
      }
      if (o.gotoLine == nullptr || o.gotoLine == r.gotoLine || o.gotoLine->IsRoutePending())
        continue;
      if (o.kind == RouteObstacle::kLabel) {
        if (!(o.gotoLine->GetSource() == r.gotoLine->GetSource() && horizontalStep))
          ++blocks;
        continue;
      }
      const Segment& segment = *o.segment;
      const bool sameTarget = target != nullptr && o.gotoLine->GetTarget() == target;
      if (segment.IsHorizontal() == horizontalStep) {
        if (sameTarget && segment.Direction() == direction) {
          if (!snapped && !segment.IsFirst()) {
            SnapOntoGoto(segment);
            snapped = true;
            again = true;
            break;
          }
        } else {
          ++alongside;
        }
      } else if (!sameTarget) {
        ++crossings;
      }
    }
  }
  if (head->next != nullptr && head->next->direction != head->direction)
    ++turns;
  distance += std::abs(head->x - px) + std::abs(head->y - py);
  estimate = Estimate();
  blockCrossings += blocks;
  parallels += alongside;
  gotoCrossings += crossings;
  value = GotoBestFirstRouter::kBlockCost * blockCrossings + GotoBestFirstRouter::kGotoCrossingCost * gotoCrossings +
          GotoBestFirstRouter::kParallelCost * parallels + GotoBestFirstRouter::kTurnCost * turns + distance + estimate;
  return true;
}

void Path::SnapOntoGoto(const Segment& segment) {
  if (IsVertical(head->direction))
    head->y = segment.y2;
  else
    head->x = segment.x2;
}

int32_t Path::Estimate() const {
  const GotoBestFirstRouter& r = *router;
  const int32_t hx = HeadX(), hy = HeadY();
  const int h = LastDirection();
  int32_t e = std::abs(r.ex - hx) + std::abs(r.ey - hy);
  const RECT& t = r.target;
  if (hx > r.ex && t.top < hy && hy < t.bottom) {
    e += std::min<int32_t>(hy - t.top, t.bottom - hy) + (t.bottom - t.top) / 2;
    e += IsVertical(h) ? kVerticalBehindPenalty : kHorizontalBehindPenalty;
  }
  bool onLine = false, wrongWay = false;
  switch (h) {
  case Segment::kRight:
    onLine = hy == r.ey, wrongWay = hx > r.ex;
    break;
  case Segment::kDown:
    onLine = hx == r.ex, wrongWay = hy > r.ey;
    break;
  case Segment::kLeft:
    onLine = hy == r.ey, wrongWay = hx < r.ex;
    break;
  case Segment::kUp:
    onLine = hx == r.ex, wrongWay = hy < r.ey;
    break;
  default:
    return e;
  }
  return e + (onLine ? 0 : kOffLinePenalty) + (wrongWay ? kWrongWayPenalty : 0);
}

void Path::MergeStraightRuns() {
  for (PathSeg* point = head; point != nullptr; point = point->next)
    while (point->next != nullptr && point->next->direction == point->direction)
      point->next = point->next->next;
}

bool Path::Precedes(const Path& other) const {
  if (value != other.value)
    return value < other.value;
  const GotoBestFirstRouter& r = *router;
  const int32_t mine = std::abs(r.ex - HeadX()) + std::abs(r.ey - HeadY());
  const int32_t theirs = std::abs(r.ex - other.HeadX()) + std::abs(r.ey - other.HeadY());
  if (mine != theirs)
    return mine < theirs;
  return id < other.id;
}

std::string Path::printOn() const {
  std::ostringstream out;
  out << "Value: " << value << " PB Intersect: " << blockCrossings << " Goto Intersect: " << gotoCrossings
      << " Parallels: " << parallels << " Turns:" << turns << " Distance: " << distance << " ID: " << id << "\n";
  for (const PathSeg* point = head; point != nullptr; point = point->next) {
    const char* word = point->direction == Segment::kRight  ? " Right to "
                       : point->direction == Segment::kDown ? " Down to "
                       : point->direction == Segment::kLeft ? " Left to "
                                                            : " Up to ";
    out << word << "(" << point->x << "," << point->y << ") < ";
  }
  out << "(" << router->sx << "," << router->sy << ")\n";
  return out.str();
}

// --- PathPointerList

void PathPointerList::Add(Path& path) { m_entries[{path.HeadY(), path.HeadX()}].push_back(&path); }

void PathPointerList::Remove(Path& path) {
  auto entry = m_entries.find({path.HeadY(), path.HeadX()});
  if (entry == m_entries.end())
    return;
  std::vector<Path*>& paths = entry->second;
  paths.erase(std::remove(paths.begin(), paths.end(), &path), paths.end());
}

std::vector<Path*>* PathPointerList::Find(const Path& path) {
  auto entry = m_entries.find({path.HeadY(), path.HeadX()});
  return entry == m_entries.end() ? nullptr : &entry->second;
}

void PathPointerList::ReplaceIfBetter(OpenSet& open, Path& path, uint64_t& serial) {
  path.serial = serial++;
  std::vector<Path*>* paths = Find(path);
  if (paths == nullptr || paths->empty()) {
    open.insert(&path);
    Add(path);
    return;
  }
  Path& best = *paths->front();
  if (path.Precedes(best)) {
    for (Path* beaten : *paths)
      open.erase(beaten);
    paths->assign(1, &path);
    open.insert(&path);
  } else if (!best.Precedes(path)) {
    paths->push_back(&path);
    open.insert(&path);
  }
}

// --- GotoBestFirstRouter

int32_t GotoBestFirstRouter::IterationLimit(int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  return std::min(std::max(2 * (std::abs(sx - ex) + std::abs(sy - ey)), kMinIterations), kMaxIterations);
}

bool GotoBestFirstRouter::Poll() {
  if (!PumpAndCheckEscape())
    return false;
  if (DiagramFrameServices* frame = GetDiagramServices().GetMainFrame()) {
    if (m_status.empty()) {
      CString text;
      text.LoadString(IDS_ROUTING_GOTOS);
      m_status = text.c_str();
    }
    m_status += ".";
    frame->SetStatusLineText(DiagramFrameServices::kProgressPriority, m_status.c_str(), true);
  }
  return true;
}

Path* GotoBestFirstRouter::NewPath(const Path* copyOf) {
  void* memory = m_pool->Alloc(sizeof(Path));
  if (memory == nullptr)
    return nullptr;
  Path* path = copyOf ? new (memory) Path(*copyOf) : new (memory) Path();
  path->router = this;
  path->nextCandidate = 0;
  return path;
}

// A search that is asked for while one runs (from a message dispatched by
// the running one) is refused: the state and the pool are the running one's.
bool GotoBestFirstRouter::BeginSearch(Goto& routed, GotoRouteCanvas& on, int32_t startX, int32_t startY, int32_t endX,
                                      int32_t endY, RECT& targetRect) {
  if (m_routing)
    return false;
  if (m_pool == nullptr)
    m_pool = new (std::nothrow) RouterPool();
  else
    m_pool->Reset();
  if (m_pool == nullptr)
    return false;
  m_routing = true;
  targetRect.left -= kTargetGrowth;
  targetRect.top -= kTargetGrowth;
  targetRect.right += kTargetGrowth;
  targetRect.bottom += kTargetGrowth;
  gotoLine = &routed;
  canvas = &on;
  sx = startX, sy = startY, ex = endX, ey = endY;
  target = targetRect;
  nextId = 1;
  m_status.clear();
  return true;
}

void GotoBestFirstRouter::EndSearch() {
  gotoLine = nullptr;
  canvas = nullptr;
  m_routing = false;
}

bool GotoBestFirstRouter::RouteGoto(Goto& routed, GotoRouteCanvas& on, int32_t startX, int32_t startY, int32_t endX,
                                    int32_t endY, RECT& targetRect, std::vector<RoutePoint>& path) {
  path.clear();
  m_detour = false;
  if (!BeginSearch(routed, on, startX, startY, endX, endY, targetRect))
    return false;
  m_stopped = m_gaveUp = false;
  m_foundCrossings = 0;
  bool found = Search(path);
  m_gaveUp = !found && !m_stopped;
  // A line through blocks is taken only when there is no way around them.
  if (m_gaveUp || (found && (m_foundCrossings > 0 || MeetsBlocks(path)))) {
    std::vector<RoutePoint> around;
    if (Detour(around)) {
      path.swap(around);
      found = m_detour = true;
    }
  }
  EndSearch();
  return found;
}

// Whether a step of the path meets the box of a block other than those the
// line leaves and enters.
bool GotoBestFirstRouter::MeetsBlocks(const std::vector<RoutePoint>& path) {
  if (path.empty())
    return false;
  RECT all{sx, sy, sx, sy};
  for (const RoutePoint& point : path)
    all = RECT{std::min<LONG>(all.left, point.x), std::min<LONG>(all.top, point.y), std::max<LONG>(all.right, point.x),
               std::max<LONG>(all.bottom, point.y)};
  canvas->FindBlockBoxes(all, m_boxes);
  auto meets = [](const RECT& a, const RECT& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  };
  int32_t x = sx, y = sy;
  for (auto point = path.rbegin(); point != path.rend(); ++point) {
    const RECT step{std::min(x, point->x), std::min(y, point->y), std::max(x, point->x), std::max(y, point->y)};
    for (const RECT& box : m_boxes) {
      const RECT ends[] = {{sx, sy, sx, sy}, {ex, ey, ex, ey}};
      if (meets(step, box) && !meets(ends[0], box) && !meets(ends[1], box))
        return true;
    }
    x = point->x, y = point->y;
  }
  return false;
}

// First among the blocks near the two points, then over the whole page.
bool GotoBestFirstRouter::Detour(std::vector<RoutePoint>& path) {
  constexpr int32_t kNearMargin = 240, kPageMargin = 60;
  const RECT nearby{std::min(sx, ex) - kNearMargin, std::min(sy, ey) - kNearMargin, std::max(sx, ex) + kNearMargin,
                    std::max(sy, ey) + kNearMargin};
  canvas->FindBlockBoxes(nearby, m_boxes);
  if (GotoDetourRoute(m_boxes).Find(sx, sy, ex, ey, nearby, path))
    return true;
  RECT page = canvas->BlocksExtent();
  page = RECT{std::min(page.left, nearby.left) - kPageMargin, std::min(page.top, nearby.top) - kPageMargin,
              std::max(page.right, nearby.right) + kPageMargin, std::max(page.bottom, nearby.bottom) + kPageMargin};
  canvas->FindBlockBoxes(page, m_boxes);
  return GotoDetourRoute(m_boxes).Find(sx, sy, ex, ey, page, path);
}

bool GotoBestFirstRouter::Search(std::vector<RoutePoint>& result) {
  OpenSet open;
  PathPointerList frontier;
  uint64_t serial = 0;
  Path* start = NewPath(nullptr);
  if (start == nullptr) {
    m_stopped = true;
    return false;
  }
  start->id = nextId = 1;
  start->serial = serial++;
  open.insert(start);
  frontier.Add(*start);

  DominanceTable dominance;
  const int32_t limit = IterationLimit(sx, sy, ex, ey);
  int32_t pollMark = 0;
  m_iterations = 0;
  for (int32_t i = 0;;) {
    if (i > limit)
      return false;
    ++i;
    if (i > pollMark) {
      if (!Poll()) {
        m_stopped = true;
        return false;
      }
      pollMark = i + kPollInterval;
    }
    if (open.empty())
      return false;
    Path* best = *open.begin();
    open.erase(open.begin());
    frontier.Remove(*best);
    ++m_iterations;
    if (best->HeadX() == ex && best->HeadY() == ey) {
      DebugTrace("Number of paths searched: %d\n", static_cast<int>(open.size()));
      m_foundCrossings = best->blockCrossings;
      for (const PathSeg* point = best->head; point != nullptr; point = point->next)
        result.push_back({point->x, point->y, point->direction});
      return true;
    }
    const int last = best->LastDirection();
    int32_t nx = 0, ny = 0;
    while (int d = best->NextStep(nx, ny, last)) {
      Path* next = NewPath(best);
      if (next != nullptr && d != last)
        next->id = ++nextId;
      if (next == nullptr || !next->Extend(nx, ny, d)) {
        m_stopped = true;
        return false;
      }
      if (dominance.Dominated(*next, open, frontier))
        continue;
      frontier.ReplaceIfBetter(open, *next, serial);
    }
  }
}

void GotoBestFirstRouter::ReleaseRouterPool() {
  if (m_routing)
    return;
  delete m_pool;
  m_pool = nullptr;
}
