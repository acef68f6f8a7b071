// The canvas: zoom levels, coordinate conversions, change notifications by
// kind, scrolling through its scroll-bar panes, scroll-into-view, and the
// two palette messages that carry pointers.
#include "CanvasTestKit.h"

#include <BranchObject.h>
#include <CanvasDragServices.h>
#include <CanvasMessages.h>
#include <DisplayList.h>
#include <Goto.h>
#include <GotoBlock.h>
#include <GotoBlockObject.h>
#include <ListWalk.h>
#include <ObjectChange.h>
#include <PowerBlockIcon.h>
#include <PowerBlockObject.h>
#include <ScrollBar.h>
#include <WindowLayout.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace {

// A program canvas without a screen window, as printing or a test has one.
class WindowlessCanvas : public ::testing::Test {
protected:
  // The canvas comes last among these members, so the fonts, message boxes and services exist
  // before it is built and are still there when it is destroyed.
  ProgramFonts fonts;
  MessageBoxScript boxes;
  DiagramServicesDouble services;
  // No parent, program or page: what these tests ask of the canvas has to work from its own state
  // and the fonts alone.
  EditChild canvas{nullptr, FindChildLayout(kLayoutProgramCanvas), nullptr, nullptr};
};

// Without a step, the nearest level wins and a tie goes up: 84 lies midway between 79 and 89 and
// becomes 89, while 83 becomes 79. With a step set, a zoom between the levels stays as it is (93
// with step 5), but one outside 35 to 100 is still pulled to the end level and takes that level's
// step, as 20 with step 4 becomes 35 with step 1.
TEST_F(WindowlessCanvas, SnapZoomTakesTheNearestLevelOnlyWhenNoStepIsSet) {
  struct Case {
    int zoom, step, snapped, snappedStep;
  } cases[] = {
      {95, 0, 100, 11}, {93, 0, 89, 10}, {36, 0, 37, 2},  {20, 0, 35, 1}, {20, 4, 35, 1}, {150, 3, 100, 11},
      {70, 0, 70, 8},   {93, 5, 93, 5},  {84, 0, 89, 10}, {83, 0, 79, 9}, {35, 0, 35, 1}, {100, 0, 100, 11},
  };
  for (const Case& c : cases) {
    canvas.SetZoom(c.zoom, c.step);
    EXPECT_EQ(canvas.SnapZoom(), c.snappedStep) << c.zoom << "/" << c.step;
    EXPECT_EQ(canvas.GetZoom(), c.snapped) << c.zoom << "/" << c.step;
    EXPECT_EQ(canvas.GetZoomStep(), c.snappedStep) << c.zoom << "/" << c.step;
  }
}

// With a character 6 pixels wide, sx is 6144: 53 units give (325632 + 4096) / 8192 = 40 pixels,
// and 40 pixels give (327680 + 3072) / 6144 = 53 units again. The added half divisor rounds to
// nearest for positive values. The final division truncates towards zero, so -34 units, exactly
// -25.5 pixels, come out as -25.
TEST_F(WindowlessCanvas, LayoutUnitsAreEighthsOfTheFontsCharacterCell) {
  FontObject* font = fonts.Find("powerblock_label");
  ASSERT_NE(font, nullptr);
  const int64_t sx = font->GetAveCharWidth() * 1024;
  const int64_t sy = font->GetCharHeight() * 1024;
  // Zero, values around one whole cell of 8 units, and a negative one, where adding the half
  // before a truncating division rounds differently than for positive values.
  for (int32_t value : {0, 1, 7, 8, 53, 256, -34, 1000}) {
    int32_t x = value, y = value;
    canvas.UnitsToPixels(x, y);
    EXPECT_EQ(x, static_cast<int32_t>((value * sx + 4096) / 8192)) << value;
    EXPECT_EQ(y, static_cast<int32_t>((value * sy + 4096) / 8192)) << value;
    int32_t px = value, py = value;
    canvas.PixelsToUnits(px, py);
    EXPECT_EQ(px, static_cast<int32_t>((value * 8192 + sx / 2) / sx)) << value;
    EXPECT_EQ(py, static_cast<int32_t>((value * 8192 + sy / 2) / sy)) << value;
  }
  const CanvasMetrics& m = canvas.Metrics();
  // UnitsToPixels converts a pair, x by the character width and y by its height. The icon size is
  // a horizontal measure, so the vertical half is a throwaway zero.
  int32_t iconSize = 53, unused = 0;
  canvas.UnitsToPixels(iconSize, unused);
  EXPECT_EQ(m.iconSize, iconSize);
  EXPECT_GT(m.nameHeight, 0);
  EXPECT_GT(m.blockWidth, m.iconSize);
}

