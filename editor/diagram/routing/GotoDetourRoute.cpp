#include "GotoDetourRoute.h"

#include "Segment.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// Length first, then turns: of the shortest lines the one that turns least.
constexpr int64_t kLengthWeight = 1024;
// Lines longer than this many units are not looked for.
constexpr int64_t kLongestLine = (INT32_MAX / kLengthWeight) / 2;

// Indexed as the directions' order below.
constexpr int kDirections[4] = {Segment::kRight, Segment::kDown, Segment::kLeft, Segment::kUp};
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};
constexpr int kRightIndex = 0;

bool Contains(const RECT& r, int32_t x, int32_t y) {
  return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

bool Meets(const RECT& a, const RECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The fewest turns from a state to the end point where nothing is in the
// way, with the turn into the target unless the last run is rightward; by
// the sides the state lies on, across and down (0 before the end point, 1
// on it, 2 past it), and its direction. No box makes a line turn less, so
// this adds to the distance as an estimate that never overshoots.
struct FewestTurns {
  static constexpr uint8_t kUnknown = 0xff;
  uint8_t turns[3][3][4];

  constexpr FewestTurns() : turns{} {
    for (auto& across : turns)
      for (auto& down : across)
        for (uint8_t& t : down)
          t = kUnknown;
    for (uint8_t& t : turns[1][1])
      t = 0;
    for (bool changed = true; changed;) {
      changed = false;
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
          for (int d = 0; d < 4; ++d)
            if (a != 1 || b != 1)
              changed |= Relax(a, b, d);
    }
  }

  // A run to the right or down moves its side from before to before, on or
  // past, and from on or past to past; a run to the left or up the same
  // mirrored. The side it runs across stays.
  constexpr bool Relax(int a, int b, int d) {
    bool changed = false;
    for (int n = 0; n < 4; ++n) {
      if (n == (d + 2) % 4)
        continue;
      const bool across = n % 2 == 0, forward = n < 2;
      const int side = across ? a : b;
      const int from = forward ? side : 2 - side;
      for (int reached = from == 0 ? 0 : 2; reached < 3; ++reached) {
        const int to = forward ? reached : 2 - reached;
        const int na = across ? to : a, nb = across ? b : to;
        const bool entering = na == 1 && nb == 1;
        const int cost = (n != d ? 1 : 0) + (entering && n != kRightIndex ? 1 : 0);
        const uint8_t rest = turns[na][nb][n];
        if (rest != kUnknown && rest + cost < turns[a][b][d]) {
          turns[a][b][d] = static_cast<uint8_t>(rest + cost);
          changed = true;
        }
      }
    }
    return changed;
  }
};

constexpr FewestTurns kFewestTurns;

int SideOf(int32_t value, int32_t point) { return value < point ? 0 : value == point ? 1 : 2; }

std::size_t IndexOf(const std::vector<int32_t>& sorted, int32_t value) {
  return static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), value) - sorted.begin());
}

void SortUnique(std::vector<int32_t>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

} // namespace

std::size_t GotoDetourWorkspace::Bytes() const {
  return (xs.capacity() + ys.capacity() + costs.capacity()) * sizeof(int32_t) + closed.capacity() + marks.capacity() +
         frontier.Bytes();
}

void GotoDetourWorkspace::Trim(std::size_t keptBytes) {
  if (Bytes() <= keptBytes)
    return;
  *this = GotoDetourWorkspace();
}

GotoDetourRoute::GotoDetourRoute(const std::vector<RECT>& boxes) {
  m_boxes.reserve(boxes.size());
  const int32_t g = kClearance - 1;
  for (const RECT& b : boxes)
    m_boxes.push_back(RECT{b.left - g, b.top - g, b.right + g, b.bottom + g});
}

bool GotoDetourRoute::InBox(int32_t x, int32_t y) const {
  return std::any_of(m_boxes.begin(), m_boxes.end(), [&](const RECT& b) { return Contains(b, x, y); });
}

int32_t GotoDetourRoute::LeaveBoxes(int32_t x, int32_t y, int step) const {
  for (bool inside = true; inside;) {
    inside = false;
    for (const RECT& b : m_boxes)
      if (Contains(b, x, y)) {
        x = step > 0 ? std::max<int32_t>(x, b.right + 1) : std::min<int32_t>(x, b.left - 1);
        inside = true;
      }
  }
  return x;
}

