/*
 * Runs the best-first goto router against a canvas made of plain rectangles and checks the lines
 * it finds, what its steps cost and what it keeps between searches. RouteGoto takes a search from
 * start to end: steps are priced by what FindObstacles reports, Poll is called along the way, and
 * a line through blocks or a search that gives up is replaced by a way round the boxes from
 * FindBlockBoxes, if there is one. Finished paths hold their points from the end back to the
 * start, so the tests walk them in reverse. Tests of single steps open a search with BeginSearch,
 * make paths with NewPath and close it with EndSearch.
 */
#include "DiagramTestKit.h"

#include <Goto.h>
#include <GotoBestFirstRouter.h>
#include <Segment.h>

#include <array>
#include <functional>
#include <iterator>
#include <new>
#include <set>
#include <vector>

namespace {

const int R = Segment::kRight, D = Segment::kDown, L = Segment::kLeft, U = Segment::kUp;

// The rectangles are closed, so a shared edge counts: a step ending at x = 200 meets a block whose
// left side is 200. A rectangle without width or height works too, which lets a step be tested as
// the area it sweeps. Both need left <= right and top <= bottom.
bool Meets(const RECT& a, const RECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// A canvas whose display objects are block rectangles, labels and the
// segments of the listed gotos, in layout units.
class ObstacleCanvas : public CanvasDouble {
public:
  void FindObstacles(const RECT& rect, std::vector<RouteObstacle>& found) override {
    found.clear();
    // Fog reports a block whatever the rectangle is, so no step is free of a crossing and no
    // direction looks better than another for being empty.
    if (fog)
      found.push_back({RouteObstacle::kBlock, nullptr, nullptr});
    for (const RECT& block : blocks)
      if (Meets(block, rect))
        found.push_back({RouteObstacle::kBlock, nullptr, nullptr});
    for (const auto& label : labels)
      if (Meets(label.second, rect))
        found.push_back({RouteObstacle::kLabel, label.first, nullptr});
    for (Goto* line : lines)
      for (int i = 0; i < line->SegmentCount(); ++i) {
        Segment* s = line->SegmentAt(i);
        // A segment keeps its direction in the order of its ends and may run leftwards or upwards.
        // Its ends are sorted here because Meets would miss a rectangle with left greater than
        // right.
        const RECT r = {std::min(s->x1, s->x2), std::min(s->y1, s->y2), std::max(s->x1, s->x2), std::max(s->y1, s->y2)};
        if (Meets(r, rect))
          found.push_back({RouteObstacle::kSegment, line, s});
      }
  }

  // Fog is left out here on purpose of the tests that use it: a search can fail in fog while the
  // way round still sees just the listed blocks.
  void FindBlockBoxes(const RECT& rect, std::vector<RECT>& boxes) override {
    boxes.clear();
    for (const RECT& block : blocks)
      if (Meets(block, rect))
        boxes.push_back(block);
  }

  RECT BlocksExtent() override {
    // The extent starts as the point (0, 0) and grows from there, so it takes in the origin even
    // when no block is near it: one block {200, 20, 260, 80} gives {0, 0, 260, 80}. Without blocks
    // it stays empty.
    RECT extent{};
    for (const RECT& block : blocks)
      extent = RECT{std::min(extent.left, block.left), std::min(extent.top, block.top),
                    std::max(extent.right, block.right), std::max(extent.bottom, block.bottom)};
    return extent;
  }

  std::vector<RECT> blocks;
  std::vector<std::pair<Goto*, RECT>> labels;
  std::vector<Goto*> lines;
  bool fog = false; // every step meets a block
};

// The router with its message pump replaced: no messages are dispatched,
// and what the test asks for runs at each poll.
class QuietRouter : public GotoBestFirstRouter {
public:
  // The router installs itself as the one that Goto::Route uses and keeps the one it replaced,
  // which the destructor puts back. Routers built this way must therefore be destroyed in reverse
  // order of their making.
  QuietRouter() : m_previous(SetGotoAutoRouter(this)) {}
  ~QuietRouter() override { SetGotoAutoRouter(m_previous); }

  std::function<bool()> onPoll;
  int polls = 0;

protected:
  bool Poll() override {
    // The count goes up before the callback runs, so a callback sees polls == 1 during the first
    // poll. Returning false makes the search stop; without a callback it goes on.
    ++polls;
    return onPoll ? onPoll() : true;
  }

private:
  GotoAutoRouter* m_previous;
};

// Four blocks and four gotos, chosen by what they share with the goto being routed: sameSource
// leaves the same block, sameTarget enters the same block, and otherTarget shares neither end with
// it. The router prices their segments and labels differently for that reason.
class GotoRouter : public DiagramTest {
protected:
  GotoRouter() {
    menu = AddBlock(vok::kBlockMenu, "Menu1");
    end = AddBlock(vok::kBlockEnd, "End");
    other = AddBlock(vok::kBlockAnnouncement, "Announcement1");
    third = AddBlock(vok::kBlockAnnouncement, "Announcement2");
    routed = menu->ConnectOutput(end, "No Response", false);
    sameSource = menu->ConnectOutput(other, "Invalid Choice", false);
    sameTarget = other->ConnectOutput(end, "Done", false);
    otherTarget = third->ConnectOutput(other, "Done", false);
    // A goto still waiting for its route adds nothing to the cost of a step, so the flag is
    // cleared to make these lines count as obstacles. The check is an EXPECT with an if, since an
    // ASSERT returns from its function and cannot be used in a constructor.
    for (Goto* line : {routed, sameSource, sameTarget, otherTarget}) {
      EXPECT_NE(line, nullptr);
      if (line)
        line->ClearFlags(Goto::kFlagRoutePending);
    }
  }

  // One step of the start path from (0, 0) toward (1000, 0) after the obstacles are placed.
  Path* OneStep(int32_t x, int32_t y, int direction) {
    // The target reaches 30 to each side of the row. The caller reads the step and then closes the
    // search with EndSearch; the search stays open on return because the step belongs to it. A
    // null result means that the search could not begin.
    RECT t = {980, -30, 1020, 30};
    if (!router.BeginSearch(*routed, canvas, 0, 0, 1000, 0, t))
      return nullptr;
    Path* start = router.NewPath(nullptr);
    start->id = 1;
    Path* step = router.NewPath(start);
    step->Extend(x, y, direction);
    return step;
  }

  ObstacleCanvas canvas;
  QuietRouter router;
  PowerBlock* menu = nullptr;
  PowerBlock* end = nullptr;
  PowerBlock* other = nullptr;
  PowerBlock* third = nullptr;
  Goto* routed = nullptr;
  Goto* sameSource = nullptr;
  Goto* sameTarget = nullptr;
  Goto* otherTarget = nullptr;
};

TEST_F(GotoRouter, AFreeRowIsAStraightRunOfRightStepsLandingOnTheEnd) {
  RECT t = {480, 20, 520, 80};
  std::vector<RoutePoint> path;
  ASSERT_TRUE(router.RouteGoto(*routed, canvas, 0, 50, 500, 50, t, path));
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front().x, 500);
  EXPECT_EQ(path.front().y, 50);
  // The points show the change of stride: at 360 there are 140 left, so the step is 40 and reaches
  // 400; there 100 are left and the steps drop to 12. From 484 another 12 would stop at 496, so
  // the last step is stretched to 16 and lands on 500.
  std::vector<int32_t> xs;
  for (auto point = path.rbegin(); point != path.rend(); ++point) {
    EXPECT_EQ(point->direction, R);
    EXPECT_EQ(point->y, 50);
    xs.push_back(point->x);
  }
  // 40 across while 120 or more away, then 12, the last landing on the end.
  EXPECT_EQ(xs, (std::vector<int32_t>{40, 80, 120, 160, 200, 240, 280, 320, 360, 400, 412, 424, 436, 448, 460, 472, 484,
                                      500}));
  EXPECT_EQ(t.left, 476) << "the target rectangle grows by 4";
  EXPECT_EQ(t.bottom, 84);
}

TEST_F(GotoRouter, ABlockOnTheRowIsGoneAround) {
  canvas.blocks.push_back({200, 20, 260, 80});
  RECT t = {480, 20, 520, 80};
  std::vector<RoutePoint> path;
  ASSERT_TRUE(router.RouteGoto(*routed, canvas, 0, 50, 500, 50, t, path));
  const RoutePoint* previous = nullptr;
  for (auto point = path.rbegin(); point != path.rend(); ++point) {
    const int32_t px = previous ? previous->x : 0, py = previous ? previous->y : 50;
    // The whole run between two points is tested, not just the points: a step from 180 to 280
    // would have both ends clear of the block and still pass through it.
    const RECT swept = {std::min(px, point->x), std::min(py, point->y), std::max(px, point->x), std::max(py, point->y)};
    EXPECT_FALSE(Meets(swept, canvas.blocks[0])) << point->x << "," << point->y;
    previous = &*point;
  }
  EXPECT_EQ(path.front().x, 500);
  EXPECT_EQ(path.front().y, 50);
}

// The steps of a path from the start point, from the start.
std::vector<RECT> Steps(const std::vector<RoutePoint>& path, int32_t sx, int32_t sy) {
  std::vector<RECT> steps;
  for (auto point = path.rbegin(); point != path.rend(); ++point) {
    // Sorting the ends makes each step a rectangle that Meets can take; for a step along an axis
    // one of its sides has length zero. The start parameters then serve as the running position,
    // so the next step begins where this one ended.
    steps.push_back({std::min(sx, point->x), std::min(sy, point->y), std::max(sx, point->x), std::max(sy, point->y)});
    sx = point->x, sy = point->y;
  }
  return steps;
}

TEST_F(GotoRouter, ASearchThatGivesUpTakesTheWayRoundTheBlocks) {
  // Every step costs a block crossing: the search spreads out and gives up.
  canvas.fog = true;
  canvas.blocks.push_back({1000, -200, 1100, 200});
  RECT t = {2980, 220, 3020, 280};
  std::vector<RoutePoint> path;
  ASSERT_TRUE(router.RouteGoto(*routed, canvas, 0, 50, 3000, 250, t, path));
  EXPECT_TRUE(router.LastSearchGaveUp());
  EXPECT_TRUE(router.LastRouteWasDetour());
  // The count stands one past the limit because the iteration that finds the limit exceeded has
  // been counted already.
  EXPECT_EQ(router.Iterations(), GotoBestFirstRouter::IterationLimit(0, 50, 3000, 250) + 1);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front().x, 3000);
  EXPECT_EQ(path.front().y, 250);
  int64_t length = 0;
  for (const RECT& step : Steps(path, 0, 50)) {
    EXPECT_TRUE(step.left == step.right || step.top == step.bottom);
    EXPECT_FALSE(Meets(step, canvas.blocks[0]));
    length += step.right - step.left + step.bottom - step.top;
  }
  // The plain distance is 3000 across and 250 - 50 = 200 down. The end's row, 250, lies below the
  // block's lower side at 200, so going down before the block costs no extra length.
  EXPECT_EQ(length, 3000 + 200) << "the shortest line round the block";
}