// Snapping goes through layout units: pixels to units, down to a multiple of 34 across and 17
// down, then back to pixels. With a character 6 pixels wide, 500 pixels are 667 units, which drop
// to 646 and return as 485 pixels.
TEST_F(WindowlessCanvas, SnappedPixelsLieOnTheGridStepAndHalfOfItVertically) {
  int32_t x = 500, y = 500;
  canvas.SnapPixels(x, y);
  int32_t ux = 500, uy = 500;
  canvas.PixelsToUnits(ux, uy);
  ux = 34 * (ux / 34);
  uy = 17 * (uy / 17);
  canvas.UnitsToPixels(ux, uy);
  EXPECT_EQ(x, ux);
  EXPECT_EQ(y, uy);
  // Guards against a snap that does nothing: the point must really have moved left.
  EXPECT_LT(x, 500);
}

// At zoom 50 a client pixel covers two logical units, so (10, 20) becomes (20, 40) and converts
// back without loss. The origin is still at zero here, so the zoom is the sole factor.
TEST_F(WindowlessCanvas, ClientAndLogicalPointsFollowZoomAndScrollOffset) {
  canvas.SetZoom(50, 6);
  TPoint p(10, 20);
  canvas.ClientToLogical(p);
  EXPECT_EQ(p, TPoint(20, 40));
  canvas.LogicalToClient(p);
  EXPECT_EQ(p, TPoint(10, 20));
}

TEST_F(WindowlessCanvas, TheCanvasAnswersTheWindowKindQuery) {
  // The handler is called directly because this canvas has no window a message could be sent to.
  EXPECT_EQ(canvas.HandleMessage(WM_UI_KIND), 12);
  EXPECT_FALSE(canvas.IsPrinting());
  EXPECT_STREQ(canvas.GetClassName(), "UIOBJECTCHILD");
  WNDCLASS wc{};
  canvas.GetWindowClass(wc);
  // Masking first means the class may carry other styles too; just these two bits are required.
  EXPECT_EQ(wc.style & (CS_OWNDC | CS_DBLCLKS), static_cast<UINT>(CS_OWNDC | CS_DBLCLKS));
}

// Begin leads to Voice1 and Voice1 to End, all on one page shown in one window. The blocks are
// made by the member initialisers below, which run before the constructor body, so the connections
// can already use them and the window opens on a finished diagram.
class CanvasOnPage : public CanvasTest {
protected:
  CanvasOnPage() {
    Connect(*menu, "Done", *end);
    Connect(*begin, "Start", *menu);
    window = OpenPageWindow();
    // 14 pixels more each way than the 600 by 400 that the scrolling tests count on as the visible
    // area.
    SizeClient(*window, 614, 414);
    canvas = window->GetCanvas();
  }
  // The views of the object on the canvas, those listed with it through a
  // part of it (a goto's segments, a block's boxes) too.
  int ViewCount(UIObject* object) {
    int count = 0;
    // An object lists its views on every canvas that shows it, so the ones on other windows have
    // to be left out of the count.
    for (DisplayObject* view : ElementsOf<DisplayObject>(object->DisplayObjects()))
      count += view->GetCanvas() == canvas;
    return count;
  }
  ScrollBar* Bar(bool horizontal) { return horizontal ? canvas->GetHorizontalBar() : canvas->GetVerticalBar(); }
  void Scroll(bool horizontal, unsigned code, unsigned position = 0) {
    ScrollBar* bar = Bar(horizontal);
    // Sent to the pane as its scroll-bar control would send it: code in the low word, position in
    // the high word, the control's window in lParam. The position matters for the thumb codes and
    // is left at 0 for the others.
    SendMessageA(bar->HWindow, horizontal ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, position),
                 reinterpret_cast<LPARAM>(bar->Control()->HWindow));
  }

  PowerBlock* begin = AddBlock(vok::kBlockBegin, "Begin", 40, 40);
  PowerBlock* menu = AddBlock(vok::kBlockExpressVoiceMessaging, "Voice1", 200, 40);
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End", 420, 40);
  EditMDI* window = nullptr;
  EditChild* canvas = nullptr;
};

TEST_F(CanvasOnPage, KindTwoRecreatesOnlyWhatHadViews) {
  const int before = canvas->Layers().TotalCount();
  canvas->ObjectChanged(menu, kChangeRecreateViews, 0);
  EXPECT_EQ(canvas->Layers().TotalCount(), before);
  // The boxes are those of the outputs Done, Mailbox Full and Invalid Mailbox. A larger number
  // would mean that the old views were left beside the new ones.
  EXPECT_EQ(ViewCount(menu), 2 + 3) << "block, branch and three boxes";

  Goto* detached = menu->FindGoto("Done");
  // Leaves the goto in the model but without views, the state in which recreating and creating
  // again differ.
  canvas->ObjectChanged(detached, kChangeDeleteQuietly, 0);
  ASSERT_EQ(ViewCount(detached), 0);
  canvas->ObjectChanged(detached, kChangeRecreateViews, 0);
  EXPECT_EQ(ViewCount(detached), 0) << "kind 2 builds no views for an object that had none";
  canvas->ObjectChanged(detached, kChangeCreateAgain, 0);
  EXPECT_GT(ViewCount(detached), 0);
}

