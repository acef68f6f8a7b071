// The program canvas under real mouse messages: pressing, dragging and
// dropping blocks, rubber bands, connecting outputs, palette drops and the
// paste placement.
#include "CanvasTestKit.h"

#include <BandList.h>
#include <CanvasDragServices.h>
#include <CanvasMessages.h>
#include <DragState.h>
#include <Goto.h>
#include <GotoBlockObject.h>
#include <JXMainFrame.h>
#include <LineObjects.h>
#include <ListWalk.h>
#include <PowerBlockIcon.h>
#include <PowerBlockObject.h>
#include <Segment.h>

#include <FoundationDoubles.h>

#include <windowsx.h>

namespace {

// Client size of the page window and also the size of the off-screen pictures, so a client point
// can be looked up in a picture without conversion.
constexpr int kWidth = 700;
constexpr int kHeight = 500;
constexpr int32_t kGridStep = DiagramServices::kStandardGridStep;

// The base library's frame view, so that a single block drags the palette's image.
class FrameWindowServices : public AppServicesDouble {
public:
  // Null until the fixture's constructor has stored its frame view here.
  JXMainFrame* GetFrameWindow() override { return frameView; }
  JXMainFrame* frameView = nullptr;
};

// Fixture with one page window of known client size. Its helpers turn blocks into client points
// and send the mouse messages straight to the canvas window. SendMessageA returns after the
// message is handled, so a test can check mode, capture and selection between any two steps of a
// gesture.
class CanvasMouse : public CanvasTest {
protected:
  CanvasMouse() {
    // Drops find their window under a screen point: other test programs'
    // windows on the same desktop must not lie above these.
    SetWindowPos(workspace->Frame().HWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The frame view is not a created window here; it is given the workspace's MDI client handle
    // and published through the services before the page window opens.
    frameView.m_hWndMDIClient = workspace->Client().HWindow;
    appServices.frameView = &frameView;
    window = OpenPageWindow();
    SizeClient(*window, kWidth, kHeight);
    canvas = window->GetCanvas();
    services.ActivatePageWindow(window);
  }
  ~CanvasMouse() override {
    // The band list and the drag state are reached through global accessors and outlive the
    // fixture. A test that stops at a failed ASSERT in the middle of a drag would otherwise hand
    // its outlines to the next one.
    GetBandList().Reset();
    GetDragState().Clear();
    // The registered drag services are a member of this fixture, so the earlier ones must be back
    // before the members are destroyed.
    JXSetDragCanvas(previousDragServices);
  }

  // The client point at the middle of the block's icon.
  POINT IconMiddle(PowerBlock* block) {
    // A missing view is reported with EXPECT, because ASSERT cannot be used in a function that
    // returns a value. The test then goes on with the point (0, 0).
    PowerBlockObject* view = BlockViewOf(*canvas, block);
    EXPECT_NE(view, nullptr) << block->GetName();
    if (!view)
      return POINT{};
    const RECT icon = view->IconRect();
    TPoint p((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    canvas->LogicalToClient(p);
    return POINT{p.x, p.y};
  }
  POINT BoxMiddle(PowerBlock* block, const char* output) {
    // An output box is the view of the block's goto block, found by the output's name. Like the
    // icon, its rectangle is in logical coordinates and must be converted to client ones.
    DisplayObject* view = ViewOf(*canvas, block->FindGotoBlock(output), kViewGotoBlock);
    EXPECT_NE(view, nullptr) << output;
    if (!view)
      return POINT{};
    const RECT& r = view->GetRect();
    TPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    canvas->LogicalToClient(p);
    return POINT{p.x, p.y};
  }
  void Send(UINT message, WPARAM keys, POINT at) {
    // The coordinates travel as two 16-bit words, x in the low one and y in the high one.
    SendMessageA(canvas->HWindow, message, keys, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  }
  // Press, move in steps and release, as the mouse would.
  void Drag(POINT from, POINT to, WPARAM keys = 0) {
    // From (100, 100) to (300, 250) the moves go to (200, 175) and then (300, 250). The first can
    // start the drag and the second carry it on. The release no longer reports MK_LBUTTON, as the
    // button is up by then.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, POINT{from.x + (to.x - from.x) / 2, from.y + (to.y - from.y) / 2});
    Send(WM_MOUSEMOVE, MK_LBUTTON | keys, to);
    Send(WM_LBUTTONUP, keys, to);
  }
  void Click(POINT at, WPARAM keys = 0) {
    // No move comes between press and release, so the drag threshold plays no part.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    Send(WM_LBUTTONUP, keys, at);
  }
  // The palette's drag asks the canvas to snap the point before it drops.
  LPARAM SnappedScreenParam(POINT client) {
    // The snapped point replaces the local copy before it is turned into screen coordinates. The
    // caller's own point stays as it was.
    ObjectChild::RequestSnapPoint(canvas->HWindow, client);
    return ScreenParam(client);
  }
  LPARAM ScreenParam(POINT client) {
    // WM_UI_DROPICON carries a screen point, unlike the mouse messages above, which carry client
    // points.
    ClientToScreen(canvas->HWindow, &client);
    return MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
  }
  // The segment that leaves the source's output box.
  static Segment* SourceEnd(Goto* gotoLine) { return gotoLine->SegmentAt(gotoLine->SegmentCount() - 1); }
  // Segments are stored from the target back to the source: index 0 touches the target and the
  // last index touches the source. Both helpers need a goto that has segments.
  static Segment* TargetEnd(Goto* gotoLine) { return gotoLine->SegmentAt(0); }

  FrameWindowServices appServices;
  CanvasDragServices dragServices;
  // Members are initialised in the order of their declaration, so dragServices exists when its
  // address is registered here. The call returns the earlier registration, which the destructor
  // puts back.
  JXDragCanvas* previousDragServices = JXSetDragCanvas(&dragServices);
  JXMainFrame frameView;
  EditMDI* window = nullptr;
  EditChild* canvas = nullptr;
};

TEST_F(CanvasMouse, APressReleasedWithinThreePixelsStartsNoDrag) {
  PowerBlock* block = AddBlock(vok::kBlockAnnouncement, "Hello", 200, 200);
  canvas->Rebuild();
  const POINT at = IconMiddle(block);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_EQ(canvas->GetMode(), kModePressed);
  EXPECT_EQ(GetCapture(), canvas->HWindow);
  // Three pixels on both axes is the largest movement that still counts as a click, so the mode
  // must stay at pressed.
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{at.x + 3, at.y - 3});
  EXPECT_EQ(canvas->GetMode(), kModePressed);
  EXPECT_FALSE(GetDragState().IsActive());
  Send(WM_LBUTTONUP, 0, POINT{at.x + 3, at.y - 3});
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  EXPECT_NE(GetCapture(), canvas->HWindow);
  EXPECT_EQ(block->GetX(), 200);
  EXPECT_EQ(block->GetY(), 200);
  // The press selects the block even though no drag follows.
  EXPECT_TRUE(canvas->IsSelected(block));
}

TEST_F(CanvasMouse, ShiftClickRules) {
  PowerBlock* a = AddBlock(vok::kBlockAnnouncement, "A", 100, 100);
  PowerBlock* b = AddBlock(vok::kBlockAnnouncement, "B", 400, 100);
  canvas->Rebuild();
  Click(IconMiddle(a));
  Click(IconMiddle(b), MK_SHIFT);
  EXPECT_EQ(canvas->SelectedCount(), 2);
  // Shift on empty space keeps the selection; without Shift it empties it.
  Click(POINT{600, 450}, MK_SHIFT);
  EXPECT_EQ(canvas->SelectedCount(), 2);
  // A is already selected, so Shift takes it out and leaves B alone in the selection.
  Click(IconMiddle(a), MK_SHIFT);
  EXPECT_FALSE(canvas->IsSelected(a));
  EXPECT_TRUE(canvas->IsSelected(b));
  // B is the selected block at this point. A plain click on A replaces the selection instead of
  // adding to it.
  Click(IconMiddle(a));
  EXPECT_TRUE(canvas->IsSelected(a));
  EXPECT_FALSE(canvas->IsSelected(b));
}

TEST_F(CanvasMouse, SeveralSelectedBlocksDragOutlinesAndTakeTheirGotosAlong) {
  PowerBlock* a = AddBlock(vok::kBlockAnnouncement, "A", 100, 100);
  PowerBlock* b = AddBlock(vok::kBlockAnnouncement, "B", 100, 300);
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End", 600, 100);
  Goto* line = Connect(*a, "Done", *end);
  canvas->Rebuild();
  Click(IconMiddle(a));
  Click(IconMiddle(b), MK_SHIFT);
  ASSERT_EQ(canvas->SelectedCount(), 2);

  const POINT from = IconMiddle(a);
  const POINT to{from.x + 60, from.y + 45};
  // Where the drag must put A: its icon's corner moved by the mouse's way,
  // in layout units.
  const RECT icon = BlockViewOf(*canvas, a)->AnchorRect();
  // Both ends of the way are converted and then subtracted. Converting the 60 and 45 pixels by
  // themselves could round differently from the positions the canvas works with.
  int32_t startX = icon.left, startY = icon.top, endX = icon.left + 60, endY = icon.top + 45;
  canvas->PixelsToUnits(startX, startY);
  canvas->PixelsToUnits(endX, endY);
  const int32_t expectedX = 100 + endX - startX, expectedY = 100 + endY - startY;
  // Guards the test itself: if the way rounded to nothing, the position checks below would pass
  // without a move.
  ASSERT_GT(expectedX, 100);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
  // Well past the three pixels of a click, so this first move turns the press into a drag and
  // brings up the outlines.
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x + 30, from.y + 20});
  EXPECT_EQ(canvas->GetMode(), kModeDragging);
  EXPECT_EQ(GetBandList().Canvas(), canvas);
  EXPECT_EQ(GetBandList().Count(), 2) << "one outline per selected block";
  EXPECT_TRUE(GetBandList().IsShown());
  Send(WM_MOUSEMOVE, MK_LBUTTON, to);
  // Cleared while the drag is still under way, so the modified flag checked below can come from
  // nothing but the drop.
  TheProgram()->ClearModified();
  const int captionsBefore = services.captionUpdates;
  Send(WM_LBUTTONUP, 0, to);

  EXPECT_TRUE(TheProgram()->IsModified());
  EXPECT_EQ(services.captionUpdates - captionsBefore, 1) << "the frame hears of the move once";
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  EXPECT_EQ(GetBandList().Count(), 0);
  EXPECT_EQ(a->GetX(), expectedX);
  EXPECT_EQ(a->GetY(), expectedY);
  EXPECT_EQ(b->GetX() - a->GetX(), 0) << "the blocks keep their distances";
  // The blocks started at y 100 and 300, and the same shift applied to both keeps the 200 between
  // them.
  EXPECT_EQ(b->GetY() - a->GetY(), 200);
  // The goto leaves the moved output box and still ends at End.
  int32_t ox = 0, oy = 0, half = 0;
  canvas->OutputAnchor(*a, "Done", ox, oy, half);
  ASSERT_GT(line->SegmentCount(), 0);
  // The heights are compared with anchors asked for after the drop, so a goto still routed from
  // A's old place would show here.
  EXPECT_EQ(SourceEnd(line)->y1, oy);
  int32_t ex = 0, ey = 0, no = 0, to2 = 0;
  canvas->BlockEntryAnchor(*end, ex, ey, no, to2);
  EXPECT_EQ(TargetEnd(line)->y2, ey);
  // Block positions are in layout units and view rectangles in pixels, so the new position is
  // converted before the two are compared.
  int32_t px = a->GetX(), py = a->GetY();
  canvas->UnitsToPixels(px, py);
  EXPECT_EQ(BlockViewOf(*canvas, a)->IconRect().left, px) << "the view follows";
}

TEST_F(CanvasMouse, ASingleBlockDragsThePaletteImageAndLandsOnTheGrid) {
  // With snapping on, the drop point need not be a grid point: the block must come to rest on the
  // grid by itself.
  services.options = DiagramServices::kSnapToGridOption;
  PowerBlock* block = AddBlock(vok::kBlockAnnouncement, "A", 100, 100);
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End", 600, 300);
  Goto* line = Connect(*block, "Done", *end);
  canvas->Rebuild();
  Drag(IconMiddle(block), POINT{300, 250});
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  EXPECT_FALSE(GetDragState().IsActive());
  // The starting x could itself be a multiple of the grid step, so this makes sure that the block
  // has moved before the remainders are checked.
  EXPECT_NE(block->GetX(), 100);
  EXPECT_EQ(block->GetX() % kGridStep, 0);
  // Vertically the lattice is twice as fine: half a grid step is enough.
  EXPECT_EQ(block->GetY() % (kGridStep / 2), 0);
  int32_t ox = 0, oy = 0, half = 0;
  canvas->OutputAnchor(*block, "Done", ox, oy, half);
  EXPECT_EQ(SourceEnd(line)->y1, oy);
}

TEST_F(CanvasMouse, BlocksMovedOffTheLeftEdgeStopTheOutermostTwentyUnitsIn) {
  PowerBlock* a = AddBlock(vok::kBlockAnnouncement, "A", 40, 300);
  PowerBlock* b = AddBlock(vok::kBlockAnnouncement, "B", 1040, 400);
  canvas->Rebuild();
  Click(IconMiddle(a));
  // Selected by a call, as B sits 1000 units to the right of A and need not be in view to be
  // clicked. The false keeps A in the selection.
  canvas->Select(b, false, 1);
  // Pressing ten pixels right of the middle and releasing at x 1 moves the mouse by the middle's x
  // plus 9. That would put the icon's left edge beyond the page's edge, so the canvas has to hold
  // the group back.
  const POINT from{IconMiddle(a).x + 10, IconMiddle(a).y};
  Drag(from, POINT{1, from.y});
  EXPECT_EQ(a->GetX(), EditChild::kPageEdgeMargin);
  // A started at 40 and B at 1040. The correction found for A, the outermost block, is applied to
  // B as well, which keeps the 1000 between them.
  EXPECT_EQ(b->GetX(), EditChild::kPageEdgeMargin + 1000) << "the others keep their distances";
  EXPECT_EQ(b->GetY() - a->GetY(), 100);
}

TEST_F(CanvasMouse, AGroupFarFromTheEdgesStopsTwentyUnitsInToo) {
  // Every block lies beyond 1000 units on both axes.
  PowerBlock* a = AddBlock(vok::kBlockAnnouncement, "A", 1200, 1300);
  PowerBlock* b = AddBlock(vok::kBlockAnnouncement, "B", 1500, 1400);
  canvas->Rebuild();
  canvas->Select(a, true, 1);
  canvas->Select(b, false, 1);
  PowerBlockObject* pressed = BlockViewOf(*canvas, a);
  ASSERT_NE(pressed, nullptr);
  DragState& drag = GetDragState();
  // The drag state is filled in by hand and MoveSelection called directly, so the drop can be
  // aimed far outside the page without any mouse message.
  drag.Begin(&canvas->Selection(), pressed, canvas, TPoint(pressed->IconRect().left, pressed->IconRect().top));
  canvas->MoveSelection(&drag, TPoint(-500, -500));
  EXPECT_EQ(a->GetX(), EditChild::kPageEdgeMargin);
  // 1500 - 1200 leaves 300 across, and 1400 - 1300 leaves 100 down. A limit worked out from the
  // distance to the page's origin, instead of from the group's own outermost block, would not give
  // these values.
  EXPECT_EQ(b->GetX(), EditChild::kPageEdgeMargin + 300);
  EXPECT_EQ(a->GetY(), EditChild::kPageEdgeMargin);
  EXPECT_EQ(b->GetY(), EditChild::kPageEdgeMargin + 100);
}

TEST_F(CanvasMouse, ARubberBandSelectsTheBlocksItEnclosesAndNoGotos) {
  PowerBlock* a = AddBlock(vok::kBlockAnnouncement, "A", 50, 50);
  PowerBlock* b = AddBlock(vok::kBlockAnnouncement, "B", 50, 250);
  PowerBlock* distant = AddBlock(vok::kBlockEnd, "End", 700, 250);
  Goto* line = Connect(*a, "Done", *b);
  canvas->Rebuild();
  // Ten units past B's lower right corner. Drawn from (2, 2), the band takes in A at (50, 50) and
  // B at (50, 250), while End at x 700 stays outside.
  TPoint corner(canvas->BlockArea(*b).right + 10, canvas->BlockArea(*b).bottom + 10);
  canvas->LogicalToClient(corner);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, POINT{2, 2});
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{corner.x / 2, corner.y / 2});
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{corner.x, corner.y});
  // Counted just before the release, so updates made while the band was being stretched do not
  // enter into it.
  const int updatesBefore = services.commandUpdates;
  Send(WM_LBUTTONUP, 0, POINT{corner.x, corner.y});
  EXPECT_EQ(services.commandUpdates - updatesBefore, 1) << "the commands follow the band's selection once";
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  EXPECT_TRUE(canvas->IsSelected(a));
  EXPECT_TRUE(canvas->IsSelected(b));
  EXPECT_FALSE(canvas->IsSelected(distant));
  // The goto runs between two enclosed blocks and is still left out.
  EXPECT_FALSE(canvas->IsSelected(line));
  EXPECT_FALSE(canvas->IsBandDrawn());

  // A click without movement selects nothing.
  Click(POINT{2, 2});
  // The two blocks chosen by the band are dropped from the selection too.
  EXPECT_EQ(canvas->SelectedCount(), 0);
}

