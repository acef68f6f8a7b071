#include <GotoDetourRoute.h>
#include <Segment.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <queue>
#include <utility>
#include <vector>

namespace {

const int R = Segment::kRight;

// Whether the closed rectangle of a step meets a box grown by the clearance less one.
bool Touches(const RECT& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t g = GotoDetourRoute::kClearance - 1;
  return std::min(x1, x2) <= box.right + g && box.left - g <= std::max(x1, x2) && std::min(y1, y2) <= box.bottom + g &&
         box.top - g <= std::max(y1, y2);
}

struct Line {
  int64_t length = 0;
  int turns = 0;
  bool axisParallel = true;
  int touched = 0; // steps that touch a box other than those holding the start or end
};

// The path from the start: the router's points run from the end back.
Line Walk(const std::vector<RoutePoint>& path, int32_t sx, int32_t sy, const std::vector<RECT>& boxes,
          const std::vector<RECT>& own = {}) {
  Line line;
  int32_t x = sx, y = sy;
  int direction = R;
  for (auto point = path.rbegin(); point != path.rend(); ++point) {
    line.axisParallel = line.axisParallel && (point->x == x || point->y == y);
    line.length += std::abs(point->x - x) + std::abs(point->y - y);
    line.turns += point->direction != direction;
    for (const RECT& box : boxes)
      line.touched += Touches(box, x, y, point->x, point->y);
    for (const RECT& box : own)
      line.touched -= Touches(box, x, y, point->x, point->y);
    x = point->x, y = point->y, direction = point->direction;
  }
  return line;
}

const RECT kArea = {-400, -400, 1400, 1400};

TEST(GotoDetourRoute, TheShortestLineAroundTheBoxesWithTheFewestTurns) {
  struct Case {
    const char* what;
    std::vector<RECT> boxes;
    int32_t ex, ey;
    int64_t length;
    int turns;
  } cases[] = {
      {"a free row: one run", {}, 500, 0, 500, 0},
      {"a free Z: two turns", {}, 500, 200, 700, 2},
      // Around the box's nearer (upper) side: 40 up to clear it by the clearance, 40 down.
      {"a box on the row", {{200, -34, 260, 60}}, 500, 0, 500 + 2 * 40, 4},
      {"a box on the Z's column and row goes by the other corner", {{200, -40, 600, 150}}, 500, 200, 700, 2},
      {"a gap narrower than twice the clearance is closed",
       {{200, -100, 260, -5}, {200, 5, 260, 100}},
       500,
       0,
       500 + 2 * 106,
       4},
  };
  for (const Case& c : cases) {
    std::vector<RoutePoint> path;
    ASSERT_TRUE(GotoDetourRoute(c.boxes).Find(0, 0, c.ex, c.ey, kArea, path)) << c.what;
    ASSERT_FALSE(path.empty()) << c.what;
    EXPECT_EQ(path.front().x, c.ex) << c.what;
    EXPECT_EQ(path.front().y, c.ey) << c.what;
    const Line line = Walk(path, 0, 0, c.boxes);
    EXPECT_TRUE(line.axisParallel) << c.what;
    EXPECT_EQ(line.touched, 0) << c.what;
    EXPECT_EQ(line.length, c.length) << c.what;
    EXPECT_EQ(line.turns, c.turns) << c.what;
  }
}

// Length first, then turns with the turn into the target unless the last
// run is rightward: what the way round weighs, found over every point of a
// unit lattice as the reference.
int64_t LatticeCost(const std::vector<RECT>& boxes, int32_t ex, int32_t ey, const RECT& area) {
  const int w = area.right - area.left + 1, h = area.bottom - area.top + 1;
  std::vector<char> blocked(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (const RECT& box : boxes)
        blocked[static_cast<std::size_t>(y) * w + x] |=
            Touches(box, x + area.left, y + area.top, x + area.left, y + area.top);
  const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  using State = std::pair<int64_t, int>; // cost, (y * w + x) * 4 + direction
  std::priority_queue<State, std::vector<State>, std::greater<State>> open;
  std::vector<int64_t> best(static_cast<std::size_t>(w) * h * 4, INT64_MAX);
  const int start = (0 - area.top) * w + (0 - area.left), end = (ey - area.top) * w + (ex - area.left);
  best[static_cast<std::size_t>(start) * 4] = 0;
  open.push({0, start * 4});
  while (!open.empty()) {
    const auto [cost, state] = open.top();
    open.pop();
    if (cost > best[static_cast<std::size_t>(state)])
      continue;
    const int node = state / 4, d = state % 4;
    if (node == end)
      return cost;
    for (int n = 0; n < 4; ++n) {
      const int x = node % w + dx[n], y = node / w + dy[n];
      if (n == (d + 2) % 4 || x < 0 || y < 0 || x >= w || y >= h || blocked[static_cast<std::size_t>(y) * w + x])
        continue;
      const int next = y * w + x;
      const int64_t total = cost + 1024 + (n != d) + (next == end && n != 0);
      if (total < best[static_cast<std::size_t>(next) * 4 + n]) {
        best[static_cast<std::size_t>(next) * 4 + n] = total;
        open.push({total, next * 4 + n});
      }
    }
  }
  return -1;
}

// Boxes and end points at random: the line over the tracks weighs what the
// best line over every point weighs.
TEST(GotoDetourRoute, WeighsAsTheBestLineOverEveryPoint) {
  const RECT area = {-30, -30, 190, 190};
  uint32_t seed = 2024;
  auto below = [&](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
  };
  int compared = 0;
  for (int round = 0; round < 40 && compared < 16; ++round) {
    std::vector<RECT> boxes;
    for (int i = 1 + below(7); i > 0; --i) {
      const int32_t x = 10 + below(140), y = -20 + below(180);
      boxes.push_back(RECT{x, y, x + 4 + below(40), y + 4 + below(50)});
    }
    const int32_t ex = -20 + below(200), ey = -20 + below(200);
    bool free = true;
    for (const RECT& box : boxes)
      free = free && !Touches(box, 0, 0, 0, 0) && !Touches(box, ex, ey, ex, ey);
    if (!free || (ex == 0 && ey == 0))
      continue;
    ++compared;
    const int64_t expected = LatticeCost(boxes, ex, ey, area);
    std::vector<RoutePoint> path;
    const bool found = GotoDetourRoute(boxes).Find(0, 0, ex, ey, area, path);
    ASSERT_EQ(found, expected >= 0) << "round " << round;
    if (!found)
      continue;
    const Line line = Walk(path, 0, 0, boxes);
    EXPECT_EQ(line.touched, 0) << "round " << round;
    EXPECT_EQ(line.length * 1024 + line.turns + (path.front().direction != R), expected) << "round " << round;
  }
  EXPECT_EQ(compared, 16);
}

// The exit point lies in the source's box and the entry point in the
// target's; the line leaves the one and enters the other horizontally, and
// a target behind the source is reached round the source's box.
TEST(GotoDetourRoute, TheLineLeavesAndEntersTheOwnBoxesHorizontally) {
  const RECT source = {-60, -30, 4, 30}, target = {-400 + 100, -30, -400 + 180, 30};
  const std::vector<RECT> boxes = {source, target, {-200, -100, -150, 100}};
  std::vector<RoutePoint> path;
  ASSERT_TRUE(GotoDetourRoute(boxes).Find(0, 0, -300 + 4, 0, kArea, path));
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.front().x, -296);
  EXPECT_EQ(path.front().direction, R) << "it enters from the left";
  EXPECT_EQ(path.back().y, 0);
  EXPECT_EQ(path.back().x, source.right + GotoDetourRoute::kClearance) << "it leaves to the right";
  const Line line = Walk(path, 0, 0, boxes, {source, target});
  EXPECT_TRUE(line.axisParallel);
  for (auto point = path.rbegin() + 1; point != path.rend(); ++point)
    EXPECT_FALSE(Touches(source, point->x, point->y, point->x, point->y)) << point->x << "," << point->y;
  EXPECT_GT(line.turns, 0);
}

TEST(GotoDetourRoute, NoWayWithinTheAreaIsNoRoute) {
  // The end is walled in: a ring of four boxes around it.
  const std::vector<RECT> walls = {
      {400, -100, 600, -60}, {400, 60, 600, 100}, {400, -100, 440, 100}, {560, -100, 600, 100}};
  std::vector<RoutePoint> path;
  EXPECT_FALSE(GotoDetourRoute(walls).Find(0, 0, 500, 0, kArea, path));
  EXPECT_TRUE(path.empty());
  // An area that does not reach round the box that stands in the way.
  const std::vector<RECT> wall = {{200, -300, 260, 300}};
  EXPECT_FALSE(GotoDetourRoute(wall).Find(0, 0, 500, 0, RECT{-10, -200, 510, 200}, path));
  EXPECT_TRUE(GotoDetourRoute(wall).Find(0, 0, 500, 0, kArea, path));
  const Line line = Walk(path, 0, 0, wall);
  EXPECT_EQ(line.touched, 0);
  EXPECT_EQ(line.length, 500 + 2 * (300 + GotoDetourRoute::kClearance));
}

// The memory kept from one search to the next changes no line: searches
// over areas large and small, in any order and over more searches than a
// state's mark counts, find what fresh ones find.
TEST(GotoDetourRoute, AKeptWorkspaceFindsWhatAFreshOneFinds) {
  struct Case {
    std::vector<RECT> boxes;
    int32_t ex, ey;
    RECT area;
  } cases[] = {
      {{{200, -34, 260, 60}}, 500, 0, kArea},
      {{{200, -100, 260, -5}, {200, 5, 260, 100}, {600, 300, 700, 900}, {-100, 500, 300, 540}}, 900, 1200, kArea},
      {{{200, -300, 260, 300}}, 500, 0, RECT{-10, -200, 510, 200}}, // no way
      {{{100, 100, 140, 130}}, 300, 200, RECT{-50, -50, 350, 250}},
  };
  GotoDetourWorkspace space;
  for (int round = 0; round < 20; ++round)
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[round % 2 == 1 ? std::size(cases) - 1 - i : i];
      std::vector<RoutePoint> fresh, kept;
      const bool freshFound = GotoDetourRoute(c.boxes).Find(0, 0, c.ex, c.ey, c.area, fresh);
      EXPECT_EQ(GotoDetourRoute(c.boxes).Find(0, 0, c.ex, c.ey, c.area, kept, space), freshFound);
      ASSERT_EQ(kept.size(), fresh.size()) << "case " << i << ", round " << round;
      for (std::size_t k = 0; k < kept.size(); ++k) {
        EXPECT_EQ(kept[k].x, fresh[k].x);
        EXPECT_EQ(kept[k].y, fresh[k].y);
        EXPECT_EQ(kept[k].direction, fresh[k].direction);
      }
    }
  space.search = GotoDetourWorkspace::kSearchBits; // the next search wraps the counter round
  std::vector<RoutePoint> fresh, kept;
  ASSERT_TRUE(GotoDetourRoute(cases[1].boxes).Find(0, 0, 900, 1200, kArea, fresh));
  ASSERT_TRUE(GotoDetourRoute(cases[1].boxes).Find(0, 0, 900, 1200, kArea, kept, space));
  ASSERT_EQ(kept.size(), fresh.size());
  for (std::size_t k = 0; k < kept.size(); ++k)
    EXPECT_EQ(kept[k].x * 10000 + kept[k].y, fresh[k].x * 10000 + fresh[k].y);
}