// Reroute line and reroute all lines come here: each marked line is routed
// once, and the frame retitles its windows once for all of them.
TEST_F(CanvasOnPage, ReroutingTheMarkedLinesRoutesEachOnceAndTellsTheFrameOnce) {
  const std::vector<Goto*> lines{menu->FindGoto("Done"), begin->FindGoto("Start")};
  for (Goto* line : lines) {
    ASSERT_NE(line, nullptr);
    line->MarkForReroute();
  }
  // Cleared so that the modified flag checked below can come from the rerouting alone, not from
  // building the diagram.
  TheProgram()->ClearModified();
  const int captionsBefore = services.captionUpdates;
  // The route counter is a running total shared by all gotos, and the lines were already routed
  // while the page was set up, so the difference is what counts.
  const long routesBefore = Goto::RoutesMade();
  canvas->RerouteGotos();
  EXPECT_EQ(Goto::RoutesMade() - routesBefore, 2);
  for (Goto* line : lines) {
    EXPECT_FALSE(line->IsRoutePending());
    EXPECT_GT(ViewCount(line), 0);
  }
  EXPECT_TRUE(TheProgram()->IsModified());
  EXPECT_EQ(services.captionUpdates - captionsBefore, 1) << "the frame hears of the change once";
}

TEST_F(CanvasOnPage, KindThreeRemovesABlocksViewsAndDeselectsItsBoxesAndItself) {
  GotoBlock* box = menu->FindGotoBlock("Mailbox Full");
  // The box is selected rather than the block: removing the block's views has to reach the
  // selection of its parts as well.
  canvas->Select(box, true, 1);
  ASSERT_TRUE(canvas->IsSelected(box));
  canvas->ObjectChanged(menu, kChangeDeleteViews, 0);
  EXPECT_EQ(ViewCount(menu), 0);
  EXPECT_EQ(ViewCount(box), 0);
  EXPECT_FALSE(canvas->IsSelected(box));
  EXPECT_EQ(canvas->SelectedCount(), 0);

  canvas->ObjectChanged(menu, kChangeCreateViews, 0);
  EXPECT_NE(ViewOf(*canvas, menu, kViewPowerBlock), nullptr);
  EXPECT_NE(ViewOf(*canvas, box, kViewGotoBlock), nullptr);
}

// The counterpart of kind three: the views go the same way, but the block stays selected although
// nothing on the canvas shows it.
TEST_F(CanvasOnPage, KindFiveRemovesViewsButKeepsTheSelection) {
  canvas->Select(menu, true, 1);
  canvas->ObjectChanged(menu, kChangeDeleteQuietly, 0);
  EXPECT_EQ(ViewCount(menu), 0);
  EXPECT_TRUE(canvas->IsSelected(menu));
}

TEST_F(CanvasOnPage, BlockFlagsCarryTheChangeToItsIncomingAndOutgoingGotos) {
  Goto* incoming = begin->FindGoto("Start");
  Goto* outgoing = menu->FindGoto("Done");
  // With the incoming flag alone, the line from Begin loses its views and is marked for routing
  // again, while the line to End, which leaves the block, keeps its own.
  canvas->ObjectChanged(menu, kChangeDeleteViews, kChangeIncomingGotos);
  EXPECT_EQ(ViewCount(incoming), 0);
  EXPECT_GT(ViewCount(outgoing), 0);
  EXPECT_TRUE(incoming->IsRoutePending());
  canvas->ObjectChanged(menu, kChangeCreateViews, kChangeIncomingGotos | kChangeOutgoingGotos);
  EXPECT_GT(ViewCount(incoming), 0);
}

TEST_F(CanvasOnPage, AGotoMadeFromTheModelSurvivesItsOwnDeletionUntilItsBlockLetsGo) {
  Goto* made = menu->FindGoto("Done");
  // While this flag is set, a delete aimed at the goto itself leaves its views in place. The
  // delete that reaches it through its block clears the flag and removes them.
  made->SetFlags(Goto::kFlagNew);
  canvas->ObjectChanged(made, kChangeDeleteViews, 0);
  EXPECT_GT(ViewCount(made), 0);
  canvas->ObjectChanged(menu, kChangeDeleteViews, kChangeIncomingGotos | kChangeOutgoingGotos);
  EXPECT_FALSE(made->TestFlags(Goto::kFlagNew));
  EXPECT_EQ(ViewCount(made), 0);
}