TEST_F(CanvasMouse, ARubberBandDrawnTwiceLeavesTheCanvasAsItWas) {
  canvas->Rebuild();
  // Paints what is still pending now. A paint arriving between the two readings would change the
  // pixels for a reason that has nothing to do with the band.
  UpdateWindow(canvas->HWindow);
  const RECT probe{10, 10, 60, 40};
  // Reads the columns x 10 and x 60 for y 10 to 40, both ends included: 2 times 31, so 62 pixels.
  // The band's vertical sides fall on these columns.
  auto pixelsOf = [&] {
    ObjectChild::CanvasDC dc(*canvas);
    std::vector<COLORREF> pixels;
    for (int y = probe.top; y <= probe.bottom; ++y)
      for (int x : {probe.left, probe.right})
        pixels.push_back(GetPixel(dc, x, y));
    return pixels;
  };
  const std::vector<COLORREF> before = pixelsOf();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, POINT{probe.left, probe.top});
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{probe.right, probe.bottom});
  EXPECT_NE(pixelsOf(), before) << "the band is drawn";
  Send(WM_LBUTTONUP, 0, POINT{probe.right, probe.bottom});
  // Equality over the whole list means that the band has put back the pixels it covered on both
  // sides.
  EXPECT_EQ(pixelsOf(), before);
}