// Crossing a wall costs less than the long way round it, but a line does
// not run through blocks while there is a way round them.
TEST_F(GotoRouter, ALineFoundThroughBlocksGivesWayToOneRoundThem) {
  // On the straight row the steps ending at 200, 240 and 280 meet the wall, at 100 each, while
  // going round adds at least 2 * 950 of travel from row 50. The search therefore ends normally
  // with a line through the wall, and the detour replaces it afterwards.
  canvas.blocks.push_back({200, -1000, 260, 1000});
  RECT t = {480, 20, 520, 80};
  std::vector<RoutePoint> path;
  ASSERT_TRUE(router.RouteGoto(*routed, canvas, 0, 50, 500, 50, t, path));
  EXPECT_FALSE(router.LastSearchGaveUp());
  EXPECT_TRUE(router.LastRouteWasDetour());
  for (const RECT& step : Steps(path, 0, 50))
    EXPECT_FALSE(Meets(step, canvas.blocks[0]));
  EXPECT_EQ(path.front().x, 500);
  EXPECT_EQ(path.front().y, 50);

  // Without a way round (the canvas lists no boxes), the line found stands.
  struct NoBoxes : ObstacleCanvas {
    // The one box returned covers both the start and the end and reaches 5000 from the origin on
    // each axis, which leaves the detour no way out. RouteGoto then keeps the line through the
    // wall and still succeeds.
    void FindBlockBoxes(const RECT&, std::vector<RECT>& boxes) override { boxes = {{-5000, -5000, 5000, 5000}}; }
  } walled;
  // FindObstacles is inherited and reads this list, so the search meets the same wall as before;
  // the two canvases differ just in what they tell the detour.
  walled.blocks = canvas.blocks;
  // RouteGoto enlarges the rectangle it is given, so the second call gets a new one instead of t,
  // whose left side has already moved from 480 to 476.
  RECT t2 = {480, 20, 520, 80};
  ASSERT_TRUE(router.RouteGoto(*routed, walled, 0, 50, 500, 50, t2, path));
  EXPECT_FALSE(router.LastRouteWasDetour());
  bool crosses = false;
  for (const RECT& step : Steps(path, 0, 50))
    crosses = crosses || Meets(step, canvas.blocks[0]);
  EXPECT_TRUE(crosses);
}