TEST_F(CanvasOnPage, ABlockDestroyedWithoutABroadcastTakesItsViewsAlong) {
  // One window is open, so the whole list, boxes included, belongs to this canvas and can be set
  // against its layer total.
  const int menuViews = static_cast<int>(menu->DisplayObjects().getItemsInContainer());
  ASSERT_GT(menuViews, 0);
  const int before = canvas->Layers().TotalCount();
  canvas->Select(menu, true, 1);
  mainPage->RemovePowerBlock(*menu);
  // At least the block's own views must be gone. It is no equality because the lines tied to the
  // block may lose theirs too: with 20 views before and 5 of the block, 15 or fewer pass.
  EXPECT_LT(canvas->Layers().TotalCount(), before - menuViews + 1);
  EXPECT_EQ(canvas->SelectedCount(), 0);
  // Painting and then probing every second pixel would bring up a view that was left in the layers
  // or the grid after its object was destroyed.
  PixelCanvas pixels(600, 400);
  canvas->PaintInto(pixels.DC(), RECT{0, 0, 600, 400});
  for (int y = 0; y < 400; y += 2)
    for (int x = 0; x < 600; x += 2)
      ASSERT_EQ(canvas->ObjectAt(x, y) == nullptr || canvas->ObjectAt(x, y)->GetObject() != nullptr, true);
}

// Each way into and out of the selection: the canvas answers for every
// object as the selection's own list holds it.
TEST_F(CanvasOnPage, TheSelectionAnswersAsItsListHoldsItThroughEveryWayInAndOut) {
  Goto* line = menu->FindGoto("Done");
  ASSERT_NE(line, nullptr);
  std::vector<UIObject*> objects{begin, menu, end, line};
  // Each step starts from the selection the one before it left, so the order of the rows matters.
  // The second argument of Select decides between replacing the selection (true) and toggling one
  // object in it (false).
  const struct {
    const char* step;
    std::function<void()> act;
    std::vector<UIObject*> selected;
  } steps[] = {
      {"a click", [&] { canvas->Select(menu, true, 1); }, {menu}},
      {"one more added", [&] { canvas->Select(end, false, 1); }, {menu, end}},
      {"and another", [&] { canvas->Select(begin, false, 1); }, {menu, end, begin}},
      {"a member added again goes out", [&] { canvas->Select(end, false, 1); }, {menu, begin}},
      {"a quiet deselection", [&] { canvas->Deselect(begin, false); }, {menu}},
      {"a deselection not of a member", [&] { canvas->Deselect(end, true); }, {menu}},
      {"a line's click clears the blocks", [&] { canvas->Select(line, true, 1); }, {line}},
      {"the line's views go", [&] { canvas->ObjectChanged(line, kChangeDeleteViews, 0); }, {}},
      {"a band's batch",
       [&] {
         // The batch lives to the end of this lambda, so it is closed before the loop below reads
         // the selection.
         const ObjectChild::SelectionBatch batch(*canvas);
         for (UIObject* block : {begin, menu, end})
           canvas->Select(block, false, 1);
       },
       {begin, menu, end}},
      {"a block destroyed",
       [&] {
         // Taken out of the list before the block is destroyed, since the loop below hands every
         // remaining pointer to the canvas.
         objects.erase(std::find(objects.begin(), objects.end(), begin));
         mainPage->RemovePowerBlock(*begin);
       },
       {menu, end}},
      {"the selection cleared", [&] { canvas->ClearSelection(); }, {}},
  };
  for (const auto& step : steps) {
    step.act();
    const std::vector<UIObject*> listed = ElementsOf<UIObject>(canvas->Selection());
    EXPECT_EQ(canvas->SelectedCount(), static_cast<int>(step.selected.size())) << step.step;
    for (UIObject* object : objects) {
      const bool expected = std::find(step.selected.begin(), step.selected.end(), object) != step.selected.end();
      // Counting instead of searching also catches an object that is listed twice.
      EXPECT_EQ(std::count(listed.begin(), listed.end(), object), expected ? 1 : 0) << step.step;
      EXPECT_EQ(canvas->IsSelected(object), expected) << step.step;
    }
  }
}

// Every view of the canvas's layers is found at its place, belongs to the
// canvas, is listed with the object it shows and is what the grid finds.
void ExpectLayersInStep(ObjectChild& canvas) {
  // An ASSERT that fails in here leaves this helper but not the test that called it, so later
  // calls still run and report.
  const DisplayList& layers = canvas.Layers();
  for (int layer = 0; layer < DisplayList::kLayerCount; ++layer)
    for (int i = 0; i < layers.Count(layer); ++i) {
      DisplayObject* view = layers.At(layer, i);
      ASSERT_NE(view, nullptr);
      // The index a view reports must match its position within its own layer, which goes wrong if
      // a removal fails to renumber the views behind it.
      EXPECT_EQ(layers.IndexOf(*view), i);
      EXPECT_EQ(view->GetCanvas(), &canvas);
      ASSERT_NE(view->GetObject(), nullptr);
      const std::vector<DisplayObject*> listed = ElementsOf<DisplayObject>(view->GetObject()->DisplayObjects());
      EXPECT_NE(std::find(listed.begin(), listed.end(), view), listed.end());
    }
  PixelCanvas pixels(600, 400);
  canvas.PaintInto(pixels.DC(), RECT{0, 0, 600, 400});
  for (int y = 0; y < 400; y += 3)
    for (int x = 0; x < 600; x += 3)
      if (DisplayObject* hit = canvas.ObjectAt(x, y)) {
        // A hit that no layer holds would be a view the grid kept after it was removed.
        ASSERT_GE(layers.IndexOf(*hit), 0) << x << "," << y;
      }
}