TEST_F(CanvasMouse, ClickingAnOutputBoxThenABlockConnectsThem) {
  // The button of the second click chooses the kind of goto: the left one gives a full line, the
  // right one a stub, and the right one with the label option set a label stub.
  struct Case {
    UINT press;
    UINT release;
    uint32_t options;
    int32_t stubFlags;
  } cases[] = {
      {WM_LBUTTONDOWN, WM_LBUTTONUP, 0, 0},
      {WM_RBUTTONDOWN, WM_RBUTTONUP, 0, Goto::kFlagStub},
      {WM_RBUTTONDOWN, WM_RBUTTONUP, DiagramServices::kLabelStubGotosOption, Goto::kFlagLabelStub},
  };
  PowerBlock* source = AddBlock(vok::kBlockAnnouncement, "A", 100, 100);
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End", 500, 300);
  canvas->Rebuild();
  // The passes share one source and one target, so from the second pass on the output is already
  // connected and is connected anew with the other kind.
  for (const Case& c : cases) {
    services.options = c.options;
    Click(BoxMiddle(source, "Done"));
    // The first click must leave the output box selected, because the click on the target block
    // connects whatever output is selected then.
    ASSERT_TRUE(canvas->IsSelected(source->FindGotoBlock("Done")));
    const POINT target = IconMiddle(end);
    Send(c.press, c.press == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, target);
    Send(c.release, 0, target);
    Goto* made = source->FindGoto("Done");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTarget(), end);
    // The connection is checked in the vok library as well as in the editor's own objects, since
    // the two are kept side by side.
    EXPECT_EQ(vokGetGotoConnection(source->GetHandle(), 0), end->GetHandle());
    EXPECT_EQ(made->GetFlags() & (Goto::kFlagStub | Goto::kFlagLabelStub), c.stubFlags);
    EXPECT_EQ(canvas->SelectedCount(), 0);
    bool shown = false;
    // A goto can have several views, so it is enough that one of them belongs to this canvas.
    for (DisplayObject* view : ElementsOf<DisplayObject>(made->DisplayObjects()))
      shown = shown || view->GetCanvas() == canvas;
    EXPECT_TRUE(shown) << "the goto is on the canvas";
  }
}

