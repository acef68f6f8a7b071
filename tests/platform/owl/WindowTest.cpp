// Windows: recorded attributes, class registration, set-up and children,
// the object of a handle, closing and deletion, controls, scroll bars,
// painting and the calls of a window object without a screen window.
#include "OwlTestSupport.h"

#include <owl/owl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks window objects against the real screen windows they create, mostly through a frame held
// by the TopLevel fixture. TTrackedWindow writes its set-up, close queries and deletion to this
// shared log, and tests that care about order compare the whole log. The fixture empties it before
// each of its tests. Children are usually made with new and left to the frame, which deletes them
// when the fixture goes; children made as locals take themselves out of the parent's list first.
// The last tests use objects that have no screen window.
std::vector<std::string> g_events;

// Records its life and set-up; answers CanClose as told.
class TTrackedWindow : public TWindow {
public:
  // The flag behind deleted is written by the destructor, so it must outlive the window or be
  // detached first by setting Deleted to null.
  TTrackedWindow(TWindow* parent, const char* name, bool* deleted = nullptr)
      : TWindow(parent, name), Name(name), Deleted(deleted) {}
  ~TTrackedWindow() override {
    if (Deleted != nullptr)
      *Deleted = true;
    g_events.push_back("delete " + Name);
  }
  void SetupWindow() override {
    // Logged before the base call, because the base creates the children: "setup frame" therefore
    // comes before "setup child".
    g_events.push_back("setup " + Name);
    TWindow::SetupWindow();
  }
  bool CanClose() override {
    g_events.push_back("canclose " + Name);
    // When AllowClose is false the base is not called, so the children are not asked either.
    return AllowClose && TWindow::CanClose();
  }
  std::string Name;
  bool* Deleted;
  bool AllowClose = true;
};

