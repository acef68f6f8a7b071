/*
 * Checks how a goto line gets its segments: the simple route, the edits by hand, and the path
 * taken over from an automatic router. The fixture joins two blocks with one line and keeps their
 * positions in a canvas double, so a test moves an end by changing the canvas and then calls Route
 * or GetSegments. Results are compared as rows listed from the target back to the source, which
 * makes index 0 the piece that enters the target. The smart routing tests also turn on the option
 * and register a router double that replies with a prepared path.
 */
#include "DiagramTestKit.h"

#include <Goto.h>
#include <GotoAutoRouter.h>
#include <Segment.h>

#include <vector>

namespace {

using Rows_ = std::vector<SegmentRow>;

// The Announcement's output box centre and half-width, and its target's entry.
constexpr int32_t kOutX = 100, kOutY = 50, kHalfWidth = 6;

class SegmentsAndRouting : public DiagramTest {
protected:
  // The source covers 80 to 120 by 20 to 80 with its output in the centre at (100, 50). The
  // expected coordinates in the tests follow from these numbers and from the target at (300, 150).
  SegmentsAndRouting() {
    source = AddBlock(vok::kBlockAnnouncement, "Announcement1");
    target = AddBlock(vok::kBlockEnd, "End");
    line = source->ConnectOutput(target, "Done", false);
    canvas.outputs[source] = {kOutX, kOutY, kHalfWidth};
    canvas.rects[source] = {80, 20, 120, 80};
    PlaceTarget(300, 150);
  }

  void PlaceTarget(int32_t x, int32_t y) {
    // The third value is the captions' overhang, which lengthens the entry of a distant target;
    // with 0 the entry stays at 10 units.
    canvas.entries[target] = {x, y, 0, 0};
    // The entry point is the centre of a rectangle of 40 by 60: (300, 150) gives 280 to 320 by 120
    // to 180.
    canvas.rects[target] = {x - 20, y - 30, x + 20, y + 30};
  }

  // A route of the given rows, index 0 first, as if drawn by hand.
  void SetRows(const Rows_& rows) {
    // The old route goes first, so that the line holds exactly the given rows.
    line->DestroySegments();
    for (const SegmentRow& r : rows)
      line->AddSegment(r.x1, r.y1, r.x2, r.y2, -1);
  }

  // The three-segment route to a target at (300, 150), exit 16 and entry 10 long.
  const Rows_ zRoute = {
      {290, 150, 300, 150}, {203, 150, 290, 150}, {203, 50, 203, 150}, {116, 50, 203, 50}, {100, 50, 116, 50}};