TEST_F(CanvasMouse, DraggingAnOutputBoxSelectsAndDragsNothing) {
  PowerBlock* source = AddBlock(vok::kBlockAnnouncement, "A", 100, 100);
  canvas->Rebuild();
  const POINT box = BoxMiddle(source, "Done");
  Drag(box, POINT{box.x + 50, box.y + 50});
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  // Pressing the box selects it on a plain click, but once the mouse has moved away nothing may
  // stay selected.
  EXPECT_EQ(canvas->SelectedCount(), 0);
  EXPECT_EQ(source->GetX(), 100);
}

TEST_F(CanvasMouse, AnIconDroppedFromThePaletteBecomesANamedBlockOnTheGrid) {
  services.options = DiagramServices::kSnapToGridOption | DiagramServices::kAutoNameOption;
  PowerBlockIcon& icon = catalogue.IconOf(vok::kBlockAnnouncement);
  std::vector<TPoint> snapped;
  for (POINT at : {POINT{203, 151}, POINT{420, 333}}) {
    SendMessageA(canvas->HWindow, WM_UI_DROPICON, reinterpret_cast<WPARAM>(&icon), SnappedScreenParam(at));
    // SnappedScreenParam worked on a copy, so the snap is asked for again to learn where the block
    // should be.
    ObjectChild::RequestSnapPoint(canvas->HWindow, at);
    // Put in front because the page lists its latest block first. After drops at (203, 151) and
    // (420, 333) the second point is at index 0, which makes snapped[i] belong to blocks[i].
    snapped.insert(snapped.begin(), TPoint(at.x, at.y));
  }
  EXPECT_TRUE(services.nameCaptions.empty()) << "Auto Name asks nothing";
  const std::vector<PowerBlock*> blocks = ElementsOf<PowerBlock>(mainPage->PowerBlocks());
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_STRNE(blocks[0]->GetName(), blocks[1]->GetName());
  for (size_t i = 0; i < blocks.size(); ++i) {
    PowerBlock* block = blocks[i];
    EXPECT_NE(block->GetHandle(), nullptr);
    // Looking the block up by name in the vok library must lead to the same handle, so the
    // automatic name was registered there too.
    EXPECT_EQ(vokFindPowerBlock(block->GetName(), 0, 0), block->GetHandle()) << block->GetName();
    PowerBlockObject* view = BlockViewOf(*canvas, block);
    ASSERT_NE(view, nullptr);
    // The icon's corner sits on the snapped point, to the unit lattice.
    TPoint expected = snapped[i];
    canvas->ClientToLogical(expected);
    // The point goes from pixels to layout units and back again, and the rounding on the way may
    // cost a pixel.
    EXPECT_NEAR(view->IconRect().left, expected.x, 1);
    EXPECT_NEAR(view->IconRect().top, expected.y, 1);
  }
  EXPECT_EQ(canvas->SelectedCount(), 0);
}

