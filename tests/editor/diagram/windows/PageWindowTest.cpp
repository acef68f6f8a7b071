// The window layout table and its placement rules, page windows with their
// panes, activation, change notifications, and closing: a program is asked
// about and closed only with its last window.
#include "CanvasTestKit.h"

#include <CanvasMessages.h>
#include <Divider.h>
#include <ObjectChange.h>
#include <ScrollBar.h>
#include <UIMDIChild.h>
#include <WindowLayout.h>

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 300;

// WS_CHILD makes the whole width and height count as client area. The top-level case below sets
// its own style, because a framed parent is measured differently.
TWindowAttr ChildParent(int width, int height) {
  TWindowAttr attr;
  attr.Style = WS_CHILD;
  attr.W = width;
  attr.H = height;
  return attr;
}

// Addresses are compared, so the lookup must hand back the table's own entry and not a copy. A
// type that no group holds, such as 264, gives null.
TEST(WindowLayoutTable, FindChildLayoutSearchesGroupsInTableOrder) {
  EXPECT_EQ(FindChildLayout(kLayoutProgramCanvas), &PageWindowLayout().entries[0]);
  EXPECT_EQ(FindChildLayout(kLayoutVerticalScrollBar), &PaletteWindowLayout().entries[2]);
  EXPECT_EQ(FindChildLayout(kLayoutVerticalScrollBar)->relatedType, kLayoutBlockPane);
  EXPECT_EQ(FindChildLayout(264), nullptr);
  EXPECT_STREQ(FindChildLayout(kLayoutProgramCanvas)->labelFont, "powerblock_label");
  EXPECT_EQ(PageWindowLayout().entryCount, 3);
  EXPECT_EQ(PaletteWindowLayout().entryCount, 4);
}

// No window is created: the rectangle follows from the parent's attributes and the entry alone. In
// the palette the first pane fills rows 0 to 149, the divider takes row 150 and the next pane
// starts at 151 with 300 - 151 = 149 rows, while the bar beside them starts level with the
// divider.
TEST(WindowLayoutTable, PanesArePlacedByTheirEntriesAnchors) {
  const TWindowAttr parent = ChildParent(kWidth, kHeight);
  struct Case {
    const ChildLayout& entry;
    LayoutRect expected;
  } cases[] = {
      {PageWindowLayout().entries[0], {0, 0, kWidth - 14, kHeight - 14}},
      {PageWindowLayout().entries[1], {kWidth - 14, 0, 14, kHeight - 14}},
      {PageWindowLayout().entries[2], {0, kHeight - 14, kWidth - 14, 14}},
      {PaletteWindowLayout().entries[0], {0, 0, kWidth, 150}},
      {PaletteWindowLayout().entries[1], {0, 151, kWidth - 12, kHeight - 151}},
      {PaletteWindowLayout().entries[2], {kWidth - 12, 150, 12, kHeight - 150}},
      {PaletteWindowLayout().entries[3], {0, 150, kWidth - 12, 1}},
  };
  for (const Case& c : cases) {
    const LayoutRect r = GetChildLayoutRect(parent, c.entry);
    EXPECT_EQ(r, c.expected) << c.entry.layoutType << ": " << r.left << "," << r.top << " " << r.width << "x"
                             << r.height;
  }
}

// With no window to measure, the frame is subtracted by system metrics. The width loses SM_CXFRAME
// twice, but the height loses SM_CYFRAME once, plus the caption and two borders. With metrics of
// 4, 19 and 1 the canvas height is 300 - (4 + 19 + 2) - 14 = 261.
TEST(WindowLayoutTable, ATopLevelParentCountsOnlyItsEstimatedClientArea) {
  TWindowAttr parent;
  parent.Style = WS_OVERLAPPEDWINDOW;
  parent.W = kWidth;
  parent.H = kHeight;
  const LayoutRect group = GetChildLayoutRect(parent, PaletteWindowLayout().entries[0]);
  EXPECT_EQ(group.width, kWidth - 2 * GetSystemMetrics(SM_CXFRAME));
  const LayoutRect canvas = GetChildLayoutRect(parent, PageWindowLayout().entries[0]);
  EXPECT_EQ(canvas.height,
            kHeight -
                (GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER)) -
                14);
}

TEST(WindowLayoutTable, WindowsArePlacedInTheMdiClient) {
  const TWindowAttr client = ChildParent(900, 600);
  EXPECT_EQ(ResolveChildRect(client, PaletteWindowLayout()), (LayoutRect{0, 0, 200, 600}));
  EXPECT_EQ(ResolveChildRect(client, PageWindowLayout()), (LayoutRect{200, 0, 700, 600}));
}

