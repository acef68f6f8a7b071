/*
 * Drives the palette through window messages and manager calls on a desk of real windows, then
 * reads the result back from the tab control, the list control and the window rectangles. Each
 * test gets a fresh desk and begins with ShowDocked, since the helpers reach through the manager
 * to windows that exist only while the palette is shown. Tabs and items go in by messages to the
 * palette window, and what the palette reports comes back as messages recorded by the frame or as
 * counts in the services.
 */
#include "PaletteTestSupport.h"

#include <JXDragWnd.h>
#include <JXImageList.h>
#include <JXInTabWnd.h>
#include <JXListCtrl.h>
#include <JXPalettePBItem.h>
#include <JXTabCtrl.h>
#include <PaletteMessages.h>
#include <TestSeams.h>

#include <gmock/gmock.h>

#include <string>

namespace {

class PaletteWindowTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    // The image lists hang on static members and outlive a single test, so they are made only
    // while the pointer is still null. Later tests compare the list control's handle with them.
    if (!JXImageListEx::m_pResizedIconIL)
      CreatePaletteImageLists();
  }

  // The desk's frame does not pass its size on to the manager, so the test makes the OnFrameSize
  // call itself. It follows Show, because the layout needs a palette to place.
  void ShowDocked() {
    desk.manager->Show();
    SIZE size = desk.FrameClientSize();
    desk.manager->OnFrameSize(size.cx, size.cy);
  }
  // The handles are looked up on each call and not kept, because closing the palette takes its
  // windows away and showing it again makes new ones.
  HWND Caption() const { return desk.manager->GetPaletteWindow()->m_hWnd; }
  JXInTabWnd* Content() const { return static_cast<JXInTabWnd*>(desk.manager->GetInnerWnd()); }
  HWND Tabs() const { return Content()->GetTabCtrl()->m_hWnd; }
  HWND List() const { return Content()->GetListCtrl()->m_hWnd; }

  std::string TabText(int index) const {
    char text[64] = "";
    TCITEMA tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = text;
    // The buffer holds 63 characters and the terminating zero.
    tab.cchTextMax = sizeof text;
    SendMessageA(Tabs(), TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&tab));
    return text;
  }
  LPARAM TabData(int index) const {
    TCITEMA tab{};
    tab.mask = TCIF_PARAM;
    SendMessageA(Tabs(), TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&tab));
    return tab.lParam;
  }
  int TabCount() const { return static_cast<int>(SendMessageA(Tabs(), TCM_GETITEMCOUNT, 0, 0)); }
  int ItemCount() const { return static_cast<int>(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0)); }

  void AddTab(const char* text, LPARAM data) {
    desk.view.GetPaletteWnd()->SendMessage(WM_UI_ADDPALETTETAB, reinterpret_cast<WPARAM>(text), data);
  }
  void AddItem(const char* name, int image, LPARAM data) {
    // The item lives on the stack. That is enough for SendMessage, which returns only after the
    // palette has handled the message; a posted message would arrive too late.
    JXPalettePBItem item(name, image, data);
    desk.view.GetPaletteWnd()->SendMessage(WM_UI_ADDPALETTEITEM, 0, reinterpret_cast<LPARAM>(&item));
  }

  static int Width(const RECT& r) { return r.right - r.left; }
  static int Height(const RECT& r) { return r.bottom - r.top; }

  PaletteDesk desk;
};