// The three results fit twice the distance across plus down, held between the bounds: 2 * 40 = 80
// is raised to 250, 2 * (200 + 100) = 600 stands, and 2 * 600 = 1200 is cut to 1000.
TEST(GotoRouterLimits, TheIterationLimitLiesBetween250And1000) {
  EXPECT_EQ(GotoBestFirstRouter::IterationLimit(0, 0, 40, 0), 250);
  EXPECT_EQ(GotoBestFirstRouter::IterationLimit(0, 0, 200, 100), 600);
  EXPECT_EQ(GotoBestFirstRouter::IterationLimit(0, 0, 600, 0), 1000);
}

// One right step of 40 from the start toward an end 1000 away on the row: the
// step's own cost is 40 travelled and 960 estimated.
TEST_F(GotoRouter, TheCostOfAStepByWhatItMeets) {
  struct Case {
    const char* what;
    std::function<void()> place;
    // The values are 1000 plus the charges: 100 for a block, 1 for a crossing and 150 for running
    // alongside. A row with headX other than 40 has its step shortened by snapping; there the
    // distance travelled is compared and the value is not.
    int32_t value, blocks, crossings, parallels, headX;
  } cases[] = {
      {"nothing", [] {}, 1000, 0, 0, 0, 40},
      {"a block",
       [this] {
         canvas.blocks.push_back({20, -10, 30, 10});
       },
       1100, 1, 0, 0, 40},
      {"a goto to another block crossing",
       [this] {
         otherTarget->AddSegment(20, -50, 20, 50, -1);
         canvas.lines.push_back(otherTarget);
       },
       1001, 0, 1, 0, 40},
      {"a goto to the same block crossing",
       [this] {
         sameTarget->AddSegment(20, -50, 20, 50, -1);
         canvas.lines.push_back(sameTarget);
       },
       1000, 0, 0, 0, 40},
      {"alongside a goto to another block",
       [this] {
         otherTarget->AddSegment(-10, 1, 60, 1, -1);
         canvas.lines.push_back(otherTarget);
       },
       1150, 0, 0, 1, 40},
      {"alongside a goto to the same block, running the other way",
       [this] {
         // The segment lies one unit below the step and runs from 60 back to -10, against the
         // step's direction. Sharing the target does not help then, and the charge is the same as
         // for a stranger's line.
         sameTarget->AddSegment(60, 1, -10, 1, -1);
         canvas.lines.push_back(sameTarget);
       },
       1150, 0, 0, 1, 40},
      {"the entry segment of a goto to the same block, same way",
       [this] {
         sameTarget->AddSegment(-10, 1, 60, 1, -1);
         canvas.lines.push_back(sameTarget);
       },
       1000, 0, 0, 0, 40},
      {"a later segment of a goto to the same block, same way: snapped onto its end",
       [this] {
         // Segments are added from the target back, so this first one is the entry segment and the
         // next one is a later segment. The step would end at 40 but is pulled back to 30, where
         // that later segment ends.
         sameTarget->AddSegment(300, 1, 400, 1, -1);
         sameTarget->AddSegment(-10, 1, 30, 1, -1);
         canvas.lines.push_back(sameTarget);
       },
       1000, 0, 0, 0, 30},
      {"a goto waiting to be rerouted",
       [this] {
         otherTarget->AddSegment(-10, 1, 60, 1, -1);
         otherTarget->MarkForReroute();
         canvas.lines.push_back(otherTarget);
       },
       1000, 0, 0, 0, 40},
      {"the label of another block's goto",
       [this] {
         canvas.labels.push_back({otherTarget, {10, -5, 30, 5}});
       },
       1100, 1, 0, 0, 40},
      {"the label of a goto of the same block, stepping across",
       [this] {
         // The step runs from 0 to 40 and so passes over the label, which spans 10 to 30, without
         // ending in it.
         canvas.labels.push_back({sameSource, {10, -5, 30, 5}});
       },
       1000, 0, 0, 0, 40},
  };
  for (Case& c : cases) {
    canvas.blocks.clear();
    canvas.labels.clear();
    canvas.lines.clear();
    // These two gotos are the ones that the cases give segments or mark for a reroute. Both must
    // be put back, or a line from one case would be priced in the next.
    for (Goto* line : {sameTarget, otherTarget}) {
      line->DestroySegments();
      line->ClearFlags(Goto::kFlagRoutePending);
    }
    c.place();
    Path* step = OneStep(40, 0, R);
    ASSERT_NE(step, nullptr) << c.what;
    EXPECT_EQ(step->blockCrossings, c.blocks) << c.what;
    EXPECT_EQ(step->gotoCrossings, c.crossings) << c.what;
    EXPECT_EQ(step->parallels, c.parallels) << c.what;
    EXPECT_EQ(step->head->x, c.headX) << c.what;
    if (c.headX == 40)
      EXPECT_EQ(step->value, c.value) << c.what;
    else
      EXPECT_EQ(step->distance, c.headX) << c.what;
    router.EndSearch();
  }
}

