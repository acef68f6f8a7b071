#include "PaletteTestSupport.h"

#include <JXDragWnd.h>
#include <JXImageList.h>
#include <TestSeams.h>

#include <gmock/gmock.h>

#include <vector>

namespace {

// A window whose posted message disables another window, as a modal box
// opening in the middle of a move would.
class Disabler {
public:
  static constexpr UINT kDisable = WM_APP + 7;
  Disabler() : m_window("PaletteMoveDisabler", "", 0, 0, 0, 10, 10, nullptr) {
    SetWindowLongPtrA(m_window.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
  }
  void PostDisable(HWND target) { PostMessageA(m_window.Handle(), kDisable, reinterpret_cast<WPARAM>(target), 0); }

private:
  static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kDisable) {
      EnableWindow(reinterpret_cast<HWND>(wParam), FALSE);
      return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  }
  RecordingWindow m_window;
};

class PaletteMoveTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!JXImageListEx::m_pResizedIconIL)
      CreatePaletteImageLists();
  }
  void SetUp() override {
    desk.manager->Show();
    SIZE size = desk.FrameClientSize();
    desk.manager->OnFrameSize(size.cx, size.cy);
  }

  HWND Caption() const { return desk.manager->GetPaletteWindow()->m_hWnd; }
  RECT CaptionOnScreen() const { return PaletteDesk::OnScreen(Caption()); }
  POINT CaptionPoint(int x, int y) const {
    RECT r = CaptionOnScreen();
    return {r.left + x, r.top + y};
  }

  void Press(POINT press) {
    POINT local = press;
    ScreenToClient(Caption(), &local);
    SendMessageA(Caption(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
  }

  // Presses at the start, moves through the points and releases at the last
  // one, as the application's loop hands the caption its mouse messages.
  void Drag(POINT press, const std::vector<POINT>& moves, bool release = true) {
    HWND caption = Caption();
    Press(press);
    for (POINT p : moves)
      PostMouse(caption, WM_MOUSEMOVE, p, MK_LBUTTON);
    if (release)
      PostMouse(caption, WM_LBUTTONUP, moves.empty() ? press : moves.back());
    PumpMessages();
  }

  void Float() {
    desk.manager->ToggleDock();
    ASSERT_TRUE(desk.manager->IsFloating());
  }

  static int Width(const RECT& r) { return r.right - r.left; }

  PaletteDesk desk;
};

TEST_F(PaletteMoveTest, ADockedPaletteDraggedIntoTheClientFloatsWhereItWasDropped) {
  RECT start = CaptionOnScreen();
  POINT press = CaptionPoint(50, 60);
  POINT first{press.x + 2, press.y + 1};
  POINT end{press.x + 400, press.y + 80};
  Drag(press, {first, {press.x + 200, press.y + 40}, end});

  ASSERT_TRUE(desk.manager->IsFloating());
  // The offset from the cursor to the corner is taken at the first move.
  POINT expected{end.x + start.left - first.x, end.y + start.top - first.y};
  RECT now = CaptionOnScreen();
  EXPECT_EQ(now.left, expected.x);
  EXPECT_EQ(now.top, expected.y);
  EXPECT_EQ(Width(now), JXPaletteManager::kFloatSize.cx);
  EXPECT_EQ(desk.InFrame(desk.Client()).left, 0) << "the client grows back";
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(desk.manager->IsTracking());
}

struct ReleaseCase {
  const char* name;
  int thirdsLeftOfClient; // how far the palette's left edge ends left of the client's, in thirds of its width
  bool docks;
};

class PaletteReleaseTest : public PaletteMoveTest, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(PaletteReleaseTest, AFloatingPaletteDocksWhenMoreThanAThirdOfItLiesLeftOfTheClient) {
  Float();
  RECT start = CaptionOnScreen();
  RECT client = PaletteDesk::OnScreen(desk.Client());
  int width = Width(start);
  // A target left edge a little beyond (or short of) the third.
  int left = client.left - MulDiv(width, 1, 3) + (GetParam().docks ? -4 : 4);
  POINT press = CaptionPoint(width / 2, 10);
  POINT first{press.x + 1, press.y};
  int shift = left - start.left;
  POINT end{first.x + shift, first.y + 15};
  Drag(press, {first, end});

  EXPECT_EQ(desk.manager->IsFloating(), !GetParam().docks);
  if (GetParam().docks) {
    EXPECT_EQ(desk.InFrame(Caption()).left, 0);
    EXPECT_EQ(desk.InFrame(desk.Client()).left, JXPaletteManager::kDockWidth);
  } else {
    EXPECT_EQ(CaptionOnScreen().left, left);
    EXPECT_EQ(desk.InFrame(desk.Client()).left, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Thirds, PaletteReleaseTest,
                         testing::Values(ReleaseCase{"MoreThanAThird", 1, true},
                                         ReleaseCase{"LessThanAThird", 1, false}),
                         [](const testing::TestParamInfo<ReleaseCase>& info) { return info.param.name; });

TEST_F(PaletteMoveTest, AFloatingPaletteDraggedFarFromThePressIsCentredOnTheCursor) {
  Float();
  POINT press = CaptionPoint(20, 10);
  // The first move is already past the palette's right edge.
  POINT first{press.x + JXPaletteManager::kFloatSize.cx + 30, press.y + 5};
  Drag(press, {first});
  RECT now = CaptionOnScreen();
  EXPECT_EQ(now.left, first.x - JXPaletteManager::kFloatSize.cx / 2);
  RECT start{JXPaletteManager::kFloatPosition.x, JXPaletteManager::kFloatPosition.y, 0, 0};
  EXPECT_EQ(now.top, first.y + start.top - first.y) << "the height still holds the cursor";
}

TEST_F(PaletteMoveTest, AClickOnTheCaptionWithoutAMoveLeavesThePaletteWhereItIs) {
  for (bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "floating" : "docked");
    if (floating)
      Float();
    // An earlier move leaves its offset and proposal behind.
    POINT press = CaptionPoint(30, 12);
    Drag(press, {{press.x + 1, press.y}, {press.x + 301, press.y + 23}});
    ASSERT_TRUE(desk.manager->IsFloating());
    if (!floating) {
      desk.manager->ToggleDock();
      ASSERT_FALSE(desk.manager->IsFloating());
    }
    RECT before = CaptionOnScreen();
    RECT clientBefore = PaletteDesk::OnScreen(desk.Client());
    Drag(CaptionPoint(60, 15), {});
    RECT after = CaptionOnScreen();
    EXPECT_EQ(desk.manager->IsFloating(), floating);
    EXPECT_TRUE(EqualRect(&before, &after));
    RECT clientAfter = PaletteDesk::OnScreen(desk.Client());
    EXPECT_TRUE(EqualRect(&clientBefore, &clientAfter));
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(PaletteMoveTest, ADoubleClickFirstEndsItsOwnPressWithoutMovingAndThenFloats) {
  POINT press = CaptionPoint(30, 30);
  HWND caption = Caption();
  POINT local = press;
  ScreenToClient(caption, &local);
  Drag(press, {});
  EXPECT_FALSE(desk.manager->IsFloating());
  SendMessageA(caption, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(local.x, local.y));
  EXPECT_TRUE(desk.manager->IsFloating());
  RECT now = CaptionOnScreen();
  EXPECT_EQ(now.left, JXPaletteManager::kFloatPosition.x);
  EXPECT_EQ(now.top, JXPaletteManager::kFloatPosition.y);
}

// The move runs in the application's own loop: the press returns at once,
// holding the mouse, and leaves every queued message to that loop.
TEST_F(PaletteMoveTest, ThePressReturnsAtOnceWithTheMouseHeldAndTakesNoQueuedMessage) {
  RECT before = CaptionOnScreen();
  HWND caption = Caption();
  POINT press = CaptionPoint(30, 30);
  PostMouse(caption, WM_MOUSEMOVE, {press.x + 1, press.y}, MK_LBUTTON);
  PostMouse(caption, WM_MOUSEMOVE, {press.x + 300, press.y + 40}, MK_LBUTTON);
  PostMouse(caption, WM_LBUTTONUP, {press.x + 300, press.y + 40});
  Press(press);
  EXPECT_TRUE(desk.manager->IsTracking());
  EXPECT_EQ(GetCapture(), caption);
  MSG msg{};
  EXPECT_TRUE(PeekMessageA(&msg, caption, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) << "the release still waits";
  RECT during = CaptionOnScreen();
  EXPECT_TRUE(EqualRect(&before, &during));

  PumpMessages();
  EXPECT_FALSE(desk.manager->IsTracking());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(desk.manager->IsFloating());
}

// Dropped in the client, the docked caption window is replaced by a floating
// one while its own release is being handled: the old window goes, and the
// application's loop goes on.
TEST_F(PaletteMoveTest, TheCaptionReplacedByItsOwnReleaseLeavesNoWindowBehind) {
  HWND docked = Caption();
  POINT press = CaptionPoint(30, 30);
  Drag(press, {{press.x + 1, press.y}, {press.x + 300, press.y + 40}});
  ASSERT_TRUE(desk.manager->IsFloating());
  EXPECT_FALSE(IsWindow(docked));
  EXPECT_NE(Caption(), docked);
  EXPECT_TRUE(IsWindow(Caption()));
  // The new caption moves again, past its own left edge, where the points it
  // hears are negative.
  RECT before = CaptionOnScreen();
  POINT again = CaptionPoint(40, 10);
  Drag(again, {{again.x - 1, again.y}, {again.x - 101, again.y + 20}});
  EXPECT_EQ(CaptionOnScreen().left, before.left - 100);
  EXPECT_EQ(CaptionOnScreen().top, before.top + 20);
}

TEST_F(PaletteMoveTest, APaletteDisabledDuringTheMoveReleasesTheMouseAndStaysPut) {
  for (bool floating : {false, true}) {
    SCOPED_TRACE(floating ? "floating" : "docked");
    if (floating)
      Float();
    RECT before = CaptionOnScreen();
    HWND caption = Caption();
    POINT press = CaptionPoint(30, 12);
    Disabler disabler;
    Press(press);
    PostMouse(caption, WM_MOUSEMOVE, {press.x + 1, press.y}, MK_LBUTTON);
    PostMouse(caption, WM_MOUSEMOVE, {press.x + 300, press.y + 50}, MK_LBUTTON);
    disabler.PostDisable(caption);
    // Queued behind the disabling: a move that missed it would take this release.
    PostMouse(caption, WM_LBUTTONUP, {press.x + 300, press.y + 50});
    PumpMessages();

    EXPECT_FALSE(desk.manager->IsTracking());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(desk.manager->IsFloating(), floating);
    RECT after = CaptionOnScreen();
    EXPECT_TRUE(EqualRect(&before, &after));
    EnableWindow(caption, TRUE);
  }
}

TEST_F(PaletteMoveTest, ACaptureTakenByAnotherWindowEndsTheMove) {
  RECT before = CaptionOnScreen();
  HWND caption = Caption();
  POINT press = CaptionPoint(30, 12);
  Press(press);
  PostMouse(caption, WM_MOUSEMOVE, {press.x + 1, press.y}, MK_LBUTTON);
  PostMouse(caption, WM_MOUSEMOVE, {press.x + 300, press.y + 50}, MK_LBUTTON);
  // Another window takes the mouse (a posted message runs SetCapture there).
  RecordingWindow other("PaletteMoveOther", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, desk.Page());
  SetWindowLongPtrA(other.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) {
                      if (m == WM_APP + 9)
                        SetCapture(h);
                      return DefWindowProcA(h, m, w, l);
                    }));
  PostMessageA(other.Handle(), WM_APP + 9, 0, 0);
  PostMouse(caption, WM_LBUTTONUP, {press.x + 300, press.y + 50});
  PumpMessages();
  EXPECT_FALSE(desk.manager->IsTracking());
  EXPECT_FALSE(desk.manager->IsFloating());
  RECT after = CaptionOnScreen();
  EXPECT_TRUE(EqualRect(&before, &after));
  ReleaseCapture();
}

} // namespace

namespace {

BOOL g_lockTaken = FALSE;

} // namespace

// The move holds no lock on the desktop's updates: a window that lays itself
// out during the move (taking and releasing the lock) neither fails nor ends
// the outline's drawing.
TEST_F(PaletteMoveTest, TheMoveHoldsNoLockOnTheDesktopsUpdates) {
  HWND caption = Caption();
  POINT press = CaptionPoint(30, 12);
  RecordingWindow other("PaletteMoveLocker", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, desk.Page());
  SetWindowLongPtrA(other.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) {
                      if (m == WM_APP + 10) {
                        g_lockTaken = LockWindowUpdate(h);
                        LockWindowUpdate(nullptr);
                      }
                      return DefWindowProcA(h, m, w, l);
                    }));
  g_lockTaken = FALSE;
  Press(press);
  PostMouse(caption, WM_MOUSEMOVE, {press.x + 1, press.y}, MK_LBUTTON);
  PostMessageA(other.Handle(), WM_APP + 10, 0, 0);
  PostMouse(caption, WM_MOUSEMOVE, {press.x + 300, press.y + 50}, MK_LBUTTON);
  PostMouse(caption, WM_LBUTTONUP, {press.x + 300, press.y + 50});
  PumpMessages();
  EXPECT_TRUE(g_lockTaken);
  EXPECT_FALSE(desk.manager->IsTracking());
  EXPECT_TRUE(desk.manager->IsFloating()) << "the move went on to its end";
}