// A pane that counts its refreshes.
class CountingPane : public ChildWindow {
public:
  static const ChildLayout kEntry;
  explicit CountingPane(TWindow* parent) : ChildWindow(parent, &kEntry) {}
  void Refresh() override { ++refreshes; }
  int GetLayoutType() override { return kLayoutDivider; }
  int refreshes = 0;
};
// Negative offsets count from the far edge. In a client of 500 by 300, the values 10, -20, -10 and
// 5 give left 10, top 280, width 500 - 10 - 10 = 480 and height 5.
const ChildLayout CountingPane::kEntry = {kLayoutDivider, 0, 10, -20, -10, 5, 0x16, {}, nullptr, 0, 0, 0};

class PageWindows : public CanvasTest {
protected:
  // GetWindowRect gives screen coordinates. A RECT is laid out as two POINTs, so mapping 2 points
  // turns both corners into the page window's client coordinates, which is what the layout table
  // uses.
  LayoutRect PlaceOf(TWindow& pane) {
    RECT r;
    GetWindowRect(pane.HWindow, &r);
    MapWindowPoints(nullptr, window->HWindow, reinterpret_cast<POINT*>(&r), 2);
    return LayoutRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  void Close(EditMDI* w) { SendMessageA(w->HWindow, WM_CLOSE, 0, 0); }
  bool IsOpen(EditMDI* w) { return services.pageWindows.Holds(w); }

  // Members are initialised in this order, so the block and the second page exist before the
  // window opens on the main page.
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End", 40, 40);
  Page* super = AddPage("Super1", Page::kSuperBlockPage);
  EditMDI* window = OpenPageWindow();
};

TEST_F(PageWindows, APageWindowLaysOutItsCanvasAndScrollBars) {
  ASSERT_NE(window, nullptr);
  SizeClient(*window, kWidth, kHeight);
  EditChild* canvas = window->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(PlaceOf(*canvas), (LayoutRect{0, 0, kWidth - 14, kHeight - 14}));
  EXPECT_EQ(PlaceOf(*canvas->GetVerticalBar()), (LayoutRect{kWidth - 14, 0, 14, kHeight - 14}));
  EXPECT_EQ(PlaceOf(*canvas->GetHorizontalBar()), (LayoutRect{0, kHeight - 14, kWidth - 14, 14}));
  EXPECT_FALSE(canvas->GetHorizontalBar()->IsHorizontal() == canvas->GetVerticalBar()->IsHorizontal());
  // Scroll bars come first in child order, and each scrolls the canvas.
  EXPECT_EQ(dynamic_cast<ScrollBar*>(window->GetFirstChild()), canvas->GetVerticalBar());
  EXPECT_EQ(canvas->GetVerticalBar()->BoundCanvas(), canvas);
  EXPECT_EQ(window->FindPane<ScrollBar>(), canvas->GetVerticalBar());
  EXPECT_EQ(window->FindPane<ChildWindow>(), nullptr) << "the exact class only";
}

TEST_F(PageWindows, AnUnchangedSizeMovesAndRefreshesNoPane) {
  auto* pane = new CountingPane(window);
  ASSERT_TRUE(pane->Create());
  SizeClient(*window, kWidth, kHeight);
  ASSERT_EQ(pane->refreshes, 1);
  EXPECT_EQ(PlaceOf(*pane), (LayoutRect{10, kHeight - 20, kWidth - 10 - 10, 5}));
  // Moved by hand, the pane stays where it is while its place does not change.
  SetWindowPos(pane->HWindow, nullptr, 1, 1, 5, 5, SWP_NOZORDER | SWP_NOACTIVATE);
  const TSize size(kWidth, kHeight);
  SendMessageA(window->HWindow, WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight));
  EXPECT_EQ(pane->refreshes, 1);
  EXPECT_EQ(PlaceOf(*pane), (LayoutRect{1, 1, 5, 5}));
  // Minimised, the recorded size stays.
  SendMessageA(window->HWindow, WM_SIZE, SIZE_MINIMIZED, 0);
  // The minimise message carries a size of 0 by 0. Recording it would lose the 500 by 300 that
  // later sizes are compared with.
  EXPECT_EQ(window->Attr.W, kWidth);
  EXPECT_EQ(window->Attr.H, kHeight);
  EXPECT_EQ(pane->refreshes, 1);
}

