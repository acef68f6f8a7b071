#include <GotoDetourRoute.h>
#include <Segment.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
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
