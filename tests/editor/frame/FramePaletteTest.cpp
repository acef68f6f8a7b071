/*
 * Checks how the frame, its view and the palette manager share the frame's space and lifetime:
 * docking beside the MDI client, hiding, full screen and closing. Actions go in as menu commands,
 * size changes or WM_CLOSE, and the results are read mostly as window rectangles in the frame's
 * client coordinates, so the screen position does not matter. The palette's window does not last
 * as long as the frame, so a test fetches it anew after an action or keeps a bare handle to ask
 * whether it is gone.
 */
#include "FrameTestSupport.h"

#include <JXAppServices.h>
#include <JXDragWnd.h>
#include <JXMainFrame.h>
#include <JXPaletteManager.h>
#include <frame_ids.h>

#include <gmock/gmock.h>

namespace {

class FramePaletteTest : public testing::Test {
protected:
  void SetUp() override { editor = std::make_unique<StartedEditor>(prefs.File("MERANDOL.INI")); }
  void TearDown() override { editor.reset(); }
  UIMDIFrame& Frame() { return editor->Frame(); }
  JXMainFrame* View() { return Frame().GetFrameView(); }
  JXPaletteManager* Palette() { return Frame().GetPaletteManager(); }
  // A window's rectangle in the frame's client coordinates.
  RECT InFrame(HWND hWnd) {
    RECT r{};
    GetWindowRect(hWnd, &r);
    // GetWindowRect answers in screen coordinates, which the null source window stands for. A RECT
    // is laid out like two POINTs, so one call maps both corners.
    MapWindowPoints(nullptr, Frame().HWindow, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  HWND Client() { return Frame().GetClientWindow()->HWindow; }
  HWND Caption() { return Palette()->GetPaletteWindow()->m_hWnd; }
  WINDOWPLACEMENT Placement() {
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the structure's size set beforehand.
    placement.length = sizeof placement;
    GetWindowPlacement(Frame().HWindow, &placement);
    return placement;
  }

  TempFolder prefs;
  MessageBoxScript boxes;
  std::unique_ptr<StartedEditor> editor;
};

TEST_F(FramePaletteTest, TheFrameStartsWithThePaletteDockedLeftOfTheMDIClient) {
  ASSERT_NE(Palette(), nullptr);
  EXPECT_EQ(View()->m_hWnd, Frame().HWindow);
  EXPECT_EQ(View()->m_hWndMDIClient, Client());
  EXPECT_EQ(View()->m_pPaletteManager, Palette());
  EXPECT_EQ(JXGetAppServices().GetFrameWindow(), View()) << "the session controller knows the view";

  ASSERT_TRUE(Palette()->IsShown());
  EXPECT_FALSE(Palette()->IsFloating());
  RECT client = InFrame(Client());
  RECT caption = InFrame(Caption());
  EXPECT_EQ(caption.left, 0);
  EXPECT_EQ(caption.right, JXPaletteManager::kDockWidth);
  EXPECT_EQ(caption.top, client.top) << "below the tool bar";
  EXPECT_EQ(caption.bottom, client.bottom) << "above the status line";
  // The client begins where the palette ends, so the dock width is the right edge of one and the
  // left edge of the other.
  EXPECT_EQ(client.left, JXPaletteManager::kDockWidth);
  EXPECT_EQ(client.right, Frame().GetClientRect().Width());
  EXPECT_NE(View()->GetPaletteWnd(), nullptr);
  EXPECT_TRUE(Frame().IsMenuCommandChecked(CM_VIEW_PALETTE));
}

TEST_F(FramePaletteTest, AResizedFrameKeepsThePaletteBesideTheClient) {
  // SWP_NOMOVE makes the 0, 0 position void; only the size changes.
  SetWindowPos(Frame().HWindow, nullptr, 0, 0, 760, 540, SWP_NOMOVE | SWP_NOZORDER);
  editor->Pump();
  RECT client = InFrame(Client());
  RECT caption = InFrame(Caption());
  EXPECT_EQ(client.left, JXPaletteManager::kDockWidth);
  EXPECT_EQ(client.right, Frame().GetClientRect().Width());
  EXPECT_EQ(caption.bottom - caption.top, client.bottom - client.top);
}

TEST_F(FramePaletteTest, ViewPaletteHidesThePaletteAndShowsItAgain) {
  editor->Command(CM_VIEW_PALETTE);
  EXPECT_FALSE(Palette()->IsShown());
  EXPECT_EQ(View()->GetPaletteWnd(), nullptr);
  EXPECT_EQ(InFrame(Client()).left, 0) << "the client takes the palette's place";
  EXPECT_FALSE(Frame().IsMenuCommandChecked(CM_VIEW_PALETTE));

  editor->Command(CM_VIEW_PALETTE);
  EXPECT_TRUE(Palette()->IsShown());
  EXPECT_EQ(InFrame(Client()).left, JXPaletteManager::kDockWidth);
  EXPECT_TRUE(Frame().IsMenuCommandChecked(CM_VIEW_PALETTE));
}

TEST_F(FramePaletteTest, FullScreenCoversTheScreenWithTheFramesBordersAndMenuOutsideAndComesBackExactly) {
  // Restored first, so that the place and size set next are the normal rectangle that leaving full
  // screen has to bring back.
  ShowWindow(Frame().HWindow, SW_SHOWNORMAL);
  SetWindowPos(Frame().HWindow, nullptr, 30, 40, 700, 500, SWP_NOZORDER);
  WINDOWPLACEMENT before = Placement();

  editor->Command(CM_VIEW_FULL_SCREEN);
  ASSERT_TRUE(View()->IsFullScreen());
  EXPECT_TRUE(Frame().IsMenuCommandChecked(CM_VIEW_FULL_SCREEN));
  RECT full = View()->GetFullScreenRect();
  RECT screen{};
  GetWindowRect(GetDesktopWindow(), &screen);
  EXPECT_LT(full.left, screen.left);
  // The window reaches above the screen by more than a menu's height, which puts the menu bar out
  // of sight; the client area then starts at or beyond the screen's corner.
  EXPECT_LT(full.top, screen.top - GetSystemMetrics(SM_CYMENU));
  EXPECT_GT(full.right, screen.right);
  RECT window{};
  GetWindowRect(Frame().HWindow, &window);
  EXPECT_TRUE(EqualRect(&window, &full)) << "larger than the screen, as the maximum size allows";
  RECT client{};
  GetClientRect(Frame().HWindow, &client);
  MapWindowPoints(Frame().HWindow, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_LE(client.left, screen.left);
  EXPECT_LE(client.top, screen.top);

  editor->Command(CM_VIEW_FULL_SCREEN);
  EXPECT_FALSE(View()->IsFullScreen());
  EXPECT_FALSE(Frame().IsMenuCommandChecked(CM_VIEW_FULL_SCREEN));
  WINDOWPLACEMENT after = Placement();
  EXPECT_EQ(after.showCmd, before.showCmd);
  EXPECT_TRUE(EqualRect(&after.rcNormalPosition, &before.rcNormalPosition));
}

// A page window that will not close.
class RefusingChild : public TMDIChild {
public:
  using TMDIChild::TMDIChild;
  bool CanClose() override { return false; }
};

TEST_F(FramePaletteTest, AFrameThatRefusesToCloseShowsItsPaletteAgain) {
  auto* child = new RefusingChild(*Frame().GetClientWindow(), "page");
  ASSERT_TRUE(child->Create());
  // Kept for the check below: the close destroys this window before the child refuses, and the
  // palette shown afterwards has a new one.
  HWND before = View()->GetPaletteWnd()->m_hWnd;
  SendMessageA(Frame().HWindow, WM_CLOSE, 0, 0);
  ASSERT_TRUE(IsWindow(Frame().HWindow));
  ASSERT_TRUE(Palette()->IsShown());
  EXPECT_FALSE(IsWindow(before)) << "the palette was closed first";
  EXPECT_EQ(InFrame(Caption()).left, 0);
}

TEST_F(FramePaletteTest, AClosingFrameClosesItsPalette) {
  // Both handles are read before the close; afterwards only IsWindow is asked, which accepts a
  // handle whose window is gone.
  HWND content = View()->GetPaletteWnd()->m_hWnd;
  HWND frame = Frame().HWindow;
  SendMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(content));
}

} // namespace