TEST_F(GotoRouter, ATurnCosts50AndTheEstimateWeighsTheDirection) {
  RECT t = {980, -30, 1020, 30};
  ASSERT_TRUE(router.BeginSearch(*routed, canvas, 0, 0, 1000, 0, t));
  Path* start = router.NewPath(nullptr);
  Path* right = router.NewPath(start);
  ASSERT_TRUE(right->Extend(40, 0, R));
  Path* down = router.NewPath(right);
  ASSERT_TRUE(down->Extend(40, 20, D));
  EXPECT_EQ(down->turns, 1);
  // 60 travelled; 980 left, heading down off the end's column and below its row.
  EXPECT_EQ(down->estimate, 960 + 20 + 100);
  // The sum is 50 + 60 + 1080 = 1190, against 1000 for the straight step, so the search tries
  // going straight on well before turning.
  EXPECT_EQ(down->value, 50 + 60 + 1080);

  struct Case {
    // Being off the end's row and heading away each add 50. Past the entry the line must also get
    // round the target, which reaches 30 + 4 = 34 from the row once grown: from row 0 that is 34
    // out and 34 back, from row 10 it is 34 - 10 = 24 out and 34 back.
    int32_t x, y;
    int direction;
    int32_t estimate;
  } cases[] = {
      {500, 0, R, 500},                        // on the end's row, heading for it
      {500, 10, R, 510 + 50},                  // off the row
      {500, 0, L, 500 + 50},                   // on the row, heading away
      {500, 10, L, 510 + 100},                 // off the row, heading away
      {1000, 100, U, 100},                     // under the end, heading for it
      {1000, 100, D, 100 + 50},                // under the end, heading away
      {1100, 0, D, 100 + 34 + 34 + 50 + 50},   // past the entry, level with the grown target
      {1100, 10, R, 110 + 24 + 34 + 100 + 100} // past it, off the row, heading away
  };
  for (const Case& c : cases) {
    Path* path = router.NewPath(start);
    // The head is set by hand so that the estimate can be read at any point and direction without
    // going through Extend. The test made this segment itself and deletes it after the check.
    path->head = new (std::nothrow) PathSeg{nullptr, c.x, c.y, static_cast<uint8_t>(c.direction)};
    EXPECT_EQ(path->Estimate(), c.estimate) << c.x << "," << c.y << " " << c.direction;
    delete path->head;
  }
  router.EndSearch();
}

