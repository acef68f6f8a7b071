#include "GotoDetourRoute.h"

#include "Segment.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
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

std::size_t IndexOf(const std::vector<int32_t>& sorted, int32_t value) {
  return static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), value) - sorted.begin());
}

void SortUnique(std::vector<int32_t>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

} // namespace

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
  std::vector<const RECT*>& nearby = space.nearby;
  nearby.clear();
  for (const RECT& b : m_boxes) {
    if (!Meets(b, area))
      continue;
    nearby.push_back(&b);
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
  std::vector<char>& across = space.across;
  std::vector<char>& down = space.down;
  across.assign(static_cast<std::size_t>(w) * h, 0);
  down.assign(static_cast<std::size_t>(w) * h, 0);
  for (const RECT* b : nearby) {
    const std::size_t x0 = IndexOf(xs, b->left), x1 = IndexOf(xs, b->right + 1);
    const std::size_t y0 = IndexOf(ys, b->top), y1 = IndexOf(ys, b->bottom + 1);
    // Steps from track i to i + 1 that run inside the box's columns and rows.
    const std::size_t xFirst = x0 > 0 ? x0 - 1 : 0, yFirst = y0 > 0 ? y0 - 1 : 0;
    for (std::size_t y = y0; y < y1; ++y)
      for (std::size_t x = xFirst; x < x1 && x + 1 < static_cast<std::size_t>(w); ++x)
        across[y * w + x] = 1;
    for (std::size_t x = x0; x < x1; ++x)
      for (std::size_t y = yFirst; y < y1 && y + 1 < static_cast<std::size_t>(h); ++y)
        down[y * w + x] = 1;
  }
  auto open = [&](int x, int y, int d) {
    switch (d) {
    case 0:
      return x + 1 < w && !across[static_cast<std::size_t>(y) * w + x];
    case 2:
      return x > 0 && !across[static_cast<std::size_t>(y) * w + x - 1];
    case 1:
      return y + 1 < h && !down[static_cast<std::size_t>(y) * w + x];
    default:
      return y > 0 && !down[static_cast<std::size_t>(y - 1) * w + x];
    }
  };

  const int startX = static_cast<int>(IndexOf(xs, fx)), startY = static_cast<int>(IndexOf(ys, sy));
  const int endX = static_cast<int>(IndexOf(xs, lx)), endY = static_cast<int>(IndexOf(ys, ey));
  auto estimate = [&](int x, int y) {
    return static_cast<int32_t>(kLengthWeight * (std::abs(xs[static_cast<std::size_t>(x)] - lx) +
                                                 std::abs(ys[static_cast<std::size_t>(y)] - ey)));
  };
  const std::size_t stateCount = static_cast<std::size_t>(w) * h * 4;
  std::vector<GotoDetourWorkspace::State>& states = space.states;
  if (states.size() < stateCount)
    states.resize(stateCount, GotoDetourWorkspace::State{-1, -1, 0});
  if (++space.search == 0) {
    for (GotoDetourWorkspace::State& s : states)
      s.search = 0;
    space.search = 1;
  }
  const uint32_t search = space.search;
  // A state of an earlier search reads as unknown.
  auto at = [&](int32_t state) -> GotoDetourWorkspace::State& {
    GotoDetourWorkspace::State& s = states[static_cast<std::size_t>(state)];
    if (s.search != search)
      s = GotoDetourWorkspace::State{-1, -1, search};
    return s;
  };
  using Entry = GotoDetourWorkspace::Entry;
  std::vector<Entry>& frontier = space.frontier;
  frontier.clear();
  const std::greater<Entry> later;
  auto push = [&](Entry entry) {
    frontier.push_back(entry);
    std::push_heap(frontier.begin(), frontier.end(), later);
  };
  // The line leaves the source to the right.
  const int32_t first = (startY * w + startX) * 4 + kRightIndex;
  at(first).cost = 0;
  push({estimate(startX, startY), first});
  int32_t reached = -1;
  while (!frontier.empty()) {
    std::pop_heap(frontier.begin(), frontier.end(), later);
    const auto [f, state] = frontier.back();
    frontier.pop_back();
    const int d = state % 4, node = state / 4, x = node % w, y = node / w;
    const int32_t c = at(state).cost;
    if (f > c + estimate(x, y))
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
      GotoDetourWorkspace::State& known = at(next);
      if (known.cost >= 0 && known.cost <= total)
        continue;
      known.cost = total;
      known.from = state;
      push({total + estimate(nx, ny), next});
    }
  }
  if (reached < 0)
    return false;

  if (lx != ex)
    path.push_back({ex, ey, Segment::kRight});
  for (int32_t state = reached; at(state).from >= 0; state = at(state).from) {
    const int node = state / 4;
    path.push_back(
        {xs[static_cast<std::size_t>(node % w)], ys[static_cast<std::size_t>(node / w)], kDirections[state % 4]});
  }
  if (fx != sx || path.empty())
    path.push_back({fx, sy, Segment::kRight});
  return true;
}
