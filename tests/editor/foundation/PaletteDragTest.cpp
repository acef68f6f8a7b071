/*
 * Drives drags from the block palette and from a page with mouse messages or direct view calls,
 * then reads what the recording windows received to see whether a drop arrived and where. The base
 * fixture builds a desk of windows with a two-item palette; a test presses on an item, moves,
 * releases and looks at the canvas's drop messages. The parametrised fixtures repeat this for
 * palette layouts, for targets that refuse the drop and for a palette disabled in mid-drag. The
 * page fixture skips the palette and calls the desk's view directly, with a recording drag canvas
 * installed. Points passed between the helpers are screen coordinates.
 */
#include "PaletteTestSupport.h"

#include <JXDragCanvas.h>
#include <JXDragWnd.h>
#include <JXFaultHandler.h>
#include <JXImageList.h>
#include <JXInTabWnd.h>
#include <JXListCtrl.h>
#include <JXPalettePBItem.h>
#include <PaletteMessages.h>
#include <TestSeams.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The two values differ so that the wParam of a drop tells which item was dragged.
constexpr LPARAM kMenuIcon = 0x51505150;
constexpr LPARAM kEndIcon = 0x51505152;

// Records what the drag asks of the canvases beyond the plain snap message.
class DragCanvasDouble : public JXDragCanvas {
public:
  // Installs itself for its own lifetime: what JXSetDragCanvas returned is kept and put back by
  // the destructor.
  DragCanvasDouble() : m_previous(JXSetDragCanvas(this)) {}
  ~DragCanvasDouble() override { JXSetDragCanvas(m_previous); }
  void SnapPoint(HWND canvasWindow, POINT* clientPoint) override {
    snaps.push_back(canvasWindow);
    // The base class still does the snapping, so recording the call does not change where a drop
    // lands.
    JXDragCanvas::SnapPoint(canvasWindow, clientPoint);
  }
  // Only records and does not call the base, so no page scrolls and the canvas pointer is stored
  // without being followed.
  void DragAutoScroll(ObjectChild* canvas, const POINT& screenPoint) override {
    scrolls.push_back({canvas, screenPoint});
  }
  std::vector<HWND> snaps;
  struct Scroll {
    ObjectChild* canvas;
    POINT point;
  };
  std::vector<Scroll> scrolls;

private:
  JXDragCanvas* m_previous;
};

class PaletteDragTest : public testing::Test {
protected:
  // The lists hang on a static pointer that outlives a suite, so they are built only if no earlier
  // suite in this process has made them.
  static void SetUpTestSuite() {
    if (!JXImageListEx::m_pResizedIconIL)
      CreatePaletteImageLists();
  }
  void SetUp() override { SetUpDesk(40, 30); }
  // Runs before the fixture's members are destroyed, so a handler that a derived fixture owns is
  // unhooked while it still exists.
  void TearDown() override { SetFaultHandler(nullptr); }

  void SetUpDesk(int x, int y) {
    // Destroys the old desk before the new one is built. Assigning the new desk alone would
    // construct it while the old windows were still alive. This matters when a test calls
    // SetUpDesk again after SetUp.
    desk.reset();
    desk = std::make_unique<PaletteDesk>(x, y);
    desk->manager->Show();
    SIZE size = desk->FrameClientSize();
    desk->manager->OnFrameSize(size.cx, size.cy);
    Fill();
  }
  // The order of the items fixes the indexes the tests use: 0 is Menu, 1 is End.
  void Fill() {
    std::string basic = "Basic";
    Content()->SendMessage(WM_UI_ADDPALETTETAB, reinterpret_cast<WPARAM>(basic.c_str()), 1);
    JXPalettePBItem menu("Menu", 3, kMenuIcon), end("End", 1, kEndIcon);
    Content()->SendMessage(WM_UI_ADDPALETTEITEM, 0, reinterpret_cast<LPARAM>(&menu));
    Content()->SendMessage(WM_UI_ADDPALETTEITEM, 0, reinterpret_cast<LPARAM>(&end));
  }
  // Expects a docked palette, since the toggle would dock a floating one. The palette window is
  // asked for after the toggle because floating can replace the docked window with a new one.
  void Float(POINT at) {
    desk->manager->ToggleDock();
    desk->manager->GetPaletteWindow()->MoveWindow(at.x, at.y, 300, 260, TRUE);
  }

