/*
 * Routes a goto line by best-first search over partial paths, and tries a detour when the search
 * gives up or its result runs through blocks. RouteGoto brackets the work with BeginSearch and
 * EndSearch. Search takes the first path from the open set, extends a copy of it in the directions
 * NextStep offers, and passes the copies to the frontier, which drops those that reach a point at
 * no better cost. Paths and their points live in one pool that the next search resets, so Search
 * empties the open set and the frontier before it uses them.
 */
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

namespace {

constexpr std::size_t kAlignment = 8;
constexpr int32_t kMinIterations = 250;
constexpr int32_t kMaxIterations = 1000;
// Step lengths far from and near the end point.
constexpr int32_t kLongXStep = 40, kShortXStep = 12, kXStepReach = 120;
constexpr int32_t kLongYStep = 20, kShortYStep = 6, kYStepReach = 60;
// These penalties go into the estimate alone. They steer which path is tried next but drop out of
// value - estimate, the cost that Dominated compares.
constexpr int32_t kOffLinePenalty = 50;
constexpr int32_t kWrongWayPenalty = 50;
constexpr int32_t kVerticalBehindPenalty = 50;
constexpr int32_t kHorizontalBehindPenalty = 100;

bool IsVertical(int direction) { return (direction & Segment::kVertical) != 0; }
bool IsHorizontal(int direction) { return (direction & Segment::kHorizontal) != 0; }

// Gives the direction's slot in a frontier entry's best array; whatever is not right, down or left
// takes the slot of up.
int DirectionIndex(int direction) {
  return direction == Segment::kRight ? 0 : direction == Segment::kDown ? 1 : direction == Segment::kLeft ? 2 : 3;
}

// A power of two, and Grow doubles it, so size - 1 works as the mask for a hash.
constexpr std::size_t kFirstTableSize = 1024;

// Lets a range-for walk the pointer and count from ObstacleMemo::Find. It stays valid only until
// the next Find or Clear.
struct Span {
  const RouteObstacle* first;
  std::size_t count;
  const RouteObstacle* begin() const { return first; }
  const RouteObstacle* end() const { return first + count; }
};

// The upper half of the product is returned because the coordinates have mixed there; the tables
// then use its low bits.
std::size_t HashOf(const RECT& r) {
  uint64_t key = static_cast<uint32_t>(r.left);
  for (LONG part : {r.top, r.right, r.bottom})
    key = (key ^ static_cast<uint32_t>(part)) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(key >> 32);
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::size_t HashOf(int32_t x, int32_t y) {
  // The casts to unsigned keep a negative y from spreading its sign over the half that holds x.
  uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
  key *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(key >> 32);
}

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
  return true;
}

// Hands out memory by moving m_used through the current block, and goes on to a block kept by
// Reset before it allocates another. Null means that the request exceeds a block or that memory
// ran out. Records are not freed singly and get no destructor call; Reset drops them together.
void* RouterPool::Alloc(std::size_t size) {
  // Header and size are rounded up to a multiple of 8, so that the next record starts aligned: 21
  // bytes in all take 24.
  const std::size_t need = (size + kRecordHeader + kAlignment - 1) / kAlignment * kAlignment;
  if (need > kBlockSize)
    return nullptr;
  if (m_blocks.empty()) {
    if (!AddBlock())
      return nullptr;
    m_current = m_used = 0;
  } else if (kBlockSize - m_used < need) {
    DebugTrace("Entering extend object block\n");
    if (m_current + 1 == m_blocks.size()) {
      if (!AddBlock())
        return nullptr;
      DebugTrace("Allocated overflow block.\n");
    }
    ++m_current;
    m_used = 0;
  }
  unsigned char* record = m_blocks[m_current] + m_used;
  const uint32_t header[2] = {static_cast<uint32_t>(size), 1};
  std::copy(reinterpret_cast<const unsigned char*>(header), reinterpret_cast<const unsigned char*>(header) + 8, record);
  m_used += need;
  return record + kRecordHeader;
}

// Frees the blocks beyond kKeptBlocks and rewinds to the first. Pointers handed out before this
// must not be used again, since their bytes are freed or given out anew.
void RouterPool::Reset() {
  while (m_blocks.size() > kKeptBlocks) {
    delete[] m_blocks.back();
    m_blocks.pop_back();
  }
  m_current = m_used = 0;
}

// --- Path

int32_t Path::HeadX() const { return head ? head->x : router->sx; }
// Like HeadX, falls back to the search's start while the path has no points, as with the first
// path of Search.
int32_t Path::HeadY() const { return head ? head->y : router->sy; }

// Works as a generator: each call resumes at nextCandidate and returns a direction with its end in
// nx and ny, or 0 once up, down, right and left are used up. The direction that would turn
// straight back on last is left out.
int Path::NextStep(int32_t& nx, int32_t& ny, int last) {
  const GotoBestFirstRouter& r = *router;
  const int32_t hx = HeadX(), hy = HeadY();
  // The two lengths are chosen apart: a head 120 from the end in x and 30 in y steps by 40
  // sideways and by 6 up or down.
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
    // Draws a near step onto the end's coordinate, so that the exact comparison in Search can
    // succeed: with ey 100 and steps of 6, going down from 93 gives 99 and becomes 100. The strict
    // comparison lets a head already at 100 leave for 106 instead of being pulled back to where it
    // stands.
    if (IsVertical(d) && std::abs(ny - r.ey) < ys)
      ny = r.ey;
    if (IsHorizontal(d) && std::abs(nx - r.ex) < xs)
      nx = r.ex;
    return d;
  }
  return 0;
}