TEST_F(CanvasMouse, WithoutAutoNameTheNamingDialogDecides) {
  PowerBlockIcon& icon = catalogue.IconOf(vok::kBlockAnnouncement);
  // Auto Name is off here, so the drop has to ask. The services double answers in place of a
  // dialog and records the caption.
  services.nameAnswer = IDCANCEL;
  SendMessageA(canvas->HWindow, WM_UI_DROPICON, reinterpret_cast<WPARAM>(&icon), ScreenParam(POINT{200, 200}));
  ASSERT_EQ(services.nameCaptions.size(), 1u);
  EXPECT_EQ(services.nameCaptions[0], std::string("Add ") + icon.GetName() + " Block");
  EXPECT_TRUE(mainPage->PowerBlocks().isEmpty()) << "cancelled: nothing added";

  services.nameAnswer = IDOK;
  services.nameGiven = "Greeting";
  SendMessageA(canvas->HWindow, WM_UI_DROPICON, reinterpret_cast<WPARAM>(&icon), ScreenParam(POINT{200, 200}));
  // The same drop with OK must add the block under the name given by the double.
  PowerBlock* block = mainPage->FindPowerBlock("Greeting");
  ASSERT_NE(block, nullptr);
  EXPECT_NE(BlockViewOf(*canvas, block), nullptr);
}