  JXInTabWnd* Content() const { return static_cast<JXInTabWnd*>(desk->manager->GetInnerWnd()); }
  HWND List() const { return Content()->GetListCtrl()->m_hWnd; }
  RecordingWindow& Canvas() const { return *desk->canvas; }
  POINT CanvasPoint(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(desk->Canvas(), &p);
    return p;
  }

  // Presses on the item's icon and moves past the drag threshold.
  void StartDrag(int index) {
    // LVM_GETITEMRECT reads the wanted part of the item from the left field and then overwrites
    // the whole rectangle with list client coordinates. An icon from 10 to 42 is pressed at (10 +
    // 42) / 2 = 26.
    RECT icon{};
    icon.left = LVIR_ICON;
    SendMessageA(List(), LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&icon));
    POINT press{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    ClientToScreen(List(), &press);
    // Proves that the press reached the list and not a window lying over it. A failed ASSERT
    // leaves only this helper; the calling test runs on.
    ASSERT_EQ(SendMouse(WM_LBUTTONDOWN, press, MK_LBUTTON), List());
    SendMouse(WM_MOUSEMOVE, {press.x + 12, press.y + 12}, MK_LBUTTON);
    ASSERT_TRUE(Content()->IsDragging());
    // From here the content window, not the list that was pressed, holds the mouse.
    ASSERT_EQ(GetCapture(), Content()->m_hWnd);
  }
  void MoveAndRelease(POINT at) {
    // Stops a little short first, so the last move before the release is a real change of position
    // that ends exactly on the release point.
    SendMouse(WM_MOUSEMOVE, {at.x - 7, at.y - 3}, MK_LBUTTON);
    SendMouse(WM_MOUSEMOVE, at, MK_LBUTTON);
    SendMouse(WM_LBUTTONUP, at);
  }
  // Drags the item onto the point and answers where the drop landed (the
  // icon's corner), or nothing when no canvas took a drop.
  bool DropAt(int index, POINT at, POINT* dropped, LPARAM* data = nullptr) {
    // Forgets earlier messages, so a second call in the same test counts only its own drop.
    Canvas().Clear();
    StartDrag(index);
    MoveAndRelease(at);
    auto drops = Canvas().Received(WM_UI_DROPICON);
    // Two or more drops fail just as none does, and the output arguments are then left untouched.
    if (drops.size() != 1)
      return false;
    *dropped = drops[0].point;
    if (data)
      *data = drops[0].wParam;
    return true;
  }

  std::unique_ptr<PaletteDesk> desk;
};

TEST_F(PaletteDragTest, AnIconDroppedOnTheCanvasOfThePageArrivesWithItsDataAtItsSnappedCorner) {
  // With a step of 17 a corner at 136 passes the check below (8 * 17), while one at 140 leaves 4
  // and fails.
  Canvas().snapStep = 17;
  MessageBoxScript boxes;
  StartDrag(1);
  EXPECT_EQ(desk->frame->Received(WM_UI_GETCANVAS).size(), 1u) << "the frame hears of the drag first";
  POINT at = CanvasPoint(150, 120);
  MoveAndRelease(at);

  auto drops = Canvas().Received(WM_UI_DROPICON);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(static_cast<LPARAM>(drops[0].wParam), kEndIcon);
  POINT local = drops[0].point;
  // The drop message carries a screen point, but the snapping grid starts at the canvas's client
  // corner, so the point is converted before the remainder is taken.
  ScreenToClient(desk->Canvas(), &local);
  EXPECT_EQ(local.x % 17, 0);
  EXPECT_EQ(local.y % 17, 0);
  // Snapped down from the icon's corner, which lies within the drag image around the cursor.
  EXPECT_LT(std::abs(drops[0].point.x - at.x), 100);
  EXPECT_LT(std::abs(drops[0].point.y - at.y), 100);
  EXPECT_FALSE(Canvas().Received(WM_UI_SNAPPOINT).empty());
  EXPECT_FALSE(Content()->IsDragging());
  EXPECT_EQ(GetCapture(), nullptr);
  // Neither a message box nor a beep: a drop that is accepted stays silent.
  EXPECT_TRUE(boxes.Events().empty());
  EXPECT_EQ(desk->services->cursors.back(), "arrow");
}