// A workspace grown past the kept size by a search over a wide area gives
// its memory back, one within it keeps it, and either finds the same lines.
TEST(GotoDetourRoute, AWorkspaceTrimmedAfterAWideSearchFindsTheSameLines) {
  std::vector<RECT> boxes;
  for (int row = 0; row < 40; ++row)
    for (int column = 0; column < 40; ++column)
      boxes.push_back(RECT{100 + 200 * column, 100 + 120 * row, 160 + 200 * column, 160 + 120 * row});
  const RECT wide = {-100, -100, 8300, 5000};
  GotoDetourWorkspace space;
  std::vector<RoutePoint> first, again, fresh;
  ASSERT_TRUE(GotoDetourRoute(boxes).Find(8100, 4900, 0, 0, wide, first, space));
  const std::size_t grown = space.Bytes();
  EXPECT_GT(grown, std::size_t{64 * 1024});
  space.Trim(grown);
  EXPECT_EQ(space.Bytes(), grown) << "within the kept size nothing goes";
  space.Trim(grown - 1);
  EXPECT_EQ(space.Bytes(), 0u);
  ASSERT_TRUE(GotoDetourRoute(boxes).Find(8100, 4900, 0, 0, wide, again, space));
  ASSERT_TRUE(GotoDetourRoute(boxes).Find(8100, 4900, 0, 0, wide, fresh));
  ASSERT_EQ(again.size(), first.size());
  ASSERT_EQ(fresh.size(), first.size());
  for (std::size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(again[k].x * 10000 + again[k].y, first[k].x * 10000 + first[k].y);
    EXPECT_EQ(fresh[k].x * 10000 + fresh[k].y, first[k].x * 10000 + first[k].y);
    EXPECT_EQ(again[k].direction, first[k].direction);
  }
  EXPECT_EQ(Walk(first, 8100, 4900, boxes).touched, 0);
}

} // namespace