bool GotoDetourRoute::Find(int32_t sx, int32_t sy, int32_t ex, int32_t ey, const RECT& area,
                           std::vector<RoutePoint>& path) const {
  GotoDetourWorkspace space;
  return Find(sx, sy, ex, ey, area, path, space);
}

bool GotoDetourRoute::Find(int32_t sx, int32_t sy, int32_t ex, int32_t ey, const RECT& given,
                           std::vector<RoutePoint>& path, GotoDetourWorkspace& space) const {
  path.clear();
  // The horizontal pieces out of the source's box and into the target's.
  const int32_t fx = LeaveBoxes(sx, sy, 1);
  const int32_t lx = LeaveBoxes(ex, ey, -1);
  RECT area = given;
  area.left = std::min<int32_t>({area.left, sx, fx, ex, lx});
  area.right = std::max<int32_t>({area.right, sx, fx, ex, lx});
  area.top = std::min<int32_t>({area.top, sy, ey});
  area.bottom = std::max<int32_t>({area.bottom, sy, ey});

  std::vector<int32_t>& xs = space.xs;
  std::vector<int32_t>& ys = space.ys;
  xs.assign({fx, lx, area.left, area.right});
  ys.assign({sy, ey, area.top, area.bottom});
  for (const RECT& b : m_boxes) {
    if (!Meets(b, area))
      continue;
    for (int32_t x : {b.left - 1, b.right + 1})
      if (area.left <= x && x <= area.right)
        xs.push_back(x);
    for (int32_t y : {b.top - 1, b.bottom + 1})
      if (area.top <= y && y <= area.bottom)
        ys.push_back(y);
  }
  SortUnique(xs);
  SortUnique(ys);
  const int w = static_cast<int>(xs.size()), h = static_cast<int>(ys.size());
  if (int64_t{area.right} - area.left + area.bottom - area.top > kLongestLine)
    return false;

  // A step between two neighbouring tracks is closed where a box covers it;
  // every box has a track on either side, so a step either runs in it or not.
  std::vector<uint8_t>& closed = space.closed;
  closed.assign(static_cast<std::size_t>(w) * h, 0);
  for (const RECT& box : m_boxes) {
    if (!Meets(box, area))
      continue;
    const RECT* b = &box;
    const std::size_t x0 = IndexOf(xs, b->left), x1 = IndexOf(xs, b->right + 1);
    const std::size_t y0 = IndexOf(ys, b->top), y1 = IndexOf(ys, b->bottom + 1);
    // Steps from track i to i + 1 that run inside the box's columns and rows.
    const std::size_t xFirst = x0 > 0 ? x0 - 1 : 0, yFirst = y0 > 0 ? y0 - 1 : 0;
    for (std::size_t y = y0; y < y1; ++y)
      for (std::size_t x = xFirst; x < x1 && x + 1 < static_cast<std::size_t>(w); ++x)
        closed[y * w + x] |= GotoDetourWorkspace::kAcrossClosed;
    for (std::size_t x = x0; x < x1; ++x)
      for (std::size_t y = yFirst; y < y1 && y + 1 < static_cast<std::size_t>(h); ++y)
        closed[y * w + x] |= GotoDetourWorkspace::kDownClosed;
  }
  auto open = [&](int x, int y, int d) {
    switch (d) {
    case 0:
      return x + 1 < w && !(closed[static_cast<std::size_t>(y) * w + x] & GotoDetourWorkspace::kAcrossClosed);
    case 2:
      return x > 0 && !(closed[static_cast<std::size_t>(y) * w + x - 1] & GotoDetourWorkspace::kAcrossClosed);
    case 1:
      return y + 1 < h && !(closed[static_cast<std::size_t>(y) * w + x] & GotoDetourWorkspace::kDownClosed);
    default:
      return y > 0 && !(closed[static_cast<std::size_t>(y - 1) * w + x] & GotoDetourWorkspace::kDownClosed);
    }
  };

  const int startX = static_cast<int>(IndexOf(xs, fx)), startY = static_cast<int>(IndexOf(ys, sy));
  const int endX = static_cast<int>(IndexOf(xs, lx)), endY = static_cast<int>(IndexOf(ys, ey));
  auto estimate = [&](int x, int y, int d) {
    const int32_t px = xs[static_cast<std::size_t>(x)], py = ys[static_cast<std::size_t>(y)];
    return static_cast<int32_t>(kLengthWeight * (std::abs(px - lx) + std::abs(py - ey)) +
                                kFewestTurns.turns[SideOf(px, lx)][SideOf(py, ey)][d]);
  };
  const std::size_t stateCount = static_cast<std::size_t>(w) * h * 4;
  std::vector<int32_t>& costs = space.costs;
  std::vector<uint8_t>& marks = space.marks;
  if (marks.size() < stateCount) {
    costs.resize(stateCount, -1);
    marks.resize(stateCount, 0);
  }
  // Past the last number a mark can hold every mark is cleared.
  if (space.search == 0 || space.search >= GotoDetourWorkspace::kSearchBits) {
    std::fill(marks.begin(), marks.end(), uint8_t{0});
    space.search = 1;
  } else {
    ++space.search;
  }
  const uint8_t search = space.search;
  // The cost of a state, -1 while unknown; a state of an earlier search
  // reads as unknown.
  auto cost = [&](int32_t state) -> int32_t& {
    const std::size_t s = static_cast<std::size_t>(state);
    if ((marks[s] & GotoDetourWorkspace::kSearchBits) != search) {
      marks[s] = search;
      costs[s] = -1;
    }
    return costs[s];
  };
  // The state this one was reached from, -1 for the first.
  auto from = [&](int32_t state) -> int32_t {
    const uint8_t mark = marks[static_cast<std::size_t>(state)];
    if ((mark & GotoDetourWorkspace::kSearchBits) != search || (mark & GotoDetourWorkspace::kHasFrom) == 0)
      return -1;
    const int n = state % 4, node = state / 4;
    const int x = node % w - kDx[n], y = node / w - kDy[n];
    return (y * w + x) * 4 + (mark >> GotoDetourWorkspace::kFromShift);
  };
  DetourQueue& frontier = space.frontier;
  frontier.Clear();
  // The line leaves the source to the right.
  const int32_t first = (startY * w + startX) * 4 + kRightIndex;
  cost(first) = 0;
  frontier.Push(estimate(startX, startY, kRightIndex), first);
  int32_t reached = -1;
  while (!frontier.Empty()) {
    const auto [f, state] = frontier.Pop();
    const int d = state % 4, node = state / 4, x = node % w, y = node / w;
    const int32_t c = cost(state);
    if (f > c + estimate(x, y, d))
      continue;
    if (x == endX && y == endY) {
      reached = state;
      break;
    }
    for (int n = 0; n < 4; ++n) {
      if (n == (d + 2) % 4 || !open(x, y, n))
        continue;
      const int nx = x + kDx[n], ny = y + kDy[n];
      const int64_t length = std::abs(xs[static_cast<std::size_t>(nx)] - xs[static_cast<std::size_t>(x)]) +
                             std::abs(ys[static_cast<std::size_t>(ny)] - ys[static_cast<std::size_t>(y)]);
      // Entering the target turns once more unless the last run is rightward.
      int64_t step = kLengthWeight * length + (n != d ? 1 : 0);
      if (nx == endX && ny == endY && n != kRightIndex)
        ++step;
      const int32_t next = (ny * w + nx) * 4 + n;
      const int32_t total = static_cast<int32_t>(c + step);
      int32_t& known = cost(next);
      if (known >= 0 && known <= total)
        continue;
      known = total;
      marks[static_cast<std::size_t>(next)] =
          static_cast<uint8_t>(search | GotoDetourWorkspace::kHasFrom | (d << GotoDetourWorkspace::kFromShift));
      frontier.Push(total + estimate(nx, ny, n), next);
    }
  }
  if (reached < 0)
    return false;

  if (lx != ex)
    path.push_back({ex, ey, Segment::kRight});
  for (int32_t state = reached; from(state) >= 0; state = from(state)) {
    const int node = state / 4;
    path.push_back(
        {xs[static_cast<std::size_t>(node % w)], ys[static_cast<std::size_t>(node / w)], kDirections[state % 4]});
  }
  if (fx != sx || path.empty())
    path.push_back({fx, sy, Segment::kRight});
  return true;
}