TEST_F(GotoRouter, EqualCostsGoByTheDistanceLeftThenByTheOlderLine) {
  RECT t = {980, -30, 1020, 30};
  ASSERT_TRUE(router.BeginSearch(*routed, canvas, 0, 0, 1000, 0, t));
  // With the end at 1000, these have 100 and 200 left to go. They live on the stack and are shared
  // by several paths, so they must last as long as the paths are compared.
  PathSeg nearer{nullptr, 900, 0, R}, farther{nullptr, 800, 0, R};
  struct Case {
    int32_t valueA, idA;
    PathSeg* headA;
    int32_t valueB, idB;
    PathSeg* headB;
    bool aFirst, bFirst;
  } cases[] = {
      {10, 9, &farther, 11, 1, &nearer, true, false}, // the smaller value
      {10, 9, &nearer, 10, 1, &farther, true, false}, // equal: nearer the end
      {10, 2, &nearer, 10, 3, &nearer, true, false},  // equal again: the older id
      {10, 2, &nearer, 10, 2, &nearer, false, false}, // a tie
  };
  for (const Case& c : cases) {
    Path* a = router.NewPath(nullptr);
    Path* b = router.NewPath(nullptr);
    a->value = c.valueA, a->id = c.idA, a->head = c.headA;
    b->value = c.valueB, b->id = c.idB, b->head = c.headB;
    // Both directions are checked because the order has to be strict: on a full tie neither path
    // precedes the other. In the first row the winner is farther away and has the higher id, which
    // shows that the value decides first.
    EXPECT_EQ(a->Precedes(*b), c.aFirst) << c.valueA << "/" << c.idA;
    EXPECT_EQ(b->Precedes(*a), c.bFirst) << c.valueB << "/" << c.idB;
  }
  router.EndSearch();
}