class TCountingCanvas : public TWindow {
public:
  explicit TCountingCanvas(TWindow* parent) : TWindow(parent) {}
  // Static because the request belongs to the window class, not to one object. It keeps its value
  // between tests, so a test that counts must reset it.
  static int ClassRequests;
  const char* GetClassName() override { return "OwlTestCanvas"; }
  void GetWindowClass(WNDCLASS& wndClass) override {
    ++ClassRequests;
    // The base fills the structure first; the style bit is then added with |= so that the base's
    // own bits, such as CS_DBLCLKS, survive.
    TWindow::GetWindowClass(wndClass);
    wndClass.style |= CS_OWNDC;
  }
  void Paint(TDC& dc, bool erase, TRect& rect) override {
    ++Paints;
    PaintedErase = erase;
    // Copied, since the caller's rectangle need not exist after Paint returns.
    PaintedRect = rect;
    // Fills just the given rectangle, so a test can tell painted pixels from untouched ones.
    dc.FillRect(rect, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  }
  int Paints = 0;
  bool PaintedErase = false;
  TRect PaintedRect;
};
int TCountingCanvas::ClassRequests = 0;

struct TopLevel : ::testing::Test {
  void SetUp() override {
    g_events.clear();
    // These are only recorded here; they take effect when a test calls Create.
    frame.Attr.X = 10;
    frame.Attr.Y = 20;
    frame.Attr.W = 400;
    frame.Attr.H = 300;
  }
  // Destroyed after the locals of the test body. Children made with new are deleted at that point,
  // so a flag given to such a child as a local would already be gone.
  TTrackedWindow frame{nullptr, "frame"};
};

TEST_F(TopLevel, ChildIsCreatedFromItsRecordedAttributesWhenTheParentIsSetUp) {
  auto* child = new TTrackedWindow(&frame, "child");
  child->Attr.X = 5;
  child->Attr.Y = 6;
  child->Attr.W = 70;
  child->Attr.H = 40;
  child->Attr.Id = 77;
  // Added to the style the constructor recorded; a plain assignment would drop the bits a child
  // window needs.
  child->Attr.Style |= WS_BORDER;
  child->Attr.ExStyle = WS_EX_CLIENTEDGE;
  // Only the frame is created by hand; its set-up creates the child.
  ASSERT_TRUE(frame.Create());

  ASSERT_NE(child->HWindow, nullptr);
  EXPECT_EQ(::GetParent(child->HWindow), frame.HWindow);
  EXPECT_EQ(::GetDlgCtrlID(child->HWindow), 77);
  TRect rect = child->GetWindowRect();
  TPoint origin = rect.TopLeft();
  // GetWindowRect gives screen coordinates, while Attr.X and Attr.Y are relative to the parent's
  // client area, so the corner is converted back before comparing.
  frame.ScreenToClient(origin);
  EXPECT_EQ(origin, TPoint(5, 6));
  EXPECT_EQ(rect.Width(), 70);
  EXPECT_EQ(rect.Height(), 40);
  EXPECT_TRUE(::GetWindowLongA(child->HWindow, GWL_STYLE) & WS_BORDER);
  EXPECT_TRUE(::GetWindowLongA(child->HWindow, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(g_events, (std::vector<std::string>{"setup frame", "setup child"}));
}

TEST_F(TopLevel, ChildrenWithoutAutoCreationStayWithoutScreenWindows) {
  auto* kept = new TTrackedWindow(&frame, "kept");
  // Takes the child out of the automatic creation done by the parent's set-up; it remains in the
  // parent's list.
  kept->DisableAutoCreate();
  ASSERT_TRUE(frame.Create());
  EXPECT_EQ(kept->HWindow, nullptr);
  // It can be created later on request.
  ASSERT_TRUE(kept->Create());
  EXPECT_EQ(::GetParent(kept->HWindow), frame.HWindow);
}

TEST_F(TopLevel, AChildCannotBeCreatedBeforeItsParent) {
  TTrackedWindow child(&frame, "early");
  // The parent has no handle yet to pass on, so Create fails and leaves HWindow null.
  EXPECT_FALSE(child.Create());
  EXPECT_EQ(child.HWindow, nullptr);
}

TEST_F(TopLevel, WindowClassIsRegisteredOnFirstCreationOnly) {
  ASSERT_TRUE(frame.Create());
  // Both the count and the registration may be left from an earlier test in this process. With the
  // class still registered, the count would stay 0 instead of reaching 1.
  TCountingCanvas::ClassRequests = 0;
  ::UnregisterClassA("OwlTestCanvas", ::GetModuleHandleA(nullptr));
  auto* first = new TCountingCanvas(&frame);
  auto* second = new TCountingCanvas(&frame);
  ASSERT_TRUE(first->Create());
  // Finds the class already registered, so GetWindowClass is not called a second time.
  ASSERT_TRUE(second->Create());
  EXPECT_EQ(TCountingCanvas::ClassRequests, 1);
  EXPECT_EQ(ClassNameOf(second->HWindow), "OwlTestCanvas");
  const DWORD style = static_cast<DWORD>(::GetClassLongPtrA(second->HWindow, GCL_STYLE));
  // CS_OWNDC comes from the canvas and CS_DBLCLKS from TWindow, so both must have reached the
  // registered class.
  EXPECT_EQ(style & (CS_OWNDC | CS_DBLCLKS), static_cast<DWORD>(CS_OWNDC | CS_DBLCLKS));
}

TEST_F(TopLevel, TheObjectOfAHandleIsFoundUntilTheWindowIsDestroyed) {
  ASSERT_TRUE(frame.Create());
  HWND hWnd = frame.HWindow;
  EXPECT_EQ(GetWindowPtr(hWnd), &frame);
  // The desktop window is a valid handle with no object of this framework behind it.
  EXPECT_EQ(GetWindowPtr(::GetDesktopWindow()), nullptr);
  EXPECT_EQ(GetWindowPtr(nullptr), nullptr);
  frame.Destroy();
  EXPECT_EQ(frame.HWindow, nullptr);
  EXPECT_FALSE(::IsWindow(hWnd));
  // A destroyed handle must stop leading to the object, because Windows may give the same value to
  // another window later.
  EXPECT_EQ(GetWindowPtr(hWnd), nullptr);
  // And the object can make a new screen window, set up again.
  g_events.clear();
  ASSERT_TRUE(frame.Create());
  EXPECT_EQ(g_events, std::vector<std::string>{"setup frame"});
}

TEST_F(TopLevel, CanCloseAsksOnlyChildrenWithScreenWindows) {
  auto* refusing = new TTrackedWindow(&frame, "refusing");
  auto* windowless = new TTrackedWindow(&frame, "windowless");
  windowless->DisableAutoCreate();
  // Would refuse if it were asked; the first CanClose below succeeds only because a child without
  // a screen window is skipped.
  windowless->AllowClose = false;
  ASSERT_TRUE(frame.Create());
  g_events.clear();
  EXPECT_TRUE(frame.CanClose());
  refusing->AllowClose = false;
  EXPECT_FALSE(frame.CanClose());
  // The two calls log the same pair. The first returns true and the second false, and "windowless"
  // appears in neither.
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"canclose frame", "canclose refusing", "canclose frame", "canclose refusing"}));
}