struct Layout {
  const char* name;
  POINT frame;     // the frame's corner on the screen
  bool floating;   // the palette floats, below and right of the canvas
  POINT firstDrop; // canvas client points of two drops
  POINT secondDrop;
};

class PaletteDropPlaceTest : public PaletteDragTest, public testing::WithParamInterface<Layout> {};

TEST_P(PaletteDropPlaceTest, TheDropLandsWhereTheMouseIsWhereverThePaletteLies) {
  const Layout& layout = GetParam();
  // Replaces the desk that SetUp has already built, so that the frame stands where this layout
  // wants it.
  SetUpDesk(layout.frame.x, layout.frame.y);
  if (layout.floating) {
    RECT canvas = PaletteDesk::OnScreen(desk->Canvas());
    Float({canvas.right - 80, canvas.bottom - 60});
  }
  // Taken after floating, because the client area takes back the dock's space and the canvas can
  // move with it.
  POINT first = CanvasPoint(layout.firstDrop.x, layout.firstDrop.y);
  POINT second = CanvasPoint(layout.secondDrop.x, layout.secondDrop.y);
  // Checks the premise of the floating case: seen from the content window, which holds the mouse,
  // the second drop has negative coordinates.
  if (layout.floating) {
    RECT content = PaletteDesk::OnScreen(Content()->m_hWnd);
    ASSERT_LT(second.x, content.left) << "the drop lies left of the palette";
    ASSERT_LT(second.y, content.top) << "and above it";
  }
  POINT a{}, b{};
  ASSERT_TRUE(DropAt(0, first, &a));
  ASSERT_TRUE(DropAt(0, second, &b));
  // The offset from cursor to icon corner is the same in both drops and cancels out. The docked
  // layout must give 200 and 150, the floating one -220 and -190.
  EXPECT_EQ(b.x - a.x, second.x - first.x);
  EXPECT_EQ(b.y - a.y, second.y - first.y);
  // The differences above would hide an error shared by both drops, so the second one must also
  // land near the mouse.
  EXPECT_LT(std::abs(b.x - second.x), 100);
  EXPECT_LT(std::abs(b.y - second.y), 100);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PaletteDropPlaceTest,
                         testing::Values(Layout{"DockedRightOfThePalette", {40, 30}, false, {100, 100}, {300, 250}},
                                         Layout{
                                             "LeftOfAndAboveTheFloatingPalette", {40, 30}, true, {300, 250}, {80, 60}}),
                         [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

struct Miss {
  const char* name;
  int target; // 0 the ruler of the page, 1 the palette's own list, 2 the frame's caption, 3 another page's canvas
};

class PaletteMissTest : public PaletteDragTest, public testing::WithParamInterface<Miss> {};

TEST_P(PaletteMissTest, AnIconReleasedAnywhereButOnTheCanvasOfThePageBeeps) {
  // The canvas is declared after its parent page and is therefore destroyed first. Both stay null
  // for the other three targets.
  std::unique_ptr<RecordingWindow> otherPage, otherCanvas;
  POINT at{};
  RECT ruler = PaletteDesk::OnScreen(desk->ruler->Handle());
  RECT list = PaletteDesk::OnScreen(List());
  RECT frame = PaletteDesk::OnScreen(desk->Frame());
  switch (GetParam().target) {
  case 0:
    at = {ruler.left + 60, ruler.top + 20};
    break;
  case 1:
    at = {list.left + 60, list.bottom - 20};
    break;
  case 2:
    at = {frame.left + 400, frame.top + 8};
    break;
  default:
    // A second page window, behind the first while the drag begins.
    otherPage = std::make_unique<RecordingWindow>(kDeskPlainClass, "other", WS_CHILD | WS_VISIBLE, 240, 0, 500, 500,
                                                  desk->Client());
    otherCanvas = std::make_unique<RecordingWindow>(kDeskCanvasClass, "other canvas", WS_CHILD | WS_VISIBLE, 0, 0, 500,
                                                    500, otherPage->Handle());
    SetWindowPos(desk->Page(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    at = CanvasPoint(200, 200);
    break;
  }
  MessageBoxScript boxes;
  StartDrag(0);
  if (otherPage) {
    // Raised only after the drag has begun, so a point that lay on the first page's canvas is now
    // covered by the other one. The assertion confirms the new stacking before the release.
    SetWindowPos(otherPage->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_EQ(WindowFromPoint(at), otherCanvas->Handle());
  }
  MoveAndRelease(at);
  // Matches the whole list of events, so a message box or a second beep would fail too.
  EXPECT_THAT(boxes.Events(), testing::ElementsAre("beep:0"));
  // The status line says why nothing was added.
  ASSERT_FALSE(desk->services->statusTexts.empty());
  EXPECT_EQ(desk->services->statusTexts.back().text,
            "No block was added: drop the block with its whole icon on the page.");
  EXPECT_TRUE(desk->services->statusTexts.back().warn);
  EXPECT_TRUE(Canvas().Received(WM_UI_DROPICON).empty());
  if (otherCanvas) {
    EXPECT_TRUE(otherCanvas->Received(WM_UI_DROPICON).empty());
  }
  EXPECT_FALSE(Content()->IsDragging());
  EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, PaletteMissTest,
                         testing::Values(Miss{"TheRulerOfThePage", 0}, Miss{"ThePalettesOwnList", 1},
                                         Miss{"TheFramesCaption", 2}, Miss{"TheCanvasOfAnotherPage", 3}),
                         [](const testing::TestParamInfo<Miss>& info) { return info.param.name; });

TEST_F(PaletteDragTest, OverNoCanvasThePaletteDragShowsTheNoDropCursor) {
  StartDrag(0);
  RECT ruler = PaletteDesk::OnScreen(desk->ruler->Handle());
  SendMouse(WM_MOUSEMOVE, {ruler.left + 30, ruler.top + 10}, MK_LBUTTON);
  // Checked while the button is still down, since the release ends the drag.
  EXPECT_EQ(desk->services->cursors.back(), "no");
  // In place before the release because a drop on the ruler beeps.
  MessageBoxScript boxes;
  SendMouse(WM_LBUTTONUP, {ruler.left + 30, ruler.top + 10});
}

struct Disabling {
  const char* name;
  bool caption; // the caption window is disabled, else the content window
};

class PaletteDisabledDragTest : public PaletteDragTest, public testing::WithParamInterface<Disabling> {};

TEST_P(PaletteDisabledDragTest, APaletteDisabledWhileAnIconIsHeldReleasesTheMouseAndDropsNothing) {
  StartDrag(0);
  SendMouse(WM_MOUSEMOVE, CanvasPoint(100, 100), MK_LBUTTON);
  // The handle is kept so that the same window is enabled again at the end. In the caption case it
  // is not the window that holds the mouse.
  HWND disabled = GetParam().caption ? desk->manager->GetPaletteWindow()->m_hWnd : Content()->m_hWnd;
  // EnableWindow sends its messages before it returns, so the results can be checked at once
  // without pumping a queue.
  EnableWindow(disabled, FALSE);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(Content()->IsDragging());
  POINT position{}, hotspot{};
  EXPECT_EQ(ImageList_GetDragImage(&position, &hotspot), nullptr) << "the drag image is gone";
  // The button comes up where the system now sends it: the canvas.
  SendMouse(WM_LBUTTONUP, CanvasPoint(100, 100));
  EXPECT_TRUE(Canvas().Received(WM_UI_DROPICON).empty());
  EnableWindow(disabled, TRUE);
}

INSTANTIATE_TEST_SUITE_P(Windows, PaletteDisabledDragTest,
                         testing::Values(Disabling{"TheCaption", true}, Disabling{"TheContent", false}),
                         [](const testing::TestParamInfo<Disabling>& info) { return info.param.name; });

class PageDragTest : public PaletteDragTest {
protected:
  void SetUp() override {
    // The base builds the desk first; Begin needs its view.
    PaletteDragTest::SetUp();
    // The canvas drags a one-image list as wide as the palette's icons.
    image.Create(40, 40, ILC_COLOR24 | ILC_MASK, 1, 1);
    ImageList_AddIcon(image.m_hImageList, LoadIconA(nullptr, IDI_APPLICATION));
    // The handler is a member of this fixture; the inherited TearDown unhooks it.
    SetFaultHandler(&faults);
  }
  void Begin(POINT at) {
    desk->view.BeginDrag(image.m_hImageList, at.x, at.y, 0, nullptr, JXMainFrame::kDragImageMode);
  }
  // Merely an address to recognise in the recorded scrolls. It points at an image list, so nothing
  // may use it as a real ObjectChild.
  ObjectChild* PageCanvas() { return reinterpret_cast<ObjectChild*>(&image); }
  JXImageList image;
  JXFaultHandlerObj faults;
  // Declared last and so destroyed first: the previous drag canvas is back before the desk goes.
  DragCanvasDouble canvases;
};

TEST_F(PageDragTest, BlocksDraggedFromAPageAndDroppedOnItsCanvasArriveWithoutAnIcon) {
  Begin(CanvasPoint(50, 50));
  desk->view.DragMove(MK_LBUTTON, CanvasPoint(120, 90).x, CanvasPoint(120, 90).y, PageCanvas());
  desk->view.EndDrag(CanvasPoint(120, 90).x, CanvasPoint(120, 90).y, FALSE);
  auto drops = Canvas().Received(WM_UI_DROPICON);
  ASSERT_EQ(drops.size(), 1u);
  // A drag from the palette puts the item's data here; a drag from a page has none to carry.
  EXPECT_EQ(drops[0].wParam, 0u);
  EXPECT_EQ(drops[0].point.x, CanvasPoint(120, 90).x) << "no hotspot: the corner is the cursor";
  EXPECT_EQ(drops[0].point.y, CanvasPoint(120, 90).y);
  // The move and the release together ask for exactly one snap, and for this canvas.
  EXPECT_THAT(canvases.snaps, testing::ElementsAre(desk->Canvas()));
  EXPECT_TRUE(canvases.scrolls.empty());
}

TEST_F(PageDragTest, BlocksDraggedOffTheirPageAreRefusedInTheProductsWords) {
  Begin(CanvasPoint(50, 50));
  RECT frame = PaletteDesk::OnScreen(desk->Frame());
  POINT outside{frame.left + 400, frame.top + 8};
  desk->view.DragMove(MK_LBUTTON, outside.x, outside.y, PageCanvas());
  ASSERT_EQ(canvases.scrolls.size(), 1u) << "off the canvas the page scrolls towards the mouse";
  EXPECT_EQ(canvases.scrolls[0].canvas, PageCanvas());
  EXPECT_EQ(canvases.scrolls[0].point.x, outside.x);
  EXPECT_EQ(canvases.scrolls[0].point.y, outside.y);

  MessageBoxScript boxes;
  // The answer is queued beforehand because the box opens inside EndDrag.
  boxes.Then(IDOK);
  desk->view.EndDrag(outside.x, outside.y, FALSE);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Can not move PowerBlocks between pages.");
  // Only the icon bits are compared, so the button flags in the style do not matter.
  EXPECT_EQ(boxes.Last().style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_TRUE(Canvas().Received(WM_UI_DROPICON).empty());
}

TEST_F(PageDragTest, BlocksDroppedOnAnotherChildOfTheirPageOnlyBeep) {
  Begin(CanvasPoint(50, 50));
  RECT ruler = PaletteDesk::OnScreen(desk->ruler->Handle());
  MessageBoxScript boxes;
  // Released without any move, and still on the drag's own page. That is why only a beep follows,
  // where leaving the page brings up the message box.
  desk->view.EndDrag(ruler.left + 20, ruler.top + 10, FALSE);
  EXPECT_THAT(boxes.Events(), testing::ElementsAre("beep:0"));
}

} // namespace