// Adds one point and updates the costs. The older points are shared with the path this one was
// copied from, so only the new head may be altered here. When the pool has no memory it returns
// false and leaves the path as it was.
bool Path::Extend(int32_t x, int32_t y, int direction) {
  GotoBestFirstRouter& r = *router;
  void* memory = r.m_pool->Alloc(sizeof(PathSeg));
  if (memory == nullptr) {
    MessageBoxById(IDS_OOM_ROUTING, MB_OK | MB_ICONWARNING);
    return false;
  }
  // Taken before head changes: the sweep and the distance both start at the old head.
  const int32_t px = HeadX(), py = HeadY();
  head = new (memory) PathSeg{head, x, y, static_cast<uint8_t>(direction)};
  ++pointCount;
  nextCandidate = 0;

  int32_t blocks = 0, alongside = 0, crossings = 0;
  const bool horizontalStep = IsHorizontal(direction);
  bool snapped = false;
  // A snap moves the head and with it the swept rectangle, so the obstacles are counted anew from
  // zero. The snapped flag limits this to one repeat.
  for (bool again = true; again;) {
    again = false;
    blocks = alongside = crossings = 0;
    const int32_t hx = head->x, hy = head->y;
    // The step is widened by w across its direction, not along it: from (10,20) to (50,20) the
    // sweep is {10, 20 - w, 50, 20 + w}.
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
    const auto [found, count] = r.m_obstacles.Find(*r.canvas, swept);
    PowerBlock* target = r.gotoLine->GetTarget();
    for (const RouteObstacle& o : Span{found, count}) {
      if (o.kind == RouteObstacle::kBlock) {
        ++blocks;
        continue;
      }
      // The line being routed is no obstacle to itself, and lines still waiting for their own
      // route are passed over.
      if (o.gotoLine == nullptr || o.gotoLine == r.gotoLine || o.gotoLine->IsRoutePending())
        continue;
      if (o.kind == RouteObstacle::kLabel) {
        // A label costs as much as a block, except when a horizontal step meets the label of a
        // line from the same source.
        if (!(o.gotoLine->GetSource() == r.gotoLine->GetSource() && horizontalStep))
          ++blocks;
        continue;
      }
      const Segment& segment = *o.segment;
      // Lines to the same target may merge: a segment running the same way costs nothing and can
      // draw the head to its end, and crossing one is free. One that runs the opposite way still
      // counts as alongside, like a parallel segment of a line to another target.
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
  // The first step has no predecessor and so counts as no turn.
  if (head->next != nullptr && head->next->direction != head->direction)
    ++turns;
  // Measured after a possible snap, so the distance fits the point that was kept.
  distance += std::abs(head->x - px) + std::abs(head->y - py);
  estimate = Estimate();
  blockCrossings += blocks;
  parallels += alongside;
  gotoCrossings += crossings;
  // The weighted cost of the way so far plus the estimate of the rest. The counts add up over the
  // whole path, while the estimate is replaced at each step.
  value = GotoBestFirstRouter::kBlockCost * blockCrossings + GotoBestFirstRouter::kGotoCrossingCost * gotoCrossings +
          GotoBestFirstRouter::kParallelCost * parallels + GotoBestFirstRouter::kTurnCost * turns + distance + estimate;
  return true;
}

// Moves the head along its own direction to the segment's second end and leaves the other
// coordinate alone: a step right to x 140 beside a segment ending at x 155 is lengthened to 155.
void Path::SnapOntoGoto(const Segment& segment) {
  if (IsVertical(head->direction))
    head->y = segment.y2;
  else
    head->x = segment.x2;
}

// The distance in x plus that in y, raised for positions and directions that suggest a longer way.
// It depends on the head's position and last direction only, and comes to 0 at the end point.
int32_t Path::Estimate() const {
  const GotoBestFirstRouter& r = *router;
  const int32_t hx = HeadX(), hy = HeadY();
  const int h = LastDirection();
  int32_t e = std::abs(r.ex - hx) + std::abs(r.ey - hy);
  const RECT& t = r.target;
  // Applies to a head right of the end point and within the target's height, which has to get out
  // around the target. With the target from 100 to 160 and the head at y 120 this adds min(20, 40)
  // + 30 = 50, then 50 more after a vertical step or 100 after a horizontal one.
  if (hx > r.ex && t.top < hy && hy < t.bottom) {
    e += std::min<int32_t>(hy - t.top, t.bottom - hy) + (t.bottom - t.top) / 2;
    e += IsVertical(h) ? kVerticalBehindPenalty : kHorizontalBehindPenalty;
  }
  // onLine means that the direction runs along the row or column of the end point, wrongWay that
  // the head has already passed it. A path going right at the end's height and left of it pays
  // neither penalty.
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

// Paths at the same point tie on the distance, so there the id settles equal values. With equal
// ids neither precedes the other, and ReplaceIfBetter then keeps both.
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

// --- ObstacleMemo

void ObstacleMemo::Clear() {
  // A new search number makes the old slots read as empty without touching the table. When the
  // number wraps to 0 the slots are wiped, as old numbers could match again.
  if (++m_search == 0) {
    std::fill(m_table.begin(), m_table.end(), Slot{});
    m_search = 1;
  }
  m_count = 0;
  m_store.clear();
}

// Carries over the slots of the current search alone. They refer to m_store by index, so moving
// them changes nothing there.
void ObstacleMemo::Grow() {
  std::vector<Slot> old;
  old.swap(m_table);
  m_table.assign(old.empty() ? kFirstTableSize : old.size() * 2, Slot{});
  const std::size_t mask = m_table.size() - 1;
  for (const Slot& slot : old) {
    if (slot.search != m_search)
      continue;
    std::size_t i = HashOf(slot.rect) & mask;
    while (m_table[i].search == m_search)
      i = (i + 1) & mask;
    m_table[i] = slot;
  }
}

// Probes linearly for the rectangle, and on a miss asks the canvas once and appends the answer to
// m_store. The returned pointer holds until the next Find or Clear, because m_store may move.
std::pair<const RouteObstacle*, std::size_t> ObstacleMemo::Find(GotoRouteCanvas& canvas, const RECT& rect) {
  // Growing comes before probing, so that i stays right for the new slot and a free slot ends the
  // loop. A table of 1024 doubles at the 513th rectangle.
  if ((m_count + 1) * 2 > m_table.size())
    Grow();
  const std::size_t mask = m_table.size() - 1;
  std::size_t i = HashOf(rect) & mask;
  for (; m_table[i].search == m_search; i = (i + 1) & mask)
    if (SameRect(m_table[i].rect, rect))
      return {m_store.data() + m_table[i].first, m_table[i].count};
  canvas.FindObstacles(rect, m_found);
  Slot& slot = m_table[i];
  slot.rect = rect;
  slot.search = m_search;
  slot.first = static_cast<uint32_t>(m_store.size());
  slot.count = static_cast<uint32_t>(m_found.size());
  ++m_count;
  m_store.insert(m_store.end(), m_found.begin(), m_found.end());
  return {m_store.data() + slot.first, slot.count};
}

// --- OpenSet

// The heap keeps its greatest first: the path that should come last.
bool OpenSet::After(const Entry& a, const Entry& b) {
  if (a.order != b.order)
    return a.order > b.order;
  return a.tie > b.tie;
}

namespace {

// Signed order as unsigned order.
uint64_t Ordered(int32_t value) { return static_cast<uint32_t>(value) ^ 0x80000000u; }

} // namespace

// Packs the order of Precedes into two integers, so that the heap compares without reading the
// paths. Value, distance and id must therefore not change while the path is open.
void OpenSet::insert(Path* path) {
  const GotoBestFirstRouter& r = *path->router;
  const int32_t remaining = std::abs(r.ex - path->HeadX()) + std::abs(r.ey - path->HeadY());
  // A search makes at most four paths an iteration, so serials fit in 32 bits.
  const uint64_t order = Ordered(path->value) << 32 | Ordered(remaining);
  // The serial breaks the last tie in favour of the path offered first. Ordered flips the sign
  // bit, so that -1 becomes 0x7fffffff and sorts before 0, which becomes 0x80000000.
  const uint64_t tie = Ordered(path->id) << 32 | static_cast<uint32_t>(path->serial);
  m_heap.push_back(Entry{order, tie, path});
  std::push_heap(m_heap.begin(), m_heap.end(), After);
  path->inOpen = true;
  ++m_live;
}

// Clears the flag but leaves the entry in the heap for PopFirst to discard. An erased path must
// not be inserted again while that entry remains, as both entries would then count as open.
void OpenSet::erase(Path* path) {
  if (!path->inOpen)
    return;
  path->inOpen = false;
  --m_live;
}

// Skips the entries of erased paths, and answers null when no open path is left.
Path* OpenSet::PopFirst() {
  while (!m_heap.empty()) {
    std::pop_heap(m_heap.begin(), m_heap.end(), After);
    Path* path = m_heap.back().path;
    m_heap.pop_back();
    if (path->inOpen) {
      erase(path);
      return path;
    }
  }
  return nullptr;
}

void OpenSet::clear() {
  m_heap.clear();
  m_live = 0;
}

// --- PathPointerList

void PathPointerList::Clear() {
  // An entry of an earlier search reads as empty.
  if (++m_search == 0) {
    std::fill(m_table.begin(), m_table.end(), Entry{});
    m_search = 1;
  }
  m_count = 0;
}

// Ends at the point's entry or at a slot of another search. The loop has no other end, so it
// relies on Place keeping the table at most half full.
PathPointerList::Entry* PathPointerList::Lookup(int32_t x, int32_t y) {
  if (m_table.empty())
    return nullptr;
  const std::size_t mask = m_table.size() - 1;
  for (std::size_t i = HashOf(x, y) & mask;; i = (i + 1) & mask) {
    Entry& entry = m_table[i];
    if (entry.search != m_search)
      return nullptr;
    if (entry.x == x && entry.y == y)
      return &entry;
  }
}

// Moves the entries, so a reference from an earlier Place no longer holds. The paths do not point
// back at their entries and need no change.
void PathPointerList::Grow() {
  std::vector<Entry> old;
  old.swap(m_table);
  m_table.assign(old.empty() ? kFirstTableSize : old.size() * 2, Entry{});
  const std::size_t mask = m_table.size() - 1;
  for (const Entry& entry : old) {
    if (entry.search != m_search)
      continue;
    std::size_t i = HashOf(entry.x, entry.y) & mask;
    while (m_table[i].search == m_search)
      i = (i + 1) & mask;
    m_table[i] = entry;
  }
}

PathPointerList::Entry& PathPointerList::Place(int32_t x, int32_t y) {
  if (Entry* entry = Lookup(x, y))
    return *entry;
  if ((m_count + 1) * 2 > m_table.size())
    Grow();
  const std::size_t mask = m_table.size() - 1;
  std::size_t i = HashOf(x, y) & mask;
  while (m_table[i].search == m_search)
    i = (i + 1) & mask;
  Entry& entry = m_table[i];
  // The slot may still hold lists and best paths of an earlier search, whose pool memory has been
  // reused since.
  entry = Entry{};
  entry.x = x;
  entry.y = y;
  entry.search = m_search;
  ++m_count;
  return entry;
}

// The links lie in the path itself, so a path can be in the list of one entry at a time.
void PathPointerList::Append(Entry& entry, Path& path) {
  path.frontierPrev = entry.last;
  path.frontierNext = nullptr;
  (entry.last ? entry.last->frontierNext : entry.first) = &path;
  entry.last = &path;
  path.inFrontier = true;
}

void PathPointerList::Add(Path& path) { Append(Place(path.HeadX(), path.HeadY()), path); }

// Finds the list by the head's position, so the head must be where it was when the path was added.
// The entry's best array is left alone, and a point already expanded still turns away costlier
// arrivals.
void PathPointerList::Remove(Path& path) {
  if (!path.inFrontier)
    return;
  Entry* entry = Lookup(path.HeadX(), path.HeadY());
  if (entry == nullptr)
    return;
  (path.frontierPrev ? path.frontierPrev->frontierNext : entry->first) = path.frontierNext;
  (path.frontierNext ? path.frontierNext->frontierPrev : entry->last) = path.frontierPrev;
  path.frontierPrev = path.frontierNext = nullptr;
  path.inFrontier = false;
}

PathPointerList::Entry* PathPointerList::Find(const Path& path) { return Lookup(path.HeadX(), path.HeadY()); }

// The paths in an entry's list rank equal, so comparing with the first is enough. A better path
// drives out the whole list, an equal one joins it, and a worse one is not opened at all.
void PathPointerList::ReplaceIfBetter(Entry& entry, OpenSet& open, Path& path, uint64_t& serial) {
  path.serial = serial++;
  if (entry.first == nullptr) {
    open.insert(&path);
    Append(entry, path);
    return;
  }
  Path& best = *entry.first;
  if (path.Precedes(best)) {
    for (Path* beaten = entry.first; beaten != nullptr;) {
      Path* next = beaten->frontierNext;
      open.erase(beaten);
      beaten->frontierPrev = beaten->frontierNext = nullptr;
      beaten->inFrontier = false;
      beaten = next;
    }
    entry.first = entry.last = nullptr;
    Append(entry, path);
    open.insert(&path);
  } else if (!best.Precedes(path)) {
    Append(entry, path);
    open.insert(&path);
  }
}

// Removing a beaten path finds the same entry, and a found entry does not
// move, so the entry holds for the whole offer.
void PathPointerList::Offer(OpenSet& open, Path& path, uint64_t& serial) {
  Entry& entry = Place(path.HeadX(), path.HeadY());
  if (!Dominated(entry, path, open))
    ReplaceIfBetter(entry, open, path, serial);
}

// Judges arrivals with the same last direction by the cost behind them, value less estimate. With
// 300 recorded, an arrival at 290 takes the slot, one at 310 is rejected, and one at 300 wins only
// with a lower id.
bool PathPointerList::Dominated(Entry& entry, Path& path, OpenSet& open) {
  Path*& best = entry.best[DirectionIndex(path.LastDirection())];
  if (best == nullptr) {
    best = &path;
    return false;
  }
  const int32_t cost = path.value - path.estimate, bestCost = best->value - best->estimate;
  if (cost > bestCost || (cost == bestCost && path.id >= best->id))
    return true;
  // A best path that is still waiting is withdrawn; one already expanded has nothing left to take
  // out.
  if (best->inOpen) {
    open.erase(best);
    Remove(*best);
  }
  best = &path;
  return false;
}

// --- GotoBestFirstRouter

int32_t GotoBestFirstRouter::IterationLimit(int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  // Twice the distance, held between 250 and 1000: points 100 apart in x and 75 in y get 350,
  // while points 50 apart get 250.
  return std::min(std::max(2 * (std::abs(sx - ex) + std::abs(sy - ey)), kMinIterations), kMaxIterations);
}

// Lets waiting messages run during the search; a false answer makes Search stop.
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
    const uint64_t now = GetTickCount64();
    // The text gains a dot at each poll but is shown at most once in kStatusRefreshMs. BeginSearch
    // does not reset the time, so the spacing also holds between lines routed in a row.
    if (m_statusShownAt == 0 || now - m_statusShownAt >= kStatusRefreshMs) {
      frame->SetStatusLineText(DiagramFrameServices::kProgressPriority, m_status.c_str(), true);
      m_statusShownAt = now;
    }
  }
  return true;
}

// A copy takes over the costs, the id and the shared points, but not the links and flags, which
// belong to the original's place in the open set and the frontier.
Path* GotoBestFirstRouter::NewPath(const Path* copyOf) {
  void* memory = m_pool->Alloc(sizeof(Path));
  if (memory == nullptr)
    return nullptr;
  Path* path = copyOf ? new (memory) Path(*copyOf) : new (memory) Path();
  path->router = this;
  path->nextCandidate = 0;
  path->inOpen = path->inFrontier = false;
  path->frontierPrev = path->frontierNext = nullptr;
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
  // Set once nothing can fail any more, so a refused search needs no EndSearch.
  m_routing = true;
  // The caller's own rectangle grows, and target, which Estimate uses, is a copy of the grown one.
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
  m_obstacles.Clear();
  return true;
}

// Must follow each successful BeginSearch, or m_routing would refuse the searches after it. The
// pool's memory stays until the next search or ReleaseRouterPool.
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
  // Search marks itself stopped when Poll says no or memory runs out, and then no detour is tried.
  // Giving up means that the limit was reached or no open path was left.
  m_gaveUp = !found && !m_stopped;
  // A line through blocks is taken only when there is no way around them.
  if (m_gaveUp || (found && (m_foundCrossings > 0 || MeetsBlocks(path)))) {
    // A separate vector, so that a failed detour leaves the path found through the blocks as the
    // result.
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
  // The box around the whole path lets one query serve all its steps.
  RECT all{sx, sy, sx, sy};
  for (const RoutePoint& point : path)
    all = RECT{std::min<LONG>(all.left, point.x), std::min<LONG>(all.top, point.y), std::max<LONG>(all.right, point.x),
               std::max<LONG>(all.bottom, point.y)};
  canvas->FindBlockBoxes(all, m_boxes);
  auto meets = [](const RECT& a, const RECT& b) {
    // Touching edges count as meeting: a box that ends at x 50 meets a vertical step at x 50.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  };
  int32_t x = sx, y = sy;
  // The path lists its newest point first, so it is walked backwards from the start point.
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
  // For the points (100,100) and (300,200) this is {-140, -140, 540, 440}.
  const RECT nearby{std::min(sx, ex) - kNearMargin, std::min(sy, ey) - kNearMargin, std::max(sx, ex) + kNearMargin,
                    std::max(sy, ey) + kNearMargin};
  canvas->FindBlockBoxes(nearby, m_boxes);
  if (GotoDetourRoute(m_boxes).Find(sx, sy, ex, ey, nearby, path, m_detourSpace))
    return true;
  RECT page = canvas->BlocksExtent();
  // Includes the nearby area as well, so the second try has more room than the first.
  page = RECT{std::min(page.left, nearby.left) - kPageMargin, std::min(page.top, nearby.top) - kPageMargin,
              std::max(page.right, nearby.right) + kPageMargin, std::max(page.bottom, nearby.bottom) + kPageMargin};
  canvas->FindBlockBoxes(page, m_boxes);
  return GotoDetourRoute(m_boxes).Find(sx, sy, ex, ey, page, path, m_detourSpace);
}

bool GotoBestFirstRouter::Search(std::vector<RoutePoint>& result) {
  OpenSet& open = m_open;
  PathPointerList& frontier = m_frontier;
  open.clear();
  frontier.Clear();
  uint64_t serial = 0;
  Path* start = NewPath(nullptr);
  if (start == nullptr) {
    m_stopped = true;
    return false;
  }
  // The start is put in directly and not offered, so it leaves no best path at its point.
  start->id = nextId = 1;
  start->serial = serial++;
  open.insert(start);
  frontier.Add(*start);

  const int32_t limit = IterationLimit(sx, sy, ex, ey);
  int32_t pollMark = 0;
  m_iterations = 0;
  for (int32_t i = 0;;) {
    // Tested before i is raised, so a limit of 250 lets 251 paths be taken.
    if (i > limit)
      return false;
    ++i;
    // The first pass polls at once, as pollMark starts at 0.
    if (i > pollMark) {
      const bool goOn = Poll();
      // The messages Poll lets run may change the diagram, so remembered obstacles are looked up
      // again.
      m_obstacles.Clear();
      if (!goOn) {
        m_stopped = true;
        return false;
      }
      pollMark = i + kPollInterval;
    }
    Path* best = open.PopFirst();
    if (best == nullptr)
      return false;
    frontier.Remove(*best);
    ++m_iterations;
    // Tested when the path is taken out, not when it is made, so a path of lower value is still
    // tried before it.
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
      // Going straight on keeps the parent's id and a turn gets a new, higher one. Among equal
      // values and distances the lower id comes first.
      if (next != nullptr && d != last)
        next->id = ++nextId;
      if (next == nullptr || !next->Extend(nx, ny, d)) {
        m_stopped = true;
        return false;
      }
      frontier.Offer(open, *next, serial);
    }
  }
}

GotoBestFirstRouter::~GotoBestFirstRouter() { delete m_pool; }

// The search's records go all together; the pool keeps a few empty blocks.
void GotoBestFirstRouter::ReleaseRouterPool() {
  if (m_routing)
    return;
  // What grows with the page rather than with the search goes back once it
  // is large; what a search of the iteration limit needs stays.
  m_detourSpace.Trim(kKeptDetourBytes);
  // Swapping with an empty vector gives the memory back, which clear would not do.
  if (m_boxes.capacity() > kKeptBoxes)
    std::vector<RECT>().swap(m_boxes);
  if (m_pool != nullptr)
    m_pool->Reset();
}