TEST_F(CanvasMouse, ADropLeftOfTheCanvasLandsWhereTheMouseIs) {
  services.options = DiagramServices::kAutoNameOption;
  PowerBlockIcon& icon = catalogue.IconOf(vok::kBlockAnnouncement);
  // Scrolled so that client and logical coordinates differ; at origin 0 a drop that ignored the
  // scrolling would pass unnoticed.
  canvas->ScrollTo(10, true);
  const int originX = canvas->GetOrigin().x;
  ASSERT_GT(originX, 0);
  // The screen point lies right of the canvas's screen origin by 40 pixels.
  SendMessageA(canvas->HWindow, WM_UI_DROPICON, reinterpret_cast<WPARAM>(&icon), ScreenParam(POINT{40, 100}));
  const std::vector<PowerBlock*> blocks = ElementsOf<PowerBlock>(mainPage->PowerBlocks());
  ASSERT_EQ(blocks.size(), 1u);
  // The logical position is the scroll origin plus the client x. With an origin of 80 the block
  // would be expected at pixel 120, converted to units. The y is there for the conversion, which
  // takes a pair.
  int32_t x = originX + 40, y = 100;
  canvas->PixelsToUnits(x, y);
  EXPECT_EQ(blocks[0]->GetX(), x);
}

TEST_F(CanvasMouse, PastePlacementEndsWithARightClick) {
  canvas->BeginPastePlacement();
  EXPECT_EQ(canvas->GetMode(), kModePastePoint);
  // The canvas holds the capture while it waits for the paste point, so the deciding click reaches
  // it wherever the mouse is.
  EXPECT_EQ(GetCapture(), canvas->HWindow);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, POINT{100, 100});
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  EXPECT_NE(GetCapture(), canvas->HWindow);
}