TEST_F(PageWindows, WindowsAndPanesAnswerTheWindowKindQuery) {
  // The query tells kinds apart by number: 2 for a page window, 12 for its canvas and 4 for a
  // scroll bar. The palette case below gets 2 and 4 for its window and divider, so a number does
  // not identify one class.
  EXPECT_EQ(SendMessageA(window->HWindow, WM_UI_KIND, 0, 0), 2);
  EditChild* canvas = window->GetCanvas();
  EXPECT_EQ(SendMessageA(canvas->HWindow, WM_UI_KIND, 0, 0), 12);
  EXPECT_EQ(SendMessageA(canvas->GetVerticalBar()->HWindow, WM_UI_KIND, 0, 0), 4);
  char className[32] = {};
  GetClassNameA(window->HWindow, className, sizeof(className));
  EXPECT_STREQ(className, "UIMDI");
  GetClassNameA(canvas->HWindow, className, sizeof(className));
  EXPECT_STREQ(className, "UIOBJECTCHILD");
  EXPECT_NE(GetClassLongPtrA(window->HWindow, GCLP_HICON), 0);
  EXPECT_NE(SendMessageA(window->HWindow, WM_GETICON, ICON_SMALL, 0), 0);
  const LONG style = GetWindowLongA(window->HWindow, GWL_STYLE);
  EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0);
  EXPECT_NE(style & WS_CAPTION, 0);
}

TEST_F(PageWindows, ThePaletteWindowLosesItsCaptionAndGetsItsBarAndDivider) {
  // Only the constructor runs, so the panes must exist without Create. Messages go through
  // HandleMessage because there is no handle to send them to, and the case deletes the window
  // itself.
  auto* palette = new UIMDIChild(workspace->Client(), &PaletteWindowLayout(), "Blocks");
  EXPECT_EQ(palette->Attr.Style & WS_CAPTION, 0u);
  EXPECT_EQ(palette->Attr.W, 200);
  ASSERT_NE(palette->FindPane<ScrollBar>(), nullptr);
  Divider* divider = palette->FindPane<Divider>();
  ASSERT_NE(divider, nullptr);
  EXPECT_NE(divider->Attr.Style & WS_BORDER, 0u);
  EXPECT_EQ(palette->HandleMessage(WM_UI_KIND), 2);
  EXPECT_EQ(divider->HandleMessage(WM_UI_KIND), 4);
  divider->Rebuild(); // no screen window: nothing to invalidate
  delete palette;
}