TEST_F(PaletteWindowTest, TheDockedPaletteStandsLeftOfTheClientAreaAsHighAsTheMDIClient) {
  ShowDocked();
  SIZE frame = desk.FrameClientSize();
  RECT caption = desk.InFrame(Caption());
  EXPECT_EQ(caption.left, 0);
  EXPECT_EQ(caption.top, 0);
  EXPECT_EQ(Width(caption), JXPaletteManager::kDockWidth);
  EXPECT_EQ(Height(caption), frame.cy);
  RECT client = desk.InFrame(desk.Client());
  // The client filled the whole frame before. The palette takes its width from the left side only,
  // so the right edge must stay where it was.
  EXPECT_EQ(client.left, JXPaletteManager::kDockWidth);
  EXPECT_EQ(client.right, frame.cx);
  EXPECT_EQ(GetParent(Caption()), desk.Frame());
  EXPECT_TRUE(GetWindowLongA(Caption(), GWL_STYLE) & WS_CHILD);

  char title[32] = "";
  GetWindowTextA(Caption(), title, sizeof title);
  EXPECT_STREQ(title, "Block palette");
  char className[32] = "";
  GetClassNameA(Caption(), className, sizeof className);
  EXPECT_STREQ(className, "Palette Class");

  // The content sits inside the frame and the grip.
  RECT inner = desk.InFrame(desk.view.GetPaletteWnd()->m_hWnd);
  // The content is inset by 6 and the system edge on each side, and by 5 more on the right for the
  // grip. With a dock width of 213 and an edge of 2, it runs from 8 to 213 - 6 - 5 - 2 = 200.
  int edgeX = GetSystemMetrics(SM_CXEDGE), edgeY = GetSystemMetrics(SM_CYEDGE);
  EXPECT_EQ(inner.left, 6 + edgeX);
  EXPECT_EQ(inner.top, 6 + edgeY);
  EXPECT_EQ(inner.right, JXPaletteManager::kDockWidth - 6 - 5 - edgeX);
  EXPECT_EQ(inner.bottom, frame.cy - 6 - edgeY);
  EXPECT_GE(desk.services->commandUpdates, 1);
}