TEST_F(TopLevel, ClosingAChildDestroysAndDeletesIt) {
  bool deleted = false;
  auto* child = new TTrackedWindow(&frame, "child", &deleted);
  ASSERT_TRUE(frame.Create());
  // Kept separately because child points to a deleted object once the message returns.
  HWND hWnd = child->HWindow;
  // WM_CLOSE runs CloseWindow inside the child's own handler: it is deleted once that returns.
  ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(::IsWindow(hWnd));
  // Deletion also takes the child out of the frame's list; otherwise the frame would delete it
  // again.
  EXPECT_EQ(frame.NumChildren(), 0u);
}

TEST_F(TopLevel, AChildThatRefusesStaysOpen) {
  bool deleted = false;
  auto* child = new TTrackedWindow(&frame, "child", &deleted);
  child->AllowClose = false;
  ASSERT_TRUE(frame.Create());
  // Called directly, not through WM_CLOSE; CanClose returns false, so neither the screen window
  // nor the object is touched.
  child->CloseWindow();
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(child->IsWindow());
  child->Deleted = nullptr; // the frame deletes it after this test's locals are gone
}

TEST_F(TopLevel, TheParentDeletesItsChildrenAndAMemberChildLeavesOnItsOwn) {
  bool deleted = false;
  // On the heap so that the test decides when the parent goes and can look at the flag afterwards.
  auto* parent = new TTrackedWindow(nullptr, "parent");
  new TTrackedWindow(parent, "owned", &deleted);
  {
    // Its destructor removes it from the parent's list. If it stayed listed, the parent would
    // later call delete on an object that lived on the stack.
    TTrackedWindow member(parent, "member");
    EXPECT_EQ(parent->NumChildren(), 2u);
  }
  EXPECT_EQ(parent->NumChildren(), 1u);
  delete parent;
  EXPECT_TRUE(deleted);
}

TEST_F(TopLevel, ChildrenAreIteratedInOrder) {
  auto* a = new TTrackedWindow(&frame, "a");
  auto* b = new TTrackedWindow(&frame, "b");
  auto* c = new TTrackedWindow(&frame, "c");
  b->Attr.Id = 12;
  EXPECT_EQ(frame.GetFirstChild(), a);
  EXPECT_EQ(a->Next(), b);
  EXPECT_EQ(c->Previous(), b);
  EXPECT_EQ(c->Next(), nullptr);
  EXPECT_EQ(frame.GetLastChild(), c);
  // Found by its recorded Attr.Id; no screen window has been created in this test.
  EXPECT_EQ(frame.ChildWithId(12), b);
  std::vector<std::string> names;
  // The cast holds because the children added to this frame are all TTrackedWindow objects.
  frame.ForEach([&](TWindow* w) { names.push_back(static_cast<TTrackedWindow*>(w)->Name); });
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  // Moving a child to another parent.
  TTrackedWindow other(nullptr, "other");
  // Changes the owner too: b is now deleted with other at the end of the test, while a and c stay
  // with the frame.
  b->SetParent(&other);
  // Taking b out of the middle must join its neighbours again.
  EXPECT_EQ(a->Next(), c);
  EXPECT_EQ(other.GetFirstChild(), b);
  EXPECT_EQ(b->GetParent(), &other);
}

TEST_F(TopLevel, PaintGetsThePaintDCAndTheRectangleToPaint) {
  auto* canvas = new TCountingCanvas(&frame);
  canvas->Attr.W = 50;
  canvas->Attr.H = 30;
  ASSERT_TRUE(frame.Create());
  // The canvas gets no WM_PAINT while its parent is hidden.
  frame.Show(SW_SHOW);
  ::ValidateRect(canvas->HWindow, nullptr);
  // Drops any paints caused by showing, so that the count below belongs to the one invalidated
  // rectangle.
  canvas->Paints = 0;
  canvas->InvalidateRect(TRect(10, 10, 20, 20), true);
  canvas->UpdateWindow();
  EXPECT_EQ(canvas->Paints, 1);
  // Only the invalidated 10 x 10 square arrives, not the whole 50 x 30 client area.
  EXPECT_EQ(canvas->PaintedRect, TRect(10, 10, 20, 20));
}