  AppServicesDouble appServices; // the status line of the base library
  CanvasDouble canvas;
  PowerBlock* source = nullptr;
  PowerBlock* target = nullptr;
  Goto* line = nullptr;
};

TEST(Segments, DirectionsAndPoints) {
  struct Case {
    int32_t x1, y1, x2, y2;
    int direction;
    bool point;
  } cases[] = {
      {0, 0, 10, 0, Segment::kRight, false}, {0, 0, 0, 10, Segment::kDown, false}, {10, 0, 0, 0, Segment::kLeft, false},
      {0, 10, 0, 0, Segment::kUp, false},    {5, 5, 5, 5, Segment::kUp, true}, // zero length counts as up
  };
  for (const Case& c : cases) {
    // The segment belongs to no goto here, as direction and length come from its points alone.
    Segment s(nullptr, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(s.Direction(), c.direction) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    EXPECT_EQ(s.IsPoint(), c.point) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

// The exit ends at 100 + 6 + 10 = 116 and the entry starts at 300 - 10 = 290, so the vertical
// stands at (116 + 290) / 2 = 203. Asking for the segments of a pending line is enough to have it
// routed.
TEST_F(SegmentsAndRouting, ATargetInFrontGetsAZWithItsVerticalInTheMiddle) {
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->IsRoutePending());
  line->GetSegments(canvas);
  EXPECT_EQ(Rows(*line), zRoute);
  EXPECT_FALSE(line->IsRoutePending());
  EXPECT_TRUE(line->SegmentAt(0)->IsFirst());
  EXPECT_FALSE(line->SegmentAt(1)->IsFirst());
}

// The line leaves to the right and enters from the left even with the target behind, so it needs a
// row leading back. That row is at 100, midway between the source's bottom at 80 and the target's
// top at 120.
TEST_F(SegmentsAndRouting, ATargetBehindGetsAUUnderTheBlocks) {
  PlaceTarget(40, 150); // rectangle 20..60 by 120..180, under the source's bottom 80
  line->Route(canvas);
  EXPECT_EQ(
      Rows(*line),
      (Rows_{{30, 150, 40, 150}, {30, 100, 30, 150}, {116, 100, 30, 100}, {116, 50, 116, 100}, {100, 50, 116, 50}}));
}

TEST_F(SegmentsAndRouting, TheDetourRowOfTargetsBehind) {
  struct Case {
    RECT targetRect;
    int32_t row;
  } cases[] = {
      {{20, 120, 60, 180}, 100}, // under the source: half way down to the target
      {{20, -80, 60, 0}, 10},    // above it: half way up from the target
      {{20, 40, 60, 85}, 95},    // level with it: under the lower of the two
  };
  // The entry point stays the same in each case, so the rectangle alone decides the row. Above, it
  // is midway between 0 and the source's top 20; for the overlapping pair it is the lower bottom,
  // 85, plus 10.
  for (const Case& c : cases) {
    canvas.entries[target] = {40, 150, 0, 0};
    canvas.rects[target] = c.targetRect;
    line->Route(canvas);
    // Index 2 is the row leading back only in a route of five pieces, hence the assertion before
    // it is read.
    ASSERT_EQ(line->SegmentCount(), 5);
    EXPECT_EQ(line->SegmentAt(2)->y1, c.row) << c.targetRect.top;
  }
}

TEST_F(SegmentsAndRouting, ExitAndEntryLengthsNearTheTarget) {
  // A single active output with the target just in front: short exit and entry.
  PowerBlock* begin = AddBlock(vok::kBlockBegin, "Begin");
  Goto* start = begin->ConnectOutput(target, "Start", false);
  canvas.outputs[begin] = {100, 50, 6};
  // The target is only 30 units ahead of the output. The exit shrinks to 6 + 4 = 10, and the
  // overhang of 30 is ignored for the entry, or the two pieces would overlap.
  canvas.entries[target] = {130, 60, 30, 20};
  start->Route(canvas);
  ASSERT_GE(start->SegmentCount(), 2);
  EXPECT_EQ(Rows(*start).back(), (SegmentRow{100, 50, 110, 50})) << "exit w + 4";
  EXPECT_EQ(Rows(*start).front(), (SegmentRow{120, 60, 130, 60})) << "entry 10";
  // Farther away the captions' overhang decides the entry.
  canvas.entries[target] = {300, 150, 30, 20};
  start->Route(canvas);
  EXPECT_EQ(Rows(*start).back(), (SegmentRow{100, 50, 116, 50})) << "exit w + 10";
  EXPECT_EQ(Rows(*start).front(), (SegmentRow{262, 150, 300, 150})) << "entry 30 + 8";
}

TEST_F(SegmentsAndRouting, AStubIsOneShortSegmentWhereverTheTargetIs) {
  for (int32_t flag : {Goto::kFlagStub, Goto::kFlagLabelStub}) {
    line->ClearFlags(Goto::kFlagStub | Goto::kFlagLabelStub);
    // The hand-edited flag is set on purpose: routing a stub must discard it and still give the
    // fixed piece of 24 units, from 100 to 124.
    line->SetFlags(flag | Goto::kFlagHandEdited);
    for (int32_t tx : {40, 300, 900}) {
      PlaceTarget(tx, 400);
      line->Route(canvas);
      EXPECT_EQ(Rows(*line), (Rows_{{100, 50, 124, 50}})) << flag << " " << tx;
      EXPECT_FALSE(line->TestFlags(Goto::kFlagHandEdited));
    }
  }
}

TEST_F(SegmentsAndRouting, AnInactiveOutputIsNotDrawn) {
  // Routed once while the output is still shown, so that the empty result below comes from hiding
  // it and not from a line that never had segments.
  line->Route(canvas);
  source->FindGotoBlock("Done")->SetShown(0);
  line->MarkForReroute();
  EXPECT_EQ(line->GetSegments(canvas).getItemsInContainer(), 0);
}

// A vertical segment takes only the x of the new position, which is why 999 has no effect. The
// horizontals on both sides follow with their ends from 203 to 250, and no piece is added.
TEST_F(SegmentsAndRouting, MovingAMiddleSegmentStretchesPerpendicularNeighbours) {
  line->Route(canvas);
  line->MoveSegment(*line->SegmentAt(2), 250, 999);
  EXPECT_EQ(
      Rows(*line),
      (Rows_{{290, 150, 300, 150}, {250, 150, 290, 150}, {250, 50, 250, 150}, {116, 50, 250, 50}, {100, 50, 116, 50}}));
  EXPECT_TRUE(line->TestFlags(Goto::kFlagHandEdited));
}

// Neighbours in the same direction cannot stretch to follow a sideways move. Going from y 150 to
// 120 therefore adds a vertical of 30 units at each end, and three pieces become five.
TEST_F(SegmentsAndRouting, MovingASegmentBetweenParallelNeighboursInsertsConnectors) {
  SetRows({{300, 150, 310, 150}, {200, 150, 300, 150}, {100, 150, 200, 150}});
  line->MoveSegment(*line->SegmentAt(1), 999, 120);
  EXPECT_EQ(Rows(*line), (Rows_{{300, 150, 310, 150},
                                {300, 120, 300, 150},
                                {200, 120, 300, 120},
                                {200, 150, 200, 120},
                                {100, 150, 200, 150}}));
}

TEST_F(SegmentsAndRouting, TheFirstAndLastSegmentsDoNotMove) {
  line->Route(canvas);
  for (int index : {0, 4}) {
    // Cleared before each try, so that the check below shows that the refused move did not set it.
    line->ClearFlags(Goto::kFlagHandEdited);
    line->MoveSegment(*line->SegmentAt(index), 250, 250);
    EXPECT_EQ(Rows(*line), zRoute);
    EXPECT_FALSE(line->TestFlags(Goto::kFlagHandEdited));
    ASSERT_FALSE(appServices.statusTexts.empty());
    EXPECT_EQ(appServices.statusTexts.back().text, "Can not move first or last segments in a goto line.");
  }
  EXPECT_EQ(boxes.Events(), (std::vector<std::string>{"beep:48", "beep:48"}));
}

// Only the y of the break point matters on a vertical segment, so 500 is ignored and the cut is at
// 100. The half nearer the target comes first, and joining from the other half restores the route.
TEST_F(SegmentsAndRouting, BreakingAndJoiningASegment) {
  line->Route(canvas);
  line->BreakSegment(*line->SegmentAt(2), 500, 100);
  EXPECT_EQ(line->SegmentCount(), 6);
  EXPECT_EQ(Rows(*line)[2], (SegmentRow{203, 100, 203, 150}));
  EXPECT_EQ(Rows(*line)[3], (SegmentRow{203, 50, 203, 100}));
  EXPECT_TRUE(line->TestFlags(Goto::kFlagHandEdited));
  line->JoinSegments(*line->SegmentAt(3));
  EXPECT_EQ(Rows(*line), zRoute);
}

// The join starts at 50 to 100, passes over the piece of zero length and merges with 100 to 150,
// so four rows become two.
TEST_F(SegmentsAndRouting, JoiningWalksTowardTheTargetOverZeroLengthPieces) {
  SetRows({{300, 150, 310, 150}, {250, 100, 250, 150}, {250, 100, 250, 100}, {250, 50, 250, 100}});
  line->JoinSegments(*line->SegmentAt(3));
  EXPECT_EQ(Rows(*line), (Rows_{{300, 150, 310, 150}, {250, 50, 250, 150}}));

  // Toward the target only: the segment before it in travel is not looked at.
  SetRows({{300, 150, 310, 150}, {250, 100, 300, 150}, {250, 50, 250, 100}, {250, 0, 250, 50}});
  // The next piece toward the target is diagonal and cannot be joined. The one from 0 to 50 would
  // line up but lies toward the source, so nothing changes and the status line says why.
  line->JoinSegments(*line->SegmentAt(2));
  EXPECT_EQ(line->SegmentCount(), 4);
  EXPECT_EQ(appServices.statusTexts.back().text,
            "Segments must be in same direction and aligned before they can be joined.");
}

// In travel order the first line goes left from 150 to 100 and then right to 200, which leaves 150
// to 200. The second goes right to 50 and back to 20, which leaves 0 to 20. A single segment has
// nothing to merge with.
TEST_F(SegmentsAndRouting, DoubledBackPiecesAtTheEndsAreMerged) {
  SetRows({{100, 50, 200, 50}, {150, 50, 100, 50}, {150, 0, 150, 50}});
  line->MergeCollinear();
  EXPECT_EQ(Rows(*line), (Rows_{{150, 50, 200, 50}, {150, 0, 150, 50}}));

  SetRows({{20, 40, 20, 0}, {50, 0, 20, 0}, {0, 0, 50, 0}});
  line->MergeCollinear();
  EXPECT_EQ(Rows(*line), (Rows_{{20, 40, 20, 0}, {0, 0, 20, 0}}));

  SetRows({{0, 0, 50, 0}});
  line->MergeCollinear();
  EXPECT_EQ(line->SegmentCount(), 1);
}

// The target moves by (20, 20). The edited vertical at 250 stays, the horizontal at y 150 is
// stretched to the new entry start at 310, and a connector down to 170 is added, so the route
// grows to six pieces.
TEST_F(SegmentsAndRouting, AHandEditedRouteFollowsAMovedTarget) {
  line->Route(canvas);
  line->MoveSegment(*line->SegmentAt(2), 250, 0);
  PlaceTarget(320, 170);
  line->MarkForReroute();
  line->GetSegments(canvas);
  EXPECT_EQ(Rows(*line), (Rows_{{310, 170, 320, 170},
                                {310, 150, 310, 170},
                                {250, 150, 310, 150},
                                {250, 50, 250, 150},
                                {116, 50, 250, 50},
                                {100, 50, 116, 50}}));
  EXPECT_TRUE(line->TestFlags(Goto::kFlagHandEdited));
}

// Only the source's end is rebuilt: a new exit from 80 to 90 at y 60 and a connector up to the old
// row at 50. The pieces from the edited vertical to the target stay as they were.
TEST_F(SegmentsAndRouting, AHandEditedRouteFollowsAMovedSource) {
  line->Route(canvas);
  line->MoveSegment(*line->SegmentAt(2), 250, 0);
  canvas.outputs[source] = {80, 60, kHalfWidth};
  line->Route(canvas);
  EXPECT_EQ(Rows(*line), (Rows_{{290, 150, 300, 150},
                                {250, 150, 290, 150},
                                {250, 50, 250, 150},
                                {90, 50, 250, 50},
                                {90, 60, 90, 50},
                                {80, 60, 90, 60}}));
}

// Both ends move by the same (10, 20), so the route is shifted as a whole and needs no connectors.
// The expected rows are worked out before anything moves.
TEST_F(SegmentsAndRouting, AHandEditedRouteMovesWholeWithBothEnds) {
  line->Route(canvas);
  line->MoveSegment(*line->SegmentAt(2), 250, 0);
  Rows_ moved = Rows(*line);
  for (SegmentRow& r : moved)
    r = {r.x1 + 10, r.y1 + 20, r.x2 + 10, r.y2 + 20};
  canvas.outputs[source] = {kOutX + 10, kOutY + 20, kHalfWidth};
  PlaceTarget(310, 170);
  line->Route(canvas);
  EXPECT_EQ(Rows(*line), moved);
}

// The target jumps from the right of the source to its left, where the edited shape no longer
// fits. The edit is given up: the line becomes the U of a target behind and loses its hand-edited
// flag.
TEST_F(SegmentsAndRouting, ARouteThatTurnedOverIsRoutedAnew) {
  line->Route(canvas);
  line->MoveSegment(*line->SegmentAt(2), 250, 0);
  PlaceTarget(40, 150);
  line->Route(canvas);
  EXPECT_EQ(line->SegmentCount(), 5);
  EXPECT_EQ(Rows(*line).front(), (SegmentRow{30, 150, 40, 150}));
  EXPECT_FALSE(line->TestFlags(Goto::kFlagHandEdited));
}

// Stands in for the best-first router: answers a path it was given.
class RouterDouble : public GotoAutoRouter {
public:
  // Registers itself for the lifetime of the object and puts the earlier router back at the end,
  // so a test needs only a local variable and no later test sees this one.
  RouterDouble() : m_previous(SetGotoAutoRouter(this)) {}
  ~RouterDouble() override { SetGotoAutoRouter(m_previous); }

  bool RouteGoto(Goto&, GotoRouteCanvas&, int32_t sx, int32_t sy, int32_t ex, int32_t ey, RECT& targetRect,
                 std::vector<RoutePoint>& path) override {
    calls.push_back({sx, sy, ex, ey});
    rect = targetRect;
    // Read during the call, because the window is enabled again by the time Route returns. Only
    // tests that set mainWindow can use the result, since a null handle counts as disabled.
    windowEnabled = IsWindowEnabled(mainWindow) != FALSE;
    path = answer;
    return found;
  }
  void ReleaseRouterPool() override { ++releases; }

  HWND mainWindow = nullptr;
  std::vector<RoutePoint> answer;
  bool found = true;
  std::vector<SegmentRow> calls; // (sx, sy) - (ex, ey)
  RECT rect = {};
  bool windowEnabled = true;
  int releases = 0;

private:
  GotoAutoRouter* m_previous;
};

TEST_F(SegmentsAndRouting, SmartRoutingTakesTheRoutersPathWithoutItsStraightRuns) {
  services.options = DiagramServices::kSmartRoutingOption;
  RouterDouble router;
  router.mainWindow = frame.Handle();
  const int R = Segment::kRight, D = Segment::kDown;
  // Points run from the target back to the source, each with the direction of the step arriving
  // there. Those at x 250, y 100 and x 156 lie inside straight runs and must not become segments
  // of their own.
  router.answer = {{290, 150, R}, {250, 150, R}, {196, 150, D}, {196, 100, D}, {196, 50, R}, {156, 50, R}};
  line->Route(canvas);
  EXPECT_EQ(
      Rows(*line),
      (Rows_{{290, 150, 300, 150}, {196, 150, 290, 150}, {196, 50, 196, 150}, {116, 50, 196, 50}, {100, 50, 116, 50}}));
  ASSERT_EQ(router.calls.size(), 1u);
  // The router is asked only for the part between the end of the exit and the start of the entry;
  // those two pieces are added around its path.
  EXPECT_EQ(router.calls[0], (SegmentRow{116, 50, 290, 150}));
  EXPECT_EQ(router.rect.left, 280);
  EXPECT_EQ(router.rect.bottom, 180);
  EXPECT_FALSE(router.windowEnabled) << "the main window is disabled while the router runs";
  EXPECT_TRUE(IsWindowEnabled(frame.Handle()));
  EXPECT_EQ(router.releases, 1);
  EXPECT_EQ(services.statusLine, (std::vector<std::string>{"2:Routing goto lines.", "<cleared>"}));
}

// A page built anew routes all its lines in one batch: the progress text is
// shown once and cleared once, and each line tells the frame once that the
// program changed, however many segments it has.
TEST_F(SegmentsAndRouting, LinesRoutedInABatchShareOneProgressTextAndEachTellsTheFrameOnce) {
  services.options = DiagramServices::kSmartRoutingOption;
  RouterDouble router;
  router.mainWindow = frame.Handle();
  const int R = Segment::kRight, D = Segment::kDown;
  router.answer = {{290, 150, R}, {250, 150, R}, {196, 150, D}, {196, 100, D}, {196, 50, R}, {156, 50, R}};
  PowerBlock* begin = AddBlock(vok::kBlockBegin, "Begin");
  Goto* start = begin->ConnectOutput(target, "Start", false);
  canvas.outputs[begin] = {kOutX, kOutY + 200, kHalfWidth};
  // Building the second line may already have written here, and the comparisons below expect only
  // the texts of the batch.
  services.statusLine.clear();
  {
    // The block around the batch matters: the progress text is cleared when this object is
    // destroyed at its end, so the check inside must still find the text uncleared.
    GotoRouteBatch batch;
    for (Goto* routed : {line, start}) {
      // The counter keeps growing over the test, so the difference across one Route call is what
      // counts.
      const int tells = services.commandUpdates;
      routed->Route(canvas);
      EXPECT_GE(routed->SegmentCount(), 3);
      EXPECT_EQ(services.commandUpdates - tells, 1) << routed->GetName();
    }
    EXPECT_EQ(services.statusLine, (std::vector<std::string>{"2:Routing goto lines."})) << "not cleared between lines";
  }
  EXPECT_EQ(services.statusLine, (std::vector<std::string>{"2:Routing goto lines.", "<cleared>"}));
  EXPECT_EQ(router.calls.size(), 2u);

  services.statusLine.clear();
  // No batch exists any more, so this call has to show and clear the text by itself.
  line->Route(canvas);
  EXPECT_EQ(services.statusLine, (std::vector<std::string>{"2:Routing goto lines.", "<cleared>"}))
      << "a line routed alone shows and clears its own text";
}

// A failed search must still end with the pool released once, and the line gets the same rows as
// without smart routing.
TEST_F(SegmentsAndRouting, WhenTheRouterGivesUpTheSimpleRouteIsDrawn) {
  services.options = DiagramServices::kSmartRoutingOption;
  RouterDouble router;
  router.found = false;
  line->Route(canvas);
  EXPECT_EQ(Rows(*line), zRoute);
  EXPECT_EQ(router.releases, 1);
}

TEST_F(SegmentsAndRouting, EscapeBeforeTheSearchFallsBackToTheSimpleRoute) {
  services.options = DiagramServices::kSmartRoutingOption;
  RouterDouble router;
  // The key is posted before Route starts, so it is already waiting in the queue when the line is
  // about to be searched. The router is then not called and no progress text appears.
  PostMessageA(frame.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  line->Route(canvas);
  EXPECT_TRUE(router.calls.empty());
  EXPECT_EQ(Rows(*line), zRoute);
  EXPECT_TRUE(IsWindowEnabled(frame.Handle()));
  EXPECT_TRUE(services.statusLine.empty());
}

// The router is registered but the option is left off, which shows that registering one is not
// enough to have it used.
TEST_F(SegmentsAndRouting, WithoutSmartRoutingTheRouterIsNotAsked) {
  RouterDouble router;
  line->Route(canvas);
  EXPECT_TRUE(router.calls.empty());
  EXPECT_EQ(Rows(*line), zRoute);
}

} // namespace