TEST_F(PaletteWindowTest, AFrameResizeKeepsTheDockedPaletteAsHighAsTheClient) {
  ShowDocked();
  SetWindowPos(desk.Frame(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
  SIZE frame = desk.FrameClientSize();
  // This leaves 30 pixels free above the client and 20 below. The palette must therefore take its
  // top and height from the client, as the frame's own height would give 50 too many.
  MoveWindow(desk.Client(), 0, 30, frame.cx, frame.cy - 50, TRUE);
  desk.manager->OnFrameSize(frame.cx, frame.cy);
  RECT caption = desk.InFrame(Caption());
  EXPECT_EQ(caption.top, 30);
  EXPECT_EQ(Height(caption), frame.cy - 50);
  RECT client = desk.InFrame(desk.Client());
  EXPECT_EQ(client.left, JXPaletteManager::kDockWidth);
  EXPECT_EQ(client.right, frame.cx);
  EXPECT_EQ(client.top, 30);
}

TEST_F(PaletteWindowTest, TheFirstTabReplacesLoadingAndLaterTabsAppendWithTheirData) {
  ShowDocked();
  ASSERT_EQ(TabCount(), 1);
  EXPECT_EQ(TabText(0), "Loading...");

  // The placeholder tab is reused, so the count stays at 1 and only the text changes.
  AddTab("Basic", 0x1111);
  ASSERT_EQ(TabCount(), 1);
  EXPECT_EQ(TabText(0), "Basic");
  AddTab("Fax", 0x2222);
  AddTab("Advanced", 0x3333);
  ASSERT_EQ(TabCount(), 3);
  EXPECT_EQ(TabText(2), "Advanced");
  EXPECT_EQ(TabData(1), 0x2222);

  // The index counts from zero, so 2 is "Advanced". A selection made by message must not come back
  // to the frame as WM_UI_SELECTGROUP; only a user's click does that.
  desk.view.GetPaletteWnd()->SendMessage(WM_UI_SELECTPALETTETAB, 2, 0);
  EXPECT_EQ(Content()->GetCurSel(), 2);
  EXPECT_TRUE(desk.frame->Received(WM_UI_SELECTGROUP).empty()) << "selecting from the pane tells nobody";

  desk.view.GetPaletteWnd()->SendMessage(WM_UI_RESETPALETTE, 0, 0);
  EXPECT_EQ(TabCount(), 0);
  // A reset leaves no placeholder behind, so this tab is added to an empty control and the count
  // goes from 0 to 1.
  AddTab("Main", 0x4444);
  ASSERT_EQ(TabCount(), 1);
  EXPECT_EQ(TabText(0), "Main");
}

TEST_F(PaletteWindowTest, ItemsCarryNameImageAndDataAndAreClearedAndReset) {
  ShowDocked();
  AddItem("Menu", 3, 0x5150);
  AddItem("Announcement", 7, 0x5151);
  ASSERT_EQ(ItemCount(), 2);
  char text[64] = "";
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  // The second item is read, so that a mix-up of positions would show in its name, image or data.
  item.iItem = 1;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(List(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Announcement");
  EXPECT_EQ(item.iImage, 7);
  EXPECT_EQ(item.lParam, 0x5151);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageA(List(), LVM_GETIMAGELIST, LVSIL_NORMAL, 0)),
            JXImageListEx::m_pResizedIconIL->m_hImageList);

  desk.view.GetPaletteWnd()->SendMessage(WM_UI_CLEARPALETTEITEMS, 0, 0);
  EXPECT_EQ(ItemCount(), 0);
  // Both controls are filled again first; otherwise the zero counts after the reset would prove
  // nothing.
  AddItem("End", 1, 0x5152);
  AddTab("Basic", 1);
  desk.view.GetPaletteWnd()->SendMessage(WM_UI_RESETPALETTE, 0, 0);
  EXPECT_EQ(ItemCount(), 0);
  EXPECT_EQ(TabCount(), 0);
}

TEST_F(PaletteWindowTest, ARebuildOfTheIconListShowsTheBaseIconsMeanwhile) {
  ShowDocked();
  // The lambda asks the control anew on each call, so it sees the swap at BeginUpdate and the swap
  // back at EndUpdate.
  auto shown = [&] { return reinterpret_cast<HIMAGELIST>(SendMessageA(List(), LVM_GETIMAGELIST, LVSIL_NORMAL, 0)); };
  Content()->BeginUpdate();
  EXPECT_EQ(shown(), JXImageListEx::m_pBaseIconIL->m_hImageList);
  Content()->EndUpdate();
  EXPECT_EQ(shown(), JXImageListEx::m_pResizedIconIL->m_hImageList);
}

TEST_F(PaletteWindowTest, AClickOnATabTellsTheFrameWhichGroupToShow) {
  ShowDocked();
  AddTab("Basic", 0x1111);
  AddTab("Fax", 0x2222);
  RECT second{};
  // The tab's place is asked from the control, since its width depends on text and font. The click
  // lands 4 pixels inside it, and the frame must receive that tab's data, not its index.
  SendMessageA(Tabs(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  SendMessageA(Tabs(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.left + 4, second.top + 4));
  SendMessageA(Tabs(), WM_LBUTTONUP, 0, MAKELPARAM(second.left + 4, second.top + 4));
  auto groups = desk.frame->Received(WM_UI_SELECTGROUP);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].lParam, 0x2222);
}

TEST_F(PaletteWindowTest, ADoubleClickFloatsTheDockedPaletteAndGivesTheClientItsWidthBack) {
  ShowDocked();
  HWND content = desk.view.GetPaletteWnd()->m_hWnd;
  AddTab("Basic", 1);
  // The double click toggles between docked and floating. The content's handle was taken before
  // it, to show that the same window is carried over with its tabs.
  SendMessageA(Caption(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 40));

  ASSERT_TRUE(desk.manager->IsFloating());
  RECT caption = PaletteDesk::OnScreen(Caption());
  EXPECT_EQ(caption.left, JXPaletteManager::kFloatPosition.x);
  EXPECT_EQ(caption.top, JXPaletteManager::kFloatPosition.y);
  EXPECT_EQ(Width(caption), JXPaletteManager::kFloatSize.cx);
  EXPECT_EQ(Height(caption), JXPaletteManager::kFloatSize.cy);
  EXPECT_FALSE(GetWindowLongA(Caption(), GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(GetWindowLongA(Caption(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  // A floating window is no child of the frame, but it is still owned by it, so it is asked for
  // with GW_OWNER.
  EXPECT_EQ(GetWindow(Caption(), GW_OWNER), desk.Frame());

  RECT client = desk.InFrame(desk.Client());
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.right, desk.FrameClientSize().cx);
  EXPECT_EQ(desk.view.GetPaletteWnd()->m_hWnd, content) << "the content survives, re-parented";
  EXPECT_EQ(GetParent(content), Caption());
  EXPECT_EQ(TabText(0), "Basic");

  SendMessageA(Caption(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 40));
  EXPECT_FALSE(desk.manager->IsFloating());
  EXPECT_EQ(desk.InFrame(desk.Client()).left, JXPaletteManager::kDockWidth);
  EXPECT_EQ(desk.InFrame(Caption()).left, 0);
}

TEST_F(PaletteWindowTest, ClosingTheFloatingPaletteHidesItButTheContentCannotBeClosed) {
  ShowDocked();
  MessageBoxScript boxes;
  // The content answers a close with a beep and stays. Only the caption window's close, further
  // down, hides the palette.
  SendMessageA(desk.view.GetPaletteWnd()->m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_NE(desk.view.GetPaletteWnd(), nullptr);
  EXPECT_THAT(boxes.Events(), testing::ElementsAre("beep:0"));

  desk.manager->ToggleDock();
  int updates = desk.services->commandUpdates;
  // The count is taken after the switch to floating, so the difference of two comes from the close
  // alone.
  size_t before = JXWnd::BoundWindowCount();
  SendMessageA(Caption(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(desk.manager->IsShown());
  EXPECT_EQ(desk.view.GetPaletteWnd(), nullptr);
  EXPECT_EQ(JXWnd::BoundWindowCount(), before - 2);
  EXPECT_GT(desk.services->commandUpdates, updates);

  desk.manager->Show();
  EXPECT_TRUE(desk.manager->IsFloating()) << "shown again as it was";
  // The floating state is remembered, but the tabs are not: the content is new and starts with its
  // placeholder.
  EXPECT_EQ(TabText(0), "Loading...");
}

TEST_F(PaletteWindowTest, ThePressOnTheTitleIsTheClientsAndTheRightEdgeIsTheGrip) {
  ShowDocked();
  desk.manager->ToggleDock();
  RECT window = PaletteDesk::OnScreen(Caption());
  RECT client{};
  GetClientRect(Caption(), &client);
  POINT inside{client.right / 2, client.bottom / 2};
  ClientToScreen(Caption(), &inside);
  // This point lies just below the top border, where a title bar would normally answer HTCAPTION.
  // HTCLIENT means that the palette gets the mouse press itself.
  POINT title{(window.left + window.right) / 2, window.top + GetSystemMetrics(SM_CYFRAME) + 3};

  EXPECT_EQ(SendMessageA(Caption(), WM_NCHITTEST, 0, MAKELPARAM(title.x, title.y)), HTCLIENT);
  EXPECT_EQ(SendMessageA(Caption(), WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTCLIENT);

  desk.manager->ToggleDock();
  window = PaletteDesk::OnScreen(Caption());
  int y = (window.top + window.bottom) / 2;
  // The right edge of a window rectangle is exclusive, so right - 1 is the last column. The grip
  // covers the five columns down to right - 5, and right - 6 already belongs to the client.
  EXPECT_EQ(SendMessageA(Caption(), WM_NCHITTEST, 0, MAKELPARAM(window.right - 1, y)), HTRIGHT);
  EXPECT_EQ(SendMessageA(Caption(), WM_NCHITTEST, 0, MAKELPARAM(window.right - 5, y)), HTRIGHT);
  EXPECT_EQ(SendMessageA(Caption(), WM_NCHITTEST, 0, MAKELPARAM(window.right - 6, y)), HTCLIENT);
}

TEST_F(PaletteWindowTest, ResizingTheDockedPaletteMovesTheClientsLeftEdgeAlong) {
  ShowDocked();
  RECT client = desk.InFrame(desk.Client());
  RECT caption = desk.InFrame(Caption());
  // The palette grows from 213 to 250, so the client's left edge moves by 37 while its right edge
  // stays, and the client gets narrower by the same amount.
  MoveWindow(Caption(), 0, caption.top, 250, Height(caption), TRUE);
  EXPECT_EQ(desk.manager->GetDockSize().cx, 250);
  EXPECT_EQ(desk.InFrame(desk.Client()).left, client.left + 37);
  EXPECT_EQ(desk.InFrame(desk.Client()).right, client.right);
  RECT inner = desk.InFrame(desk.view.GetPaletteWnd()->m_hWnd);
  EXPECT_EQ(inner.right, 250 - 6 - 5 - GetSystemMetrics(SM_CXEDGE));
}

TEST_F(PaletteWindowTest, ShowingTwiceIsAProgrammingError) {
  ShowDocked();
  // The capture must be in place before the second Show, which trips the assertion that no palette
  // exists yet.
  AssertionCapture assertions;
  desk.manager->Show();
  EXPECT_TRUE(assertions.Saw("(m_pPalette == 0)"));
}

} // namespace