TEST_F(CanvasMouse, CancelDragEndsTheDragAndItsOutlines) {
  PowerBlock* a = AddBlock(vok::kBlockAnnouncement, "A", 100, 100);
  PowerBlock* b = AddBlock(vok::kBlockAnnouncement, "B", 100, 300);
  canvas->Rebuild();
  Click(IconMiddle(a));
  Click(IconMiddle(b), MK_SHIFT);
  const POINT from = IconMiddle(a);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
  Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x + 40, from.y + 40});
  // Cancelling proves something just when a drag is really under way, so the test stops here
  // otherwise.
  ASSERT_EQ(canvas->GetMode(), kModeDragging);
  canvas->CancelDrag();
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  EXPECT_EQ(GetBandList().Count(), 0);
  EXPECT_FALSE(GetDragState().IsActive());
  // The button is still down when the drag is cancelled, so its release arrives later and must not
  // be taken for a drop.
  Send(WM_LBUTTONUP, 0, POINT{from.x + 40, from.y + 40});
  EXPECT_EQ(a->GetX(), 100) << "nothing moved";
}

// A line's handles exist while it is selected, so that a page of long lines
// does not hold one for every segment; a person sees them come with the
// second click, join segments with them and sees them go with the selection.
TEST_F(CanvasMouse, ALineHasItsSegmentHandlesOnlyWhileItIsSelected) {
  PowerBlock* source = AddBlock(vok::kBlockAnnouncement, "A", 100, 60);
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End", 400, 300);
  Goto* line = Connect(*source, "Done", *end);
  ASSERT_NE(line, nullptr);
  canvas->Rebuild();
  // Three segments give index 1 a neighbour on both sides, so its handle sits at a bend where two
  // segments can be joined.
  ASSERT_GE(line->SegmentCount(), 3) << "a line with bends";
  // Looks the views up afresh on every call, as handles come and go with the selection. The line
  // may also have views of other classes or on other canvases, which are passed over.
  auto handles = [&] {
    std::vector<DisplayObject*> found;
    for (DisplayObject* view : ElementsOf<DisplayObject>(line->DisplayObjects()))
      if (view->GetCanvas() == canvas && view->ClassId() == kViewLineBlock)
        found.push_back(view);
    return found;
  };
  auto clientPoint = [&](int x, int y) {
    TPoint p(x, y);
    canvas->LogicalToClient(p);
    return POINT{p.x, p.y};
  };
  auto painted = [&](POINT logical) {
    // Painted into a bitmap and not read from the screen, so windows lying above the canvas cannot
    // change the result.
    PixelCanvas pixels(kWidth, kHeight);
    canvas->PaintInto(pixels.DC(), RECT{0, 0, kWidth, kHeight});
    const POINT at = clientPoint(logical.x, logical.y);
    return pixels.At(at.x, at.y);
  };
  EXPECT_TRUE(handles().empty()) << "not selected: no handles";

  Segment* middle = line->SegmentAt(1);
  DisplayObject* middleView = nullptr;
  for (DisplayObject* view : ElementsOf<DisplayObject>(middle->DisplayObjects()))
    if (view->GetCanvas() == canvas && view->ClassId() == kViewLineSegment)
      middleView = view;
  ASSERT_NE(middleView, nullptr);
  const RECT r = middleView->GetRect();
  // The middle of the segment view's rectangle lies on the line and away from the handles at its
  // ends.
  const POINT onLine = clientPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  Click(onLine);
  ASSERT_TRUE(canvas->IsSelected(line));
  EXPECT_EQ(static_cast<int>(handles().size()), line->SegmentCount()) << "one at every segment's end";
  DisplayObject* handleOfMiddle = nullptr;
  for (DisplayObject* view : handles())
    if (view->GetObject() == middle)
      handleOfMiddle = view;
  ASSERT_NE(handleOfMiddle, nullptr);
  // Copied by value: the corner is examined again at the end, when the handle view no longer
  // exists.
  const RECT h = handleOfMiddle->GetRect();
  // The handle's top left corner lies off this segment and off the next.
  const POINT corner{h.left, h.top};
  const COLORREF black = RGB(0, 0, 0);
  EXPECT_NE(painted(corner), black) << "one click selects; the handles need the second";

  Click(onLine);
  // The second click on a line that is already selected switches the state that makes the handles
  // visible.
  ASSERT_EQ(canvas->GetSecondClickState(), 1);
  EXPECT_EQ(painted(corner), black) << "the handle is drawn";
  // Emptied first, so the text read back below was set by this one move over the handle.
  services.statusLine.clear();
  const POINT onHandle = clientPoint((h.left + h.right) / 2, (h.top + h.bottom) / 2);
  Send(WM_MOUSEMOVE, 0, onHandle);
  ASSERT_FALSE(services.statusLine.empty());
  EXPECT_EQ(services.statusLine.back(), "0:Double click to remove break and join line segments.");

  // The double click: its first press is a click again, then the double click.
  const int before = line->SegmentCount();
  Click(onHandle);
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, onHandle);
  Send(WM_LBUTTONUP, 0, onHandle);
  // Removing the bend joins the middle segment with its neighbour: a line of three segments would
  // be left with two.
  EXPECT_EQ(line->SegmentCount(), before - 1) << "the two segments are one";
  EXPECT_TRUE(canvas->IsSelected(line));
  EXPECT_EQ(static_cast<int>(handles().size()), line->SegmentCount()) << "the rebuilt line has its handles";

  // The point (695, 5) is empty space near the upper right corner, so the click clears the
  // selection.
  Click(POINT{kWidth - 5, 5});
  EXPECT_FALSE(canvas->IsSelected(line));
  EXPECT_TRUE(handles().empty()) << "deselected: the handles are gone";
  EXPECT_NE(painted(corner), black);
}