TEST_F(TopLevel, CaptionAndTimersWorkOnTheScreenWindow) {
  // Set before there is a screen window; Create must carry it over as the window's text.
  frame.SetCaption("before");
  ASSERT_TRUE(frame.Create());
  EXPECT_EQ(WindowTextOf(frame.HWindow), "before");
  frame.SetCaption("after");
  EXPECT_EQ(WindowTextOf(frame.HWindow), "after");
  EXPECT_STREQ(frame.GetCaption(), "after");
  EXPECT_NE(frame.SetTimer(3, 10000), 0u);
  EXPECT_TRUE(frame.KillTimer(3));
  // The first call removed the timer, so a second one has nothing to kill and reports failure.
  EXPECT_FALSE(frame.KillTimer(3));
}

TEST(WindowWithoutScreenWindow, EveryCallThatNeedsOneDoesNothing) {
  TTrackedWindow window(nullptr, "windowless");
  window.Invalidate();
  window.InvalidateRect(TRect(0, 0, 5, 5));
  window.UpdateWindow();
  EXPECT_EQ(window.SendMessage(WM_GETTEXTLENGTH), 0);
  EXPECT_FALSE(window.PostMessage(WM_NULL));
  EXPECT_EQ(window.GetClientRect(), TRect());
  EXPECT_EQ(window.GetWindowRect(), TRect());
  EXPECT_FALSE(window.SetWindowPos(nullptr, 1, 2, 3, 4, SWP_NOZORDER));
  EXPECT_FALSE(window.MoveWindow(1, 2, 3, 4));
  EXPECT_FALSE(window.Show(SW_SHOW));
  EXPECT_EQ(window.GetDC(), nullptr);
  EXPECT_EQ(window.SetTimer(1, 10), 0u);
  EXPECT_EQ(window.SetCapture(), nullptr);
  EXPECT_EQ(window.GetDlgItem(1), nullptr);
  EXPECT_EQ(window.DefaultProcessing(), 0);
  TPoint p(3, 4);
  window.ClientToScreen(p);
  // Without a handle there is no conversion, and the point must come back unchanged.
  EXPECT_EQ(p, TPoint(3, 4));
  window.SetCaption("still kept");
  EXPECT_STREQ(window.GetCaption(), "still kept");
  window.Destroy();
  // With no screen window nothing objects to closing, so the answer is true even after Destroy.
  EXPECT_TRUE(window.CanClose());
}

TEST(WindowAlias, WrapsAScreenWindowWithoutOwningIt) {
  TTrackedWindow real(nullptr, "real");
  ASSERT_TRUE(real.Create());
  {
    TWindow alias(real.HWindow);
    EXPECT_EQ(alias.HWindow, real.HWindow);
    // A dialog given the alias as parent is not deleted with it.
    TTrackedWindow child(&alias, "child");
    child.DisableAutoCreate();
  }
  EXPECT_TRUE(real.IsWindow());
  // Looking up the handle still gives the original object: the alias neither replaced it nor
  // removed it on leaving.
  EXPECT_EQ(GetWindowPtr(real.HWindow), &real);
}

// An edit control created by the framework: subclassed, its own table first,
// the control's behaviour as default processing.
class TProbeEdit : public TEdit {
public:
  // Passes id 55, the text "start", a 100 x 20 rectangle at the origin and a text limit of 6.
  TProbeEdit(TWindow* parent) : TEdit(parent, 55, "start", 0, 0, 100, 20, 6) {}
  // Returns a value that can be recognised, which proves that this handler answered and not the
  // control's own procedure.
  TResult EvQuery(TParam1, TParam2) { return 99; }
  DECLARE_RESPONSE_TABLE(TProbeEdit);
};
DEFINE_RESPONSE_TABLE1(TProbeEdit, TEdit)
EV_MESSAGE(WM_APP + 5, EvQuery), END_RESPONSE_TABLE;