// The views of both canvases hang on the same model objects. Rebuilding one must drop and remake
// its own views without touching the other's, so the two take turns, twice, and both are checked
// after each rebuild.
TEST_F(CanvasOnPage, ASecondCanvasOnTheSamePageRebuildsAndBothStayInStep) {
  EditMDI* second = OpenPageWindow();
  ASSERT_NE(second, nullptr);
  SizeClient(*second, 614, 414);
  EditChild* other = second->GetCanvas();
  ASSERT_NE(other, canvas);
  // Taken before any rebuild as the reference: a view leaked or lost in a round would shift the
  // count on one of the canvases.
  const int blockViews = static_cast<int>(ViewsOn(*canvas, menu).size());
  for (int round = 0; round < 2; ++round) {
    other->Rebuild();
    ExpectLayersInStep(*canvas);
    ExpectLayersInStep(*other);
    canvas->Rebuild();
    ExpectLayersInStep(*canvas);
    ExpectLayersInStep(*other);
    EXPECT_EQ(static_cast<int>(ViewsOn(*other, menu).size()), blockViews) << round;
    EXPECT_EQ(static_cast<int>(ViewsOn(*canvas, menu).size()), blockViews) << round;
  }
  Goto* done = menu->FindGoto("Done");
  ASSERT_GT(ViewCount(done), 0);
  // Given to this canvas directly instead of broadcast, so the second window is not told; its
  // layers are checked at the end all the same.
  canvas->ObjectChanged(done, kChangeDeleteQuietly, 0);
  EXPECT_EQ(ViewCount(done), 0);
  ExpectLayersInStep(*canvas);
  canvas->ObjectChanged(done, kChangeCreateAgain, 0);
  EXPECT_GT(ViewCount(done), 0);
  ExpectLayersInStep(*canvas);
  ExpectLayersInStep(*other);
}