TEST_F(CanvasMouse, ThePageGridIsDrawnFromTheCachedPageSize) {
  services.options = DiagramServices::kPrintGridOption;
  canvas->Rebuild();
  // A step of 0 stands for no grid, so the option alone draws nothing.
  EXPECT_EQ(canvas->GetPageGridStepX(), 0) << "no page size yet: no grid";
  services.pageSize = SIZE{200, 100};
  canvas->Rebuild();
  // The page size of 200 by 100 units is converted by the canvas's own scaling, which gives the
  // expected distance in pixels between grid lines.
  int32_t stepX = 200, stepY = 100;
  canvas->UnitsToPixels(stepX, stepY);
  ASSERT_EQ(canvas->GetPageGridStepX(), stepX);
  ASSERT_EQ(canvas->GetPageGridStepY(), stepY);
  // The first grid line on both axes must fall inside the picture, below 680 across and 480 down,
  // or the pixels read below would not exist.
  ASSERT_LT(stepX, kWidth - 20);
  ASSERT_LT(stepY, kHeight - 20);
  PixelCanvas pixels(kWidth, kHeight);
  canvas->PaintInto(pixels.DC(), RECT{0, 0, kWidth, kHeight});
  const COLORREF grid = RGB(192, 192, 192);
  // Halfway down the first cell, this point touches the vertical line and no horizontal one. The
  // next check does the same for the horizontal line, and the last one takes the middle of the
  // cell, where no line runs.
  EXPECT_EQ(pixels.At(stepX, stepY / 2), grid);
  EXPECT_EQ(pixels.At(stepX / 2, stepY), grid);
  EXPECT_NE(pixels.At(stepX / 2, stepY / 2), grid);
}

} // namespace