// The open set hands out the best path first, ties by their serial, and
// never a path taken out of it, whatever the order they came in.
TEST_F(GotoRouter, TheOpenSetGivesTheBestPathFirstAndSkipsRemovedOnes) {
  RECT t = {980, -30, 1020, 30};
  ASSERT_TRUE(router.BeginSearch(*routed, canvas, 0, 0, 1000, 0, t));
  PathSeg nearer{nullptr, 900, 0, R}, farther{nullptr, 800, 0, R};
  struct Made {
    int32_t value, id;
    PathSeg* head;
  } made[] = {{30, 1, &nearer},  {10, 5, &farther}, {10, 5, &nearer}, {20, 2, &nearer},
              {10, 4, &farther}, {10, 5, &nearer},  {40, 1, &nearer}, {10, 3, &farther}};
  OpenSet open;
  std::vector<Path*> paths;
  uint64_t serial = 0;
  for (const Made& m : made) {
    Path* path = router.NewPath(nullptr);
    path->value = m.value, path->id = m.id, path->head = m.head, path->serial = serial++;
    paths.push_back(path);
    open.insert(path);
  }
  open.erase(paths[3]);
  // Erasing a path that is already out must change nothing, so eight inserted paths less two
  // different ones leave six.
  open.erase(paths[3]);
  open.erase(paths[7]);
  EXPECT_EQ(open.size(), 6u);
  std::vector<Path*> taken;
  while (Path* path = open.PopFirst())
    taken.push_back(path);
  // Of the paths with value 10, numbers 2 and 5 are nearest the end and tie on id as well, so the
  // lower serial goes first. The two farther ones follow by id, 4 before 5, and then come the
  // values 30 and 40.
  EXPECT_EQ(taken, (std::vector<Path*>{paths[2], paths[5], paths[4], paths[1], paths[0], paths[6]}));
  EXPECT_TRUE(open.empty());
  open.insert(paths[3]);
  EXPECT_EQ(open.PopFirst(), paths[3]) << "a path may come back after the set ran empty";
  EXPECT_EQ(open.PopFirst(), nullptr);
  router.EndSearch();
}