TEST_F(PageWindows, ActivationMakesTheWindowsProgramAndPageTheActiveOnes) {
  // Cleared first, so that the values found afterwards can only come from the activation message.
  services.activeProgram = nullptr;
  services.activePage = nullptr;
  const int updates = services.commandUpdates;
  SendMessageA(window->HWindow, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(window->HWindow));
  EXPECT_EQ(services.activeProgram, TheProgram());
  EXPECT_EQ(services.activePage, mainPage);
  EXPECT_GT(services.commandUpdates, updates);

  // The answer is queued before the message, since the box is raised while it is handled. With
  // both parameters zero the message names no window as gaining or losing activation, and that is
  // reported.
  boxes.Then(IDOK);
  window->HandleMessage(WM_MDIACTIVATE, 0, 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Unexpected error:  MDI activate message references unknown window.");
}

TEST_F(PageWindows, ChangesReachThePanesOnlyForObjectsOfTheWindowsPage) {
  EditChild* canvas = window->GetCanvas();
  ASSERT_NE(ViewOf(*canvas, end, kViewPowerBlock), nullptr);
  super->Activate();
  PowerBlock* elsewhere = AddBlock(*super, vok::kBlockEnd, "SuperEnd", 40, 40);
  window->ObjectChanged(elsewhere, kChangeCreateViews, 0);
  EXPECT_TRUE(ViewsOn(*canvas, elsewhere).empty());
  // The same call for a block of this page does take effect, which shows that the one before was
  // filtered by page.
  window->ObjectChanged(end, kChangeDeleteViews, 0);
  EXPECT_EQ(ViewOf(*canvas, end, kViewPowerBlock), nullptr);
  window->ObjectChanged(mainPage, kChangeRedraw, 0);
  EXPECT_NE(ViewOf(*canvas, end, kViewPowerBlock), nullptr) << "a change of the page rebuilds the panes";
}

TEST_F(PageWindows, DeletingTheWindowsPageClosesItWithoutAQuestion) {
  EditMDI* superWindow = OpenPageWindow(super);
  // The program has changes to ask about, so an empty box list cannot be put down to there being
  // nothing to save.
  TheProgram()->SetModified();
  services.BroadcastObjectChange(super, kChangeDeleteViews, 0);
  EXPECT_FALSE(IsOpen(superWindow));
  EXPECT_TRUE(IsOpen(window));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(session.events.empty());
  EXPECT_EQ(TheProgram()->GetPageWindowCount(), 1);
  EXPECT_EQ(window->GetWindowNumber(), 1);
}

// A view whose canvas takes it away before the program goes still shows its
// page when it is destroyed.
class WitnessView : public DisplayObject {
public:
  WitnessView(ObjectChild* canvas, UIObject* page, bool* pageWasAlive)
      : DisplayObject(canvas, page, RECT{0, 0, 1, 1}), m_alive(pageWasAlive) {}
  // The derived destructor runs before the base's, so GetObject can still be read. The bool must
  // outlive the view.
  ~WitnessView() override { *m_alive = GetObject() != nullptr; }

private:
  bool* m_alive;
};

TEST_F(PageWindows, ClosingTheOnlyWindowClosesTheProgramAfterItsPanes) {
  // Starts false, so the later check also fails if the view is never destroyed.
  bool pageWasAlive = false;
  EditChild* canvas = window->GetCanvas();
  canvas->AddDisplayObject(new WitnessView(canvas, mainPage, &pageWasAlive));
  services.activeProgram = TheProgram();
  TheProgram()->ClearModified();
  Close(window);
  EXPECT_FALSE(IsOpen(window));
  EXPECT_EQ(session.events, std::vector<std::string>{"close"});
  EXPECT_TRUE(boxes.Boxes().empty()) << "nothing to save";
  EXPECT_TRUE(pageWasAlive);
  EXPECT_EQ(services.activeProgram, nullptr);
}

TEST_F(PageWindows, ClosingOneOfTwoWindowsKeepsTheProgramAndRenumbers) {
  EditMDI* second = OpenPageWindow(super);
  ASSERT_EQ(second->GetWindowNumber(), 2);
  TheProgram()->SetModified();
  Close(window);
  EXPECT_FALSE(IsOpen(window));
  EXPECT_TRUE(IsOpen(second));
  // Window numbers close up: 2 becomes 1 once the first window has gone. The changed program is
  // not asked about, since another window still shows it.
  EXPECT_EQ(second->GetWindowNumber(), 1);
  EXPECT_TRUE(session.events.empty()) << "the application stays open on the server";
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(TheProgram()->GetPageWindowCount(), 1);
  EXPECT_NE(TheProgram()->GetHandle(), nullptr);

  // Now it is the last window. No gives up the changes, so the events show a close with no save
  // before it.
  boxes.Then(IDNO);
  Close(second);
  EXPECT_FALSE(IsOpen(second));
  EXPECT_EQ(session.events, std::vector<std::string>{"close"});
}

TEST_F(PageWindows, TheLastWindowAsksWhetherToSaveAChangedProgram) {
  TheProgram()->SetFileName("C:\\Programs\\Holiday.ed");
  TheProgram()->SetModified();
  struct Case {
    int answer;
    // A nonzero result stands for a failed save: the window then stays and no close follows. Zero
    // lets the close go on.
    int saveResult;
    bool closes;
    std::vector<std::string> events;
  } cases[] = {
      {IDCANCEL, 0, false, {}},
      {IDYES, 1, false, {"save"}},
  };
  for (const Case& c : cases) {
    session.events.clear();
    session.saveAnswer = c.saveResult;
    boxes.Then(c.answer);
    Close(window);
    EXPECT_EQ(IsOpen(window), !c.closes) << c.answer;
    EXPECT_EQ(session.events, c.events) << c.answer;
  }
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  // The name comes from the file path without its folder and extension: C:\Programs\Holiday.ed
  // gives Holiday.
  EXPECT_EQ(boxes.Last().text, "Save changes to Holiday?");
  EXPECT_EQ(boxes.Last().caption, "Cadenzo");
  EXPECT_EQ(boxes.Last().style, static_cast<UINT>(MB_SYSTEMMODAL | MB_ICONQUESTION | MB_YESNOCANCEL));
  EXPECT_EQ(boxes.Last().owner, window->HWindow);

  session.events.clear();
  session.saveAnswer = 0;
  boxes.Then(IDYES);
  Close(window);
  EXPECT_FALSE(IsOpen(window));
  EXPECT_EQ(session.events, (std::vector<std::string>{"save", "close"}));
}

TEST_F(PageWindows, WhileTheFrameClosesTheProgramsFirstWindowAsksForAll) {
  EditMDI* second = OpenPageWindow(super);
  TheProgram()->SetModified();
  services.closing = true;
  // Window 2 agrees without a box, though the program is changed; window 1 then asks once for the
  // program. Asking in each would put the same question twice.
  EXPECT_TRUE(second->CanClose());
  EXPECT_TRUE(boxes.Boxes().empty());
  boxes.Then(IDNO);
  EXPECT_TRUE(window->CanClose());
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  // A later program's Cancel must leave this one with its application: the
  // frame closes the applications once every answer is in.
  EXPECT_TRUE(session.events.empty());
  EXPECT_EQ(services.activatedWindows, (std::vector<EditMDI*>{second, window}));
  services.closing = false;
}

TEST_F(PageWindows, WithoutASessionControllerNoWindowCloses) {
  services.session = nullptr;
  Close(window);
  EXPECT_TRUE(IsOpen(window));
  services.session = &session;
}

} // namespace