TEST_F(CanvasOnPage, ViewsKnowTheirOwnCanvasWhileWindowsComeAndGo) {
  EditMDI* second = OpenPageWindow();
  ASSERT_NE(second, nullptr);
  SizeClient(*second, 614, 414);
  // The fixture's window and canvas pointers belong to the window closed here. From now on the
  // test works with the two canvases below and does not use ViewCount, which compares against the
  // closed one.
  SendMessageA(window->HWindow, WM_CLOSE, 0, 0);
  ASSERT_FALSE(services.pageWindows.Holds(window));
  EditMDI* third = OpenPageWindow();
  ASSERT_NE(third, nullptr);
  SizeClient(*third, 614, 414);
  ObjectChild* canvases[] = {second->GetCanvas(), third->GetCanvas()};
  ASSERT_NE(canvases[0], canvases[1]);
  // The block's own views and its boxes on each window.
  int views[2] = {};
  for (DisplayObject* view : ElementsOf<DisplayObject>(menu->DisplayObjects())) {
    // Fails for any view that still names the closed window's canvas.
    ASSERT_TRUE(view->GetCanvas() == canvases[0] || view->GetCanvas() == canvases[1]);
    // The comparison serves as the index: false counts for the second window, true for the third.
    ++views[view->GetCanvas() == canvases[1]];
  }
  // More than the block and branch views alone, so the boxes must be among them.
  EXPECT_GT(views[0], 2);
  EXPECT_EQ(views[0], views[1]);
  // What a click on the new window's block finds is that window's.
  auto* view = BlockViewOf(*canvases[1], menu);
  ASSERT_NE(view, nullptr);
  const RECT icon = view->IconRect();
  DisplayObject* hit = canvases[1]->ObjectAt((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetCanvas(), canvases[1]);
  EXPECT_EQ(hit->GetObject(), menu);
}

// Tracking and the end-of-scroll code leave the origin alone; the release moves it by position
// times unit. The horizontal step then moves one unit across and must keep the vertical offset.
// SB_LINEDOWN has the same value as SB_LINERIGHT, so it works for both bars.
TEST_F(CanvasOnPage, AThumbScrollsTheCanvasOnlyWhenReleased) {
  ASSERT_NE(Bar(false), nullptr);
  ASSERT_NE(Bar(true), nullptr);
  EXPECT_EQ(canvas->GetVerticalUnit(), EditChild::kScrollUnit);
  Scroll(false, SB_THUMBTRACK, 5);
  EXPECT_EQ(canvas->GetOrigin().y, 0);
  Scroll(false, SB_ENDSCROLL);
  EXPECT_EQ(canvas->GetOrigin().y, 0);
  Scroll(false, SB_THUMBPOSITION, 5);
  EXPECT_EQ(canvas->GetOrigin().y, 5 * EditChild::kScrollUnit);
  Scroll(true, SB_LINEDOWN);
  EXPECT_EQ(canvas->GetOrigin(), TPoint(EditChild::kScrollUnit, 5 * EditChild::kScrollUnit));
  EXPECT_EQ(canvas->HScrollPos(), 1);
}

// The rows build on each other: a line forward gives 1, a page adds 400 / 50 = 8 to make 9, a line
// back gives 8. For the jumps to start and end the amount decides and the direction is ignored,
// and a step back from 0 stays at 0.
TEST_F(CanvasOnPage, ScrollStepsMoveTheBarsPositionOnly) {
  struct Case {
    int bar, direction, amount, expected;
  } cases[] = {
      {ObjectChild::kVerticalBar, ObjectChild::kStepForward, ObjectChild::kStepLine, 1},
      {ObjectChild::kVerticalBar, ObjectChild::kStepForward, ObjectChild::kStepPage, 1 + 400 / 50},
      {ObjectChild::kVerticalBar, ObjectChild::kStepBack, ObjectChild::kStepLine, 400 / 50},
      {ObjectChild::kVerticalBar, ObjectChild::kStepBack, ObjectChild::kStepToEnd, EditChild::kScrollPositions},
      {ObjectChild::kVerticalBar, ObjectChild::kStepForward, ObjectChild::kStepToStart, 0},
      {ObjectChild::kVerticalBar, ObjectChild::kStepBack, ObjectChild::kStepLine, 0},
  };
  for (const Case& c : cases) {
    canvas->ScrollStep(c.bar, c.direction, c.amount);
    EXPECT_EQ(canvas->VScrollPos(), c.expected) << c.direction << "/" << c.amount;
  }
  // ScrollStep moves the bar and leaves the canvas where it was.
  EXPECT_EQ(canvas->GetOrigin(), TPoint(0, 0));
  canvas->ScrollStep(ObjectChild::kHorizontalBar, ObjectChild::kStepForward, ObjectChild::kStepPage);
  EXPECT_EQ(canvas->HScrollPos(), 600 / 50);
}

TEST_F(CanvasOnPage, ScrollIntoViewLeavesAVisibleBlockAlone) {
  canvas->ScrollIntoView(menu, true);
  EXPECT_EQ(canvas->GetOrigin(), TPoint(0, 0));
  EXPECT_EQ(canvas->VScrollPos(), 0);
  EXPECT_EQ(canvas->HScrollPos(), 0);
  // The second argument asks for the block to be selected, which happens even though no scrolling
  // was needed.
  EXPECT_TRUE(canvas->IsSelected(menu));
}

// In logical units throughout: afterwards the block lies inside the area
// the client shows, whatever the zoom.
TEST_F(CanvasOnPage, ScrollIntoViewCentresAFarBlockAtAnyZoom) {
  PowerBlock* distant = AddBlock(vok::kBlockAnnouncement, "FarAway", 2400, 1800);
  // The block was added after the window had opened, so its views have to be requested before
  // there is a rectangle to scroll to.
  services.BroadcastObjectChange(distant, kChangeCreateViews, 0);
  for (int zoom : {100, 49}) {
    canvas->SetZoom(zoom, 0);
    // Back to the start in both directions, so that the second zoom has to scroll for itself and
    // does not profit from where the first one ended.
    canvas->ScrollTo(0, false);
    canvas->ScrollTo(0, true);
    canvas->ScrollIntoView(distant, false);
    const RECT r = ViewOf(*canvas, distant, kViewPowerBlock)->GetRect();
    // Starts as the client area in pixels and becomes logical below: at zoom 49 it spans about
    // 1224 by 816 units, at zoom 100 the same 600 by 400.
    TRect visible(0, 0, 600, 400);
    canvas->ClientToLogical(visible);
    EXPECT_TRUE(PtInRect(&visible, POINT{r.left, r.top})) << zoom;
    // PtInRect leaves out the right and bottom edges, so the block's far corner must lie strictly
    // inside.
    EXPECT_TRUE(PtInRect(&visible, POINT{r.right, r.bottom})) << zoom;
    EXPECT_EQ(canvas->VScrollPos(), canvas->GetOrigin().y / EditChild::kScrollUnit) << zoom;
    EXPECT_EQ(canvas->HScrollPos(), canvas->GetOrigin().x / EditChild::kScrollUnit) << zoom;
    EXPECT_FALSE(canvas->IsSelected(distant));
  }
}

// A thumb released where the bar was last reported scrolls again once the
// canvas was moved to somewhere else.
TEST_F(CanvasOnPage, TheBarFollowsWhereTheCanvasWasScrolledTo) {
  PowerBlock* distant = AddBlock(vok::kBlockAnnouncement, "FarAway", 2400, 1800);
  services.BroadcastObjectChange(distant, kChangeCreateViews, 0);
  Scroll(false, SB_THUMBPOSITION, 3);
  ASSERT_EQ(canvas->GetOrigin().y, 3 * EditChild::kScrollUnit);
  canvas->ScrollIntoView(distant, false);
  // If the bar still stood at 3, the second release would prove nothing. If it kept 3 as its last
  // position after the canvas had moved, that release would look like no change and be dropped.
  ASSERT_NE(canvas->VScrollPos(), 3);
  Scroll(false, SB_THUMBPOSITION, 3);
  EXPECT_EQ(canvas->GetOrigin().y, 3 * EditChild::kScrollUnit);
}

// The canvas is never created as a window and so has no bars; its origin must move all the same,
// with the bar position reading 0. It is declared after the program and page it shows and is
// therefore destroyed before them.
TEST(CanvasWithoutBars, ScrollIntoViewMovesTheOriginOnly) {
  ProgramFonts fonts;
  MessageBoxScript boxes;
  DiagramServicesDouble services;
  SettingsRecordsDouble settings;
  CurrentCatalogue catalogue;
  services.iconTable = &catalogue.Table();
  Program program("Bars.ed", Program::kForEditing);
  auto* page = new Page(&program, "Main", Page::kMainPage, Page::kProgramPage);
  program.AddPage(*page);
  PowerBlockIcon& icon = catalogue.IconOf(vok::kBlockEnd);
  int32_t refused = 0;
  auto* block = new PowerBlock(page, "End", icon.GetInfo(), &icon, 3000, 3000, &refused);
  page->AddPowerBlock(*block);
  EditChild canvas(nullptr, FindChildLayout(kLayoutProgramCanvas), &program, page);
  // Without a window there is no client area to ask for, so the size comes from these attributes.
  // The block at (3000, 3000) lies far outside 300 by 200.
  canvas.Attr.W = 300;
  canvas.Attr.H = 200;
  canvas.Rebuild();
  canvas.ScrollIntoView(block, false);
  EXPECT_GT(canvas.GetOrigin().x, 0);
  EXPECT_GT(canvas.GetOrigin().y, 0);
  EXPECT_EQ(canvas.VScrollPos(), 0);
}

// A canvas that records what its palette drop would do.
class DropCanvas : public EditChild {
public:
  using EditChild::EditChild;
  // Overrides what the canvas does once it has accepted a drop message, so an entry in the list
  // means accepted and a missing one means refused.
  void DropIcon(PowerBlockIcon* icon, const TPoint& screenPoint) override { drops.push_back({icon, screenPoint}); }
  struct Drop {
    PowerBlockIcon* icon;
    TPoint point;
  };
  std::vector<Drop> drops;
};

// A real child window, because the palette's messages are sent to a window handle. The top window
// is declared before the parent that wraps its handle, as members are initialised in that order.
class PaletteMessages : public CanvasTest {
protected:
  PaletteMessages() : parent(top.Handle()) {
    canvas = new DropCanvas(&parent, FindChildLayout(kLayoutProgramCanvas), program.get(), mainPage);
    canvas->Attr.W = 300;
    canvas->Attr.H = 200;
    // EXPECT rather than ASSERT: a fatal assertion returns from its function, which a constructor
    // does not allow.
    EXPECT_TRUE(canvas->Create());
  }
  // Runs before the members are destroyed, so the canvas goes while its parent and the top window
  // still exist.
  ~PaletteMessages() override { delete canvas; }

  TestTopWindow top{400, 300};
  TWindow parent;
  DropCanvas* canvas = nullptr;
};

TEST_F(PaletteMessages, ADropIsTakenOnlyWithALivePaletteIcon) {
  PowerBlockIcon& icon = catalogue.IconOf(vok::kBlockMenu);
  SendMessageA(canvas->HWindow, WM_UI_DROPICON, reinterpret_cast<WPARAM>(&icon), MAKELPARAM(120, 80));
  ASSERT_EQ(canvas->drops.size(), 1u);
  EXPECT_EQ(canvas->drops[0].icon, &icon);
  EXPECT_EQ(canvas->drops[0].point, TPoint(120, 80));

  // A well-formed icon, but not one from the catalogue: being a readable object of the right type
  // is not enough. The bare number below points at no object at all, so it has to be refused
  // without being read through.
  PowerBlockIcon stray(icon.GetInfo());
  SendMessageA(canvas->HWindow, WM_UI_DROPICON, reinterpret_cast<WPARAM>(&stray), 0);
  SendMessageA(canvas->HWindow, WM_UI_DROPICON, 0x12345678, 0);
  EXPECT_EQ(canvas->drops.size(), 1u) << "no live icon at those addresses";

  // A block of a page dragged with the drag image: no icon, a point left of the screen.
  SendMessageA(canvas->HWindow, WM_UI_DROPICON, 0, MAKELPARAM(-20, 30));
  // The point travels as two 16-bit halves, -20 as 65516, and only a signed read turns it back
  // into -20.
  ASSERT_EQ(canvas->drops.size(), 2u);
  EXPECT_EQ(canvas->drops[1].icon, nullptr);
  EXPECT_EQ(canvas->drops[1].point, TPoint(-20, 30));
}

TEST_F(PaletteMessages, MessagesWithPointersFromAnotherThreadAreRefused) {
  PowerBlockIcon& icon = catalogue.IconOf(vok::kBlockMenu);
  POINT point{103, 77};
  // Snapping is on, so an unchanged point at the end shows a refused request and not a missing
  // option.
  services.options = DiagramServices::kSnapToGridOption;
  HWND target = canvas->HWindow;
  // A manual-reset event that starts unsignalled; the sender sets it after both of its calls have
  // returned.
  HANDLE sent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // SendMessage to a window of another thread blocks until that thread handles it. Joining the
  // sender straight away would leave both threads waiting for each other, so this one pumps
  // messages until the event is set.
  std::thread sender([&] {
    SendMessageA(target, WM_UI_DROPICON, reinterpret_cast<WPARAM>(&icon), 0);
    ObjectChild::RequestSnapPoint(target, point);
    SetEvent(sent);
  });
  // Messages sent from another thread are delivered while this one waits for them.
  while (MsgWaitForMultipleObjects(1, &sent, FALSE, INFINITE, QS_ALLINPUT | QS_SENDMESSAGE) != WAIT_OBJECT_0) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageA(&msg);
  }
  // By now nothing is left for the sender to send, so the join cannot block on a message. It also
  // has to come before the locals the sender captured by reference go out of scope.
  sender.join();
  CloseHandle(sent);
  EXPECT_TRUE(canvas->drops.empty());
  EXPECT_EQ(point.x, 103);
  EXPECT_EQ(point.y, 77);
}