// What a search keeps for the next one (the pool's blocks, the frontier
// index, the open set, the detour's memory) changes no route: the same
// search after others finds the same points.
TEST_F(GotoRouter, ASearchAfterOthersFindsWhatItFoundFirst) {
  canvas.blocks = {{200, 20, 260, 80}, {300, -200, 340, 30}, {1000, -200, 1100, 200}};
  struct Search {
    int32_t sx, sy, ex, ey;
    RECT target;
    bool fog;
  } searches[] = {
      {0, 50, 500, 50, {480, 20, 520, 80}, false},
      {0, 50, 3000, 250, {2980, 220, 3020, 280}, true}, // gives up and goes round
      {0, 0, 600, 400, {580, 370, 620, 430}, false},
  };
  std::vector<std::vector<RoutePoint>> first;
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < std::size(searches); ++i) {
      // The middle round runs the searches backwards, so a search follows different ones than in
      // the first round and meets different leftovers. The index is mapped back below to find the
      // matching first result.
      const Search& s = searches[round == 1 ? std::size(searches) - 1 - i : i];
      canvas.fog = s.fog;
      RECT t = s.target;
      std::vector<RoutePoint> path;
      ASSERT_TRUE(router.RouteGoto(*routed, canvas, s.sx, s.sy, s.ex, s.ey, t, path));
      // The pool is released before the path is compared, so the points must not depend on memory
      // from the pool.
      router.ReleaseRouterPool();
      const std::size_t which = round == 1 ? std::size(searches) - 1 - i : i;
      if (round == 0) {
        first.push_back(path);
        continue;
      }
      ASSERT_EQ(path.size(), first[which].size()) << "search " << which << ", round " << round;
      for (std::size_t k = 0; k < path.size(); ++k) {
        EXPECT_EQ(path[k].x, first[which][k].x) << which << "/" << k;
        EXPECT_EQ(path[k].y, first[which][k].y) << which << "/" << k;
        EXPECT_EQ(path[k].direction, first[which][k].direction) << which << "/" << k;
      }
    }
}

// Paths that reach a point again sweep the same rectangles: the canvas is
// asked once for each between two polls, and anew after a poll, when the
// dispatched messages may have changed what it shows.
TEST_F(GotoRouter, TheCanvasIsAskedOncePerRectangleBetweenPolls) {
  struct Asking : ObstacleCanvas {
    void FindObstacles(const RECT& rect, std::vector<RouteObstacle>& found) override {
      // The rectangle is stored as an array because the sets below need an ordering, which RECT
      // does not have.
      asked.back().push_back({rect.left, rect.top, rect.right, rect.bottom});
      ObstacleCanvas::FindObstacles(rect, found);
    }
    // There is one empty list from the start, so that back() has somewhere to put what is asked
    // before the first poll. Each poll then opens a new list.
    std::vector<std::vector<std::array<LONG, 4>>> asked{{}};
  } asking;
  asking.fog = true;
  asking.blocks.push_back({1000, -200, 1100, 200});
  router.onPoll = [&] {
    asking.asked.emplace_back();
    return true;
  };
  RECT t = {2980, 220, 3020, 280};
  std::vector<RoutePoint> path;
  ASSERT_TRUE(router.RouteGoto(*routed, asking, 0, 50, 3000, 250, t, path));
  EXPECT_TRUE(router.LastSearchGaveUp());
  ASSERT_GT(router.polls, 2);
  std::set<std::array<LONG, 4>> before;
  int askedAgain = 0;
  for (const auto& between : asking.asked) {
    const std::set<std::array<LONG, 4>> once(between.begin(), between.end());
    // A set drops duplicates, so a smaller size means that some rectangle was asked for twice with
    // no poll in between.
    EXPECT_EQ(once.size(), between.size()) << "a rectangle asked twice between two polls";
    for (const auto& rect : once)
      askedAgain += before.count(rect) != 0;
    before.insert(once.begin(), once.end());
  }
  EXPECT_GT(askedAgain, 0) << "what was asked before a poll is asked again after it";
}

TEST(RouterPool, AnEmptiedPoolHandsOutItsKeptBlocksAgain) {
  RouterPool pool;
  constexpr std::size_t kRecord = 1000;
  const std::size_t perBlock = RouterPool::kBlockSize / (kRecord + RouterPool::kRecordHeader);
  void* firstRecord = pool.Alloc(kRecord);
  ASSERT_NE(firstRecord, nullptr);
  // The count starts at 1 because the first record is already taken. Together the records fill
  // exactly kKeptBlocks + 8 blocks, so the later Reset has eight more than it keeps.
  for (std::size_t i = 1; i < perBlock * (RouterPool::kKeptBlocks + 8); ++i)
    ASSERT_NE(pool.Alloc(kRecord), nullptr);
  EXPECT_EQ(pool.BlockCount(), RouterPool::kKeptBlocks + 8);
  pool.Reset();
  EXPECT_EQ(pool.BlockCount(), RouterPool::kKeptBlocks);
  EXPECT_EQ(pool.Alloc(kRecord), firstRecord) << "the first block, empty again";
  for (std::size_t i = 1; i < perBlock * 3; ++i)
    ASSERT_NE(pool.Alloc(kRecord), nullptr);
  EXPECT_EQ(pool.BlockCount(), RouterPool::kKeptBlocks) << "no block is made while a kept one is free";
  // Each record also needs its header, so a request for the full block size cannot fit even in an
  // empty block and gives null.
  EXPECT_EQ(pool.Alloc(RouterPool::kBlockSize), nullptr) << "a record larger than a block";
}