TEST_F(TopLevel, ASystemControlIsSubclassedAndKeepsItsBehaviour) {
  auto* edit = new TProbeEdit(&frame);
  ASSERT_TRUE(frame.Create());
  ASSERT_NE(edit->HWindow, nullptr);
  // The screen window belongs to the system's own class, so the probe's handler can only be
  // reached by subclassing.
  EXPECT_EQ(ClassNameOf(edit->HWindow), "Edit");
  EXPECT_TRUE(edit->IsFlagSet(wfPredefinedClass));
  EXPECT_EQ(::SendMessageA(edit->HWindow, WM_APP + 5, 0, 0), 99);
  char text[32];
  edit->GetText(text, sizeof(text));
  EXPECT_STREQ(text, "start");
  // The text limit of 6 leaves room for 5 characters.
  ::SendMessageA(edit->HWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  ::SendMessageA(edit->HWindow, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("abcdefgh"));
  edit->GetText(text, sizeof(text));
  // Three of the eight characters are cut off. The empty WM_SETTEXT before it matters, since the
  // old text would count towards the limit.
  EXPECT_STREQ(text, "abcde");
  HWND hWnd = edit->HWindow;
  delete edit;
  // Deleting the object destroys its screen window and takes it out of the frame, so the frame
  // does not delete it again.
  EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(TopLevel, ScrollNotificationsMoveTheThumbOfTheScrollBarObject) {
  auto* bar = new TScrollBar(&frame, 1, 0, 0, 200, 0, true);
  bar->SetRange(0, 50);
  bar->PageMagnitude = 10;
  bar->SetPosition(3);
  ASSERT_TRUE(frame.Create());
  // Range and position were set before creation and must be handed to the control when it appears.
  EXPECT_EQ(::GetScrollPos(bar->HWindow, SB_CTL), 3);
  // A height of 0 for a horizontal bar is replaced by the system's scroll bar height.
  EXPECT_EQ(bar->Attr.H, ::GetSystemMetrics(SM_CYHSCROLL));

  // The steps build on one another: from 3, a line gives 4, a page of 10 gives 14, and the thumb
  // jumps to 40. The next page reaches 50 and the line after it stays there, the end of the range.
  // SB_ENDSCROLL leaves the position at 7.
  struct Step {
    UINT code;
    UINT thumb;
    int expected;
  } steps[] = {{SB_LINEDOWN, 0, 4},  {SB_PAGEDOWN, 0, 14},  {SB_THUMBPOSITION, 40, 40}, {SB_PAGEDOWN, 0, 50},
               {SB_LINEDOWN, 0, 50}, {SB_TOP, 0, 0},        {SB_LINEUP, 0, 0},          {SB_BOTTOM, 0, 50},
               {SB_PAGEUP, 0, 40},   {SB_THUMBTRACK, 7, 7}, {SB_ENDSCROLL, 0, 7}};
  for (const Step& step : steps) {
    ::SendMessageA(frame.HWindow, WM_HSCROLL, MAKEWPARAM(step.code, step.thumb),
                   reinterpret_cast<LPARAM>(bar->HWindow));
    // The object's value and the control's thumb are compared separately, because either could
    // move without the other.
    EXPECT_EQ(bar->GetPosition(), step.expected) << "code " << step.code;
    EXPECT_EQ(::GetScrollPos(bar->HWindow, SB_CTL), step.expected) << "code " << step.code;
  }
}

TEST(ScrollBarWithoutScreenWindow, KeepsRangeAndPositionClamped) {
  TScrollBar bar(nullptr, 1, 0, 0, 0, 100, false);
  bar.SetRange(10, 20);
  bar.SetPosition(25);
  EXPECT_EQ(bar.GetPosition(), 20);
  bar.SetPosition(-3);
  EXPECT_EQ(bar.GetPosition(), 10);
  bar.HandleScroll(SB_PAGEDOWN, 0);
  // A page down from 10 with the default PageMagnitude lands on 20, the upper end of the range.
  EXPECT_EQ(bar.GetPosition(), 20);
  int lo = 0, hi = 0;
  bar.GetRange(lo, hi);
  EXPECT_EQ(lo, 10);
  EXPECT_EQ(hi, 20);
  // The width of 0 passed for a vertical bar is replaced, as the height is for a horizontal one.
  EXPECT_EQ(bar.Attr.W, ::GetSystemMetrics(SM_CXVSCROLL));
}

TEST(DeviceContexts, MemoryDCDrawsIntoASelectedBitmapAndPaintDrawsThroughIt) {
  HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 32, nullptr);
  {
    TMemoryDC dc;
    // A new memory DC holds a 1 x 1 monochrome bitmap, so colours can only be read back after a
    // real one is selected.
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, 8, 8), static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    dc.FillRect(TRect(2, 2, 4, 4), red);
    ::DeleteObject(red);
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 0, 0));
    // Right and bottom edges are exclusive: the red square covers 2 and 3, leaving (5, 5) white.
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 255, 255));
    // A window object without a screen window paints into any DC.
    TCountingCanvas canvas(nullptr);
    // A named variable is needed because Paint takes the rectangle by non-const reference.
    TRect rect(4, 4, 8, 8);
    canvas.Paint(dc, false, rect);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 0));
    // Lies outside the rectangle from 4 to 8, so the earlier red must still show.
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 0, 0));
  }
  // Selected out by the DC's destructor, so it can go.
  EXPECT_TRUE(::DeleteObject(bitmap));
}

} // namespace