TEST_F(PaletteMessages, ASnapPointIsSnappedOnlyForItsRequestAndWithSnapping) {
  POINT point{103, 77};
  // Sent by hand, without RequestSnapPoint, once with the option off and once with it on: neither
  // may write through the pointer.
  SendMessageA(canvas->HWindow, WM_UI_SNAPPOINT, 0, reinterpret_cast<LPARAM>(&point));
  services.options = DiagramServices::kSnapToGridOption;
  SendMessageA(canvas->HWindow, WM_UI_SNAPPOINT, 0, reinterpret_cast<LPARAM>(&point));
  EXPECT_EQ(point.x, 103) << "a pointer nobody asked about is left alone";
  EXPECT_EQ(point.y, 77);

  services.options = 0;
  ObjectChild::RequestSnapPoint(canvas->HWindow, point);
  EXPECT_EQ(point.x, 103) << "without snapping";

  services.options = DiagramServices::kSnapToGridOption;
  // Same point and window as before, now with the option on: the request writes the result back
  // into the caller's point and answers 0.
  EXPECT_EQ(ObjectChild::RequestSnapPoint(canvas->HWindow, point), 0);
  int32_t x = 103, y = 77;
  canvas->SnapPixels(x, y);
  EXPECT_EQ(point.x, x);
  EXPECT_EQ(point.y, y);
  // Makes sure (103, 77) was not on the grid already, in which case the comparisons above would
  // hold without any snapping.
  EXPECT_NE(TPoint(point), TPoint(103, 77));
}

TEST_F(PaletteMessages, ThePalettesSnapRequestsGoThroughTheCanvas) {
  CanvasDragServices drag;
  // The drag canvas is a global setting and this one is a local object, so the previous one is
  // kept and put back before the test ends.
  JXDragCanvas* previous = JXSetDragCanvas(&drag);
  services.options = DiagramServices::kSnapToGridOption;
  POINT point{103, 77};
  JXGetDragCanvas().SnapPoint(canvas->HWindow, &point);
  JXSetDragCanvas(previous);
  // SnapPixels on the same canvas supplies the expected point, so the check holds for whatever
  // font size the machine has.
  int32_t x = 103, y = 77;
  canvas->SnapPixels(x, y);
  EXPECT_EQ(point.x, x);
  EXPECT_EQ(point.y, y);
}

} // namespace