TEST_F(GotoRouter, AStraightStepKeepsItsLineAndATurnFoundsANewOne) {
  RECT t = {480, 20, 520, 80};
  std::vector<RoutePoint> path;
  int32_t firstIds = 0;
  router.onPoll = [&] {
    // Each poll overwrites this, so the value checked below is the one seen at the last poll.
    firstIds = router.nextId;
    return true;
  };
  ASSERT_TRUE(router.RouteGoto(*routed, canvas, 0, 50, 500, 50, t, path));
  EXPECT_EQ(firstIds, 1) << "the counter restarts at 1 with the start path";
  EXPECT_GT(router.nextId, 5) << "every turn takes a new id";
}

TEST_F(GotoRouter, EscapeAtAPollGivesUp) {
  RECT t = {480, 20, 520, 80};
  std::vector<RoutePoint> path;
  router.onPoll = [] { return false; };
  // The canvas has no listed blocks, so the fog alone is what the search would have to struggle
  // with when the first poll stops it.
  canvas.fog = true;
  EXPECT_FALSE(router.RouteGoto(*routed, canvas, 0, 50, 500, 50, t, path));
  EXPECT_TRUE(path.empty()) << "no way round the blocks either";
  EXPECT_FALSE(router.LastRouteWasDetour());
  EXPECT_EQ(router.polls, 1) << "the first poll comes in the first iteration";
}

// While a search dispatches messages, a route asked for another goto takes
// the simple route, one asked for the goto being routed changes nothing, and
// the running search ends with its own path.
TEST_F(GotoRouter, ARouteAskedForInsideThePumpSparesTheOuterOne) {
  services.options = DiagramServices::kSmartRoutingOption;
  canvas.outputs[menu] = {100, 50, 6};
  canvas.rects[menu] = {80, 20, 120, 80};
  canvas.entries[end] = {500, 50, 0, 0};
  canvas.rects[end] = {480, 20, 520, 80};
  canvas.outputs[third] = {100, 300, 6};
  canvas.rects[third] = {80, 270, 120, 330};
  canvas.entries[other] = {500, 400, 0, 0};
  canvas.rects[other] = {480, 370, 520, 430};
  int nestedSearches = 0;
  router.onPoll = [&] {
    // A nested search would poll as well and raise the count above 1, so polls - 1 tells whether
    // either inner Route started one. The test for the first poll also keeps the callback from
    // nesting again.
    if (router.polls == 1) {
      otherTarget->Route(canvas);
      routed->Route(canvas);
      nestedSearches = router.polls - 1;
    }
    return true;
  };
  routed->Route(canvas);
  EXPECT_EQ(nestedSearches, 0);
  // Rows come from the entry back to the exit. The line leaves at 100 and runs to 116, enters over
  // the run from 490 to 500, and turns down halfway between the two: (116 + 490) / 2 = 303.
  EXPECT_EQ(Rows(*otherTarget), (std::vector<SegmentRow>{{490, 400, 500, 400},
                                                         {303, 400, 490, 400},
                                                         {303, 300, 303, 400},
                                                         {116, 300, 303, 300},
                                                         {100, 300, 116, 300}}))
      << "three segments between exit and entry";
  const std::vector<SegmentRow> rows = Rows(*routed);
  for (const SegmentRow& row : rows)
    EXPECT_EQ(row.y1, 50) << "the outer search's straight row";
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().x2, 500);
  EXPECT_EQ(rows.back().x1, 100);
  EXPECT_FALSE(router.IsRouting());
  // The next search runs again.
  otherTarget->Route(canvas);
  // The count was 1 inside the callback, and this call comes after the outer search has ended, so
  // the simple route is no longer forced on the other goto.
  EXPECT_GT(router.polls, 1);
}

} // namespace
