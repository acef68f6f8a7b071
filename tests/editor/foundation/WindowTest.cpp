/*
 * Runs JXWnd and the list, tab, image list and device context wrappers against real Win32 windows.
 * RecordingWnd turns the calls of its overridden handlers into lines of text, so a test sends a
 * message and compares the lines, while PlainWnd overrides nothing and shows what the base
 * handlers do. Both share one window class whose procedure is JXWndProc, which finds the object
 * bound to a window and calls its handler. An AssertionCapture has to be alive while a call
 * asserts on purpose. A window is normally destroyed before its object leaves scope, because
 * deleting an object that still has a window asserts.
 */
#include <FoundationDoubles.h>
#include <JXDC.h>
#include <JXImageList.h>
#include <JXListCtrl.h>
#include <JXTabCtrl.h>
#include <JXWnd.h>
#include <PaletteMessages.h>
#include <owl/window.h>
#include <TestSeams.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr char kTestClass[] = "JXTestWnd";

// Registers the shared class once per process, on the first Make. A failed registration leaves the
// flag false, so the next call tries again, and the failure itself shows as a Make that returns
// FALSE.
void RegisterTestClass() {
  static bool registered = false;
  if (registered)
    return;
  WNDCLASSA wc{};
  // Windows turns a second quick press into WM_LBUTTONDBLCLK only for classes with CS_DBLCLKS. The
  // tests send that message by hand, which works with or without the style.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = JXWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kTestClass;
  registered = RegisterClassA(&wc) != 0;
}

// Records every handler call as a line of text.
class RecordingWnd : public JXWnd {
public:
  std::vector<std::string> calls;
  LPARAM createParam = 0;
  // The hit test's answer becomes the result of the message, unlike the 77 of the logging
  // handlers, so a test can set its own value here and look for it in what SendMessage returns.
  LRESULT hitTestAnswer = HTCAPTION;
  // Points at the sender's structure and is not owned; it is good only as long as the NMHDR in the
  // test lives.
  NMHDR* beginDrag = nullptr;

  BOOL Make(HWND parent, int x = 0, int y = 0, int width = 100, int height = 80) {
    RegisterTestClass();
    // The 0x1234 is a marker that travels through CREATESTRUCTA::lpCreateParams to OnCreate.
    // Creation sends messages of its own, so calls already holds lines when Make returns, and
    // tests that count lines clear it first.
    return Create(0, kTestClass, "recording", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr,
                  reinterpret_cast<LPVOID>(0x1234));
  }

  LRESULT OnClose() override { return Log("close"); }
  LRESULT OnCreate(LPARAM lParam) override {
    // The CREATESTRUCTA is valid only during WM_CREATE, so the value is copied out here for the
    // test to check later.
    createParam = reinterpret_cast<LPARAM>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    Log("create");
    // An answer of 0 to WM_CREATE lets creation go on, so Log's 77 is not passed along here.
    return 0;
  }
  LRESULT OnLButtonDown(WPARAM keys, WORD x, WORD y) override { return Log("down", keys, x, y); }
  LRESULT OnLButtonDblClk(WPARAM keys, WORD x, WORD y) override { return Log("dblclk", keys, x, y); }
  LRESULT OnLButtonUp(WPARAM keys, WORD x, WORD y) override { return Log("up", keys, x, y); }
  // The coordinates are unsigned words: a position one pixel left of the window, -1, arrives as
  // 0xFFFF and is logged as 65535, as the WM_MOUSEMOVE row below expects.
  LRESULT OnMouseMove(WPARAM keys, WORD x, WORD y) override { return Log("move", keys, x, y); }
  LRESULT OnNcHitTest(WORD x, WORD y) override {
    Log("hittest", 0, x, y);
    return hitTestAnswer;
  }
  LRESULT OnSize(WPARAM type, WORD cx, WORD cy) override { return Log("size", type, cx, cy); }
  LRESULT OnBeginDrag(NMHDR* pnmh) override {
    beginDrag = pnmh;
    return Log("begindrag");
  }
  LRESULT OnSelChange() override { return Log("selchange"); }
  LRESULT OnAddPaletteItem(LPARAM lParam) override { return Log("additem", lParam); }
  LRESULT OnClearPaletteItems() override { return Log("clearitems"); }
  LRESULT OnAddPaletteTab(WPARAM wParam, LPARAM lParam) override { return Log("addtab", wParam, lParam); }
  LRESULT OnSelectPaletteTab(WPARAM wParam) override { return Log("selecttab", wParam); }
  LRESULT OnResetPalette() override { return Log("reset"); }

  // Compares whole lines, zeros included: "selchange 0 0 0" is found, plain "selchange" is not.
  // Neither the order nor the number of calls matters here.
  bool Saw(const std::string& call) const {
    for (const auto& c : calls)
      if (c == call)
        return true;
    return false;
  }

private:
  // Writes four fields every time, with 0 for those the handler does not pass. Log("down", 1, 5,
  // 7) gives "down 1 5 7" and Log("close") gives "close 0 0 0", so the expected texts must carry
  // the zeros too.
  LRESULT Log(const char* what, WPARAM a = 0, LPARAM b = 0, LPARAM c = 0) {
    calls.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    // Differs from the 0 that the tests expect from SendMessage, so a procedure that handed the
    // handler's answer on would be noticed.
    return 77;
  }
};

// A window that keeps the base handlers.
class PlainWnd : public JXWnd {
public:
  BOOL Make(HWND parent) {
    RegisterTestClass();
    return Create(0, kTestClass, "plain", WS_CHILD, 0, 0, 50, 50, parent, nullptr, nullptr);
  }
};

} // namespace

TEST(JXWnd, CreateBindsTheObjectDuringCreation) {
  TestTopWindow top;
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.Make(top.Handle()));
  EXPECT_TRUE(IsWindow(wnd.m_hWnd));
  EXPECT_EQ(JXWnd::FromHandle(wnd.m_hWnd), &wnd);
  // The marker can only have arrived through the OnCreate override, which runs inside Create. The
  // object was therefore bound to its window before Create returned.
  EXPECT_EQ(wnd.createParam, 0x1234);
  ASSERT_FALSE(wnd.calls.empty());
  EXPECT_EQ(JXWnd::GetCreationInstance(), GetModuleHandleA(nullptr));
  wnd.DestroyWindow();
  // Destroying the window clears the handle in the object, which the other tests rely on to see
  // that a window is gone.
  EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST(JXWnd, MessagesReachTheirHandlersWithTheirWords) {
  TestTopWindow top;
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.Make(top.Handle()));
  struct Case {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    const char* call;
  };
  // Mouse and size rows split lParam into low and high word: MAKELPARAM(5, 7) with MK_LBUTTON,
  // which is 1, becomes "down 1 5 7". The palette rows pass their values whole, so 4321 fills the
  // first field, because OnAddPaletteItem logs its lParam first.
  const Case cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7), "down 1 5 7"},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(6, 8), "dblclk 1 6 8"},
      {WM_LBUTTONUP, 0, MAKELPARAM(9, 10), "up 0 9 10"},
      {WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(0xFFFF, 3), "move 4 65535 3"},
      {WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 90), "size 0 120 90"},
      {WM_CLOSE, 0, 0, "close 0 0 0"},
      {WM_UI_ADDPALETTEITEM, 0, 4321, "additem 4321 0 0"},
      {WM_UI_CLEARPALETTEITEMS, 0, 0, "clearitems 0 0 0"},
      {WM_UI_ADDPALETTETAB, 12, 34, "addtab 12 34 0"},
      {WM_UI_SELECTPALETTETAB, 3, 0, "selecttab 3 0 0"},
      {WM_UI_RESETPALETTE, 0, 0, "reset 0 0 0"},
  };
  // The WM_CLOSE row does not end the loop early: the override only logs and never passes the
  // message on, so the window survives for the rows after it.
  for (const Case& c : cases) {
    wnd.calls.clear();
    // The handlers answer 77; the window procedure answers 0 for all of these.
    EXPECT_EQ(wnd.SendMessage(c.msg, c.wParam, c.lParam), 0) << c.call;
    // Exactly one line means that no second handler ran for the message; it also has to hold
    // before calls[0] is read.
    ASSERT_EQ(wnd.calls.size(), 1u) << c.call;
    EXPECT_EQ(wnd.calls[0], c.call);
  }
  wnd.calls.clear();
  wnd.hitTestAnswer = HTBOTTOMRIGHT;
  EXPECT_EQ(wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(11, 12)), HTBOTTOMRIGHT);
  EXPECT_EQ(wnd.calls.at(0), "hittest 0 11 12");
  wnd.DestroyWindow();
}

TEST(JXWnd, NotificationsOfTabAndListControlsReachTheirHandlersOthersTheDefault) {
  TestTopWindow top;
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.Make(top.Handle()));
  // The window names itself as the sender, so the handlers are reached without a real tab or list
  // control behind the notification.
  NMHDR selChange{wnd.m_hWnd, 999, static_cast<UINT>(TCN_SELCHANGE)};
  NMHDR beginDrag{wnd.m_hWnd, 997, static_cast<UINT>(LVN_BEGINDRAG)};
  NMHDR other{wnd.m_hWnd, 997, static_cast<UINT>(LVN_ITEMCHANGED)};
  wnd.calls.clear();
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 999, reinterpret_cast<LPARAM>(&selChange)), 0);
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 997, reinterpret_cast<LPARAM>(&beginDrag)), 0);
  EXPECT_EQ(wnd.beginDrag, &beginDrag);
  wnd.SendMessage(WM_NOTIFY, 997, reinterpret_cast<LPARAM>(&other));
  // LVN_ITEMCHANGED went to the default processing and added no line, so the count stays at the
  // two notifications before it.
  EXPECT_EQ(wnd.calls.size(), 2u);
  EXPECT_TRUE(wnd.Saw("selchange 0 0 0"));
  EXPECT_TRUE(wnd.Saw("begindrag 0 0 0"));
  wnd.DestroyWindow();
}

TEST(JXWnd, TheBaseHandlersOfPaletteMessagesAndNotificationsAreProgrammingErrors) {
  TestTopWindow top;
  PlainWnd wnd;
  ASSERT_TRUE(wnd.Make(top.Handle()));
  NMHDR selChange{wnd.m_hWnd, 1, static_cast<UINT>(TCN_SELCHANGE)};
  NMHDR beginDrag{wnd.m_hWnd, 1, static_cast<UINT>(LVN_BEGINDRAG)};
  const struct {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  } cases[] = {
      {WM_UI_ADDPALETTEITEM, 0, 0},
      {WM_UI_CLEARPALETTEITEMS, 0, 0},
      {WM_UI_ADDPALETTETAB, 0, 0},
      {WM_UI_SELECTPALETTETAB, 0, 0},
      {WM_UI_RESETPALETTE, 0, 0},
      {WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&selChange)},
      {WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&beginDrag)},
  };
  for (const auto& c : cases) {
    // A capture per row keeps the counts apart: each message has to raise exactly one assertion,
    // and one that raised none could not hide behind another that raised two.
    AssertionCapture capture;
    wnd.SendMessage(c.msg, c.wParam, c.lParam);
    EXPECT_EQ(capture.Count(), 1) << c.msg;
    EXPECT_TRUE(capture.Saw("(0)"));
  }
  wnd.DestroyWindow();
}

TEST(JXWnd, TheBaseCloseHandlerPassesTheMessageOnSoTheWindowCloses) {
  TestTopWindow top;
  PlainWnd wnd;
  ASSERT_TRUE(wnd.Make(top.Handle()));
  wnd.SendMessage(WM_CLOSE, 0, 0);
  // The default processing of WM_CLOSE destroys the window, which clears the handle. No
  // DestroyWindow call is needed afterwards.
  EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST(JXWnd, CreatingAndDestroyingManyLeavesOnlyTheLiveWindowsBound) {
  TestTopWindow top;
  // The count covers the whole process, so the test measures against its value at the start
  // instead of assuming zero.
  std::size_t before = JXWnd::BoundWindowCount();
  RecordingWnd kept;
  ASSERT_TRUE(kept.Make(top.Handle()));
  // With kept and one loop window alive the count is before + 2, and before + 1 once the loop
  // window is destroyed. A binding left behind would add one more in every round.
  for (int i = 0; i < 25; ++i) {
    auto wnd = std::make_unique<RecordingWnd>();
    ASSERT_TRUE(wnd->Make(top.Handle()));
    EXPECT_EQ(JXWnd::BoundWindowCount(), before + 2);
    wnd->DestroyWindow();
    EXPECT_EQ(JXWnd::BoundWindowCount(), before + 1);
  }
  EXPECT_EQ(JXWnd::FromHandle(kept.m_hWnd), &kept);
  kept.DestroyWindow();
  EXPECT_EQ(JXWnd::BoundWindowCount(), before);
}

TEST(JXWnd, AWindowDestroyedWithItsParentIsUnboundAndItsObjectMayGo) {
  TestTopWindow top;
  auto wnd = std::make_unique<RecordingWnd>();
  ASSERT_TRUE(wnd->Make(top.Handle()));
  // The object forgets its handle when the window goes, so it is saved here for the FromHandle
  // check.
  HWND child = wnd->m_hWnd;
  DestroyWindow(top.Handle());
  // The parent was destroyed directly and not through the helper, so the helper has to let go of a
  // handle that is no longer valid.
  top.Forget();
  EXPECT_EQ(wnd->m_hWnd, nullptr);
  EXPECT_EQ(JXWnd::FromHandle(child), nullptr);
  wnd.reset(); // no assertion: the test's handler would fail it
}

TEST(JXWnd, AnObjectDeletedBeforeItsWindowNoLongerReceivesItsMessages) {
  TestTopWindow top;
  auto wnd = std::make_unique<RecordingWnd>();
  ASSERT_TRUE(wnd->Make(top.Handle()));
  HWND orphan = wnd->m_hWnd;
  {
    // Deleting the object while its window exists asserts. This capture ends with the block, so
    // the count of the next one covers only the messages sent to the orphan.
    AssertionCapture capture;
    wnd.reset();
    EXPECT_TRUE(capture.Saw("(m_hWnd == 0)"));
  }
  // The window's messages get the default processing, without an assertion.
  AssertionCapture capture;
  SendMessageA(orphan, WM_LBUTTONDOWN, 0, 0);
  // The default processing answers TRUE to WM_SETTEXT, which shows that the message was really
  // processed and not just dropped.
  EXPECT_EQ(SendMessageA(orphan, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("renamed")), TRUE);
  EXPECT_EQ(capture.Count(), 0);
  DestroyWindow(orphan);
}

TEST(JXWnd, AWindowOfTheClassMadeWithoutCreateIsRefusedWithoutHarm) {
  RegisterTestClass();
  AssertionCapture capture;
  HWND stray = CreateWindowExA(0, kTestClass, "stray", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  // Refused by the default processing, which a window without its object
  // gets; no assertion, since this happens at run time.
  EXPECT_EQ(capture.Count(), 0);
  // The check above is about assertions only. Should a window exist all the same, it is removed so
  // that it does not outlive the test.
  if (stray)
    DestroyWindow(stray);
}

TEST(JXWnd, AFailedCreateLeavesNoWindowWaitingToBeBound) {
  TestTopWindow top;
  RecordingWnd wnd;
  {
    AssertionCapture capture;
    EXPECT_FALSE(wnd.Create(0, "NoSuchClassAnywhere", "", WS_CHILD, 0, 0, 1, 1, top.Handle(), nullptr, nullptr));
  }
  // An object still waiting from the failed call could be bound to the next window made, so
  // another one is created right away.
  RecordingWnd next;
  EXPECT_TRUE(next.Make(top.Handle()));
  next.DestroyWindow();
}

TEST(JXWnd, GeometryWrappersActOnTheWindow) {
  TestTopWindow top;
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.Make(top.Handle()));
  EXPECT_TRUE(wnd.MoveWindow(10, 20, 60, 40, FALSE));
  // The window has neither border nor caption, so its client area is as large as the window
  // itself: 60 by 40 after the move.
  RECT client;
  wnd.GetClientRect(&client);
  EXPECT_EQ(client.right, 60);
  EXPECT_EQ(client.bottom, 40);
  // A RECT holds edges, not a size: 55 - 5 gives the width 50 and 36 - 6 the height 30.
  RECT moved{5, 6, 55, 36};
  wnd.MoveWindow(&moved, FALSE);
  RECT window;
  wnd.GetWindowRect(&window);
  EXPECT_EQ(window.right - window.left, 50);
  EXPECT_EQ(window.bottom - window.top, 30);

  POINT origin{0, 0};
  wnd.ClientToScreen(&origin);
  EXPECT_EQ(origin.x, window.left);
  EXPECT_EQ(origin.y, window.top);
  RECT screen = window;
  // Both corners are converted, so the rectangle keeps its size and moves to the client origin: 0,
  // 0, 50, 30.
  wnd.ScreenToClient(&screen);
  EXPECT_EQ(screen.left, 0);
  EXPECT_EQ(screen.top, 0);
  EXPECT_EQ(screen.right, 50);
  EXPECT_EQ(screen.bottom, 30);

  wnd.SetWindowPos(nullptr, 1, 2, 30, 20, SWP_NOZORDER);
  wnd.GetClientRect(&client);
  EXPECT_EQ(client.right, 30);
  wnd.DestroyWindow();
}

TEST(JXWnd, SetWindowPosWithoutNoZOrderIsRefusedAsAProgrammingError) {
  TestTopWindow top;
  RecordingWnd a, b;
  ASSERT_TRUE(a.Make(top.Handle()));
  ASSERT_TRUE(b.Make(top.Handle()));
  HWND firstBefore = GetWindow(top.Handle(), GW_CHILD);
  {
    AssertionCapture capture;
    // Without SWP_NOZORDER the call asks for a new place in the z-order. The wrapper asserts and
    // leaves the order alone, yet still applies the size, as the width of 20 below shows.
    a.SetWindowPos(HWND_BOTTOM, 0, 0, 20, 20, SWP_NOMOVE);
    EXPECT_TRUE(capture.Saw("(nFlags & SWP_NOZORDER)"));
  }
  EXPECT_EQ(GetWindow(top.Handle(), GW_CHILD), firstBefore);
  RECT client;
  a.GetClientRect(&client);
  EXPECT_EQ(client.right, 20);
  a.DestroyWindow();
  b.DestroyWindow();
}

TEST(JXWnd, SetParentMovesTheWindowUnderAnother) {
  TestTopWindow top;
  RecordingWnd parent, child;
  ASSERT_TRUE(parent.Make(top.Handle()));
  ASSERT_TRUE(child.Make(top.Handle()));
  child.SetParent(&parent);
  EXPECT_EQ(GetParent(child.m_hWnd), parent.m_hWnd);
  // The child now belongs to parent, so it is destroyed along with it and needs no DestroyWindow
  // of its own.
  parent.DestroyWindow();
  EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST(JXWnd, GetDCKeepsOneDCUntilItIsReleased) {
  TestTopWindow top;
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.Make(top.Handle()));
  JXDC* first = wnd.GetDC();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->m_hDC, nullptr);
  EXPECT_EQ(wnd.GetDC(), first);
  // While a DC is held, further requests return the same object even when they ask with other
  // flags. Only after ReleaseDC does a call with new flags, as for second, get a DC of its own.
  EXPECT_EQ(wnd.GetDCEx(nullptr, DCX_CACHE), first);
  EXPECT_EQ(wnd.ReleaseDC(first), 1);
  JXDC* second = wnd.GetDCEx(nullptr, DCX_CACHE | DCX_WINDOW);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(wnd.GetDC(), second);
  wnd.ReleaseDC(second);
  wnd.DestroyWindow();
}

TEST(JXWnd, TheDesktopWindowIsOneSharedObject) {
  JXWnd* desktop = JXWnd::GetDesktopWindow();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop->m_hWnd, GetDesktopWindow());
  EXPECT_EQ(JXWnd::GetDesktopWindow(), desktop);
  JXDC* dc = desktop->GetDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_GT(GetDeviceCaps(dc->m_hDC, HORZRES), 0);
  // The desktop object is shared and stays, but the DC taken from it must still be given back.
  desktop->ReleaseDC(dc);
}

TEST(JXWnd, PaintingWithAPaintDCValidatesTheWindow) {
  class PaintingWnd : public RecordingWnd {
  public:
    int paints = 0;
    LRESULT OnPaint() override {
      // The paint DC validates the update region by the time it is gone. Without that, Windows
      // would keep asking for the same paint.
      JXPaintDC dc(this);
      ++paints;
      RECT all;
      GetClientRect(&all);
      FillRect(dc.m_hDC, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return 0;
    }
  };
  TestTopWindow top;
  // A child of a hidden parent counts as invisible and gets no WM_PAINT, so the top window is
  // shown first, without being activated.
  ShowWindow(top.Handle(), SW_SHOWNA);
  PaintingWnd wnd;
  ASSERT_TRUE(wnd.Make(top.Handle()));
  wnd.InvalidateRect(TRUE);
  // UpdateWindow sends WM_PAINT directly when something is invalid, so the paint has happened on
  // return and no message loop is needed.
  UpdateWindow(wnd.m_hWnd);
  EXPECT_EQ(wnd.paints, 1);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(wnd.m_hWnd, &update, FALSE));
  wnd.DestroyWindow();
}

TEST(JXListCtrl, InsertsItemsWithTextAndImage) {
  // Registers the common control classes; "SysListView32" could not be created without them.
  InitCommonControls();
  TestTopWindow top;
  RecordingWnd parent;
  ASSERT_TRUE(parent.Make(top.Handle(), 0, 0, 300, 200));
  JXListCtrl list;
  ASSERT_TRUE(list.Create(WS_EX_CLIENTEDGE, "SysListView32", "ListView",
                          WS_CHILD | WS_VISIBLE | LVS_SINGLESEL | LVS_SHAREIMAGELISTS | LVS_AUTOARRANGE, 0, 0, 300, 200,
                          parent.m_hWnd, reinterpret_cast<HMENU>(997), nullptr));
  JXImageList images;
  // LVS_SHAREIMAGELISTS above leaves the list's ownership with images, so the control does not
  // destroy it. The items' indexes 13 and 19 are only stored and read back, so the list need not
  // hold that many pictures.
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
  list.SetImageList(&images, LVSIL_NORMAL);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(list.SendMessage(LVM_GETIMAGELIST, LVSIL_NORMAL, 0)), images.m_hImageList);

  EXPECT_EQ(list.InsertItem(0, "Menu", 13), 0);
  EXPECT_EQ(list.InsertItem(1, "Begin", 19), 1);
  EXPECT_EQ(list.SendMessage(LVM_GETITEMCOUNT, 0, 0), 2);
  char text[32] = {};
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = 1;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  ASSERT_TRUE(list.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "Begin");
  EXPECT_EQ(item.iImage, 19);
  list.DestroyWindow();
  parent.DestroyWindow();
}

TEST(JXTabCtrl, ItsTabsAndAClickOnOneReachTheParentsHandler) {
  TestTopWindow top;
  ShowWindow(top.Handle(), SW_SHOWNA);
  RecordingWnd parent;
  ASSERT_TRUE(parent.Make(top.Handle(), 0, 0, 300, 200));
  JXTabCtrl tabs;
  RECT rect{2, 2, 298, 198};
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, &rect, &parent, reinterpret_cast<HMENU>(999)));
  char title[16] = {};
  // Create was given no title, so "Tab Ctrl" comes from the wrapper itself.
  GetWindowTextA(tabs.m_hWnd, title, sizeof title);
  EXPECT_STREQ(title, "Tab Ctrl");

  const char* names[] = {"Standard", "Fax", "Advanced"};
  for (int i = 0; i < 3; ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>(names[i]);
    item.lParam = 100 + i;
    EXPECT_EQ(tabs.InsertItem(i, &item), i);
  }
  EXPECT_EQ(tabs.SendMessage(TCM_GETITEMCOUNT, 0, 0), 3);

  // The size of the control's rectangle, 298 - 2 by 198 - 2, moved to the origin. AdjustRect with
  // FALSE turns it into the area left for a page, which starts below the row of tabs.
  RECT display{0, 0, 296, 196};
  tabs.AdjustRect(FALSE, &display);
  EXPECT_GT(display.top, 0);
  EXPECT_LT(display.bottom, 196);

  RECT second{};
  tabs.SendMessage(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  parent.calls.clear();
  // The click goes to the middle of the second tab. The first one is selected to begin with, so
  // the selection really changes and the control notifies its parent.
  LPARAM at = MAKELPARAM((second.left + second.right) / 2, (second.top + second.bottom) / 2);
  tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  tabs.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_EQ(tabs.SendMessage(TCM_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(parent.Saw("selchange 0 0 0"));
  tabs.DestroyWindow();
  parent.DestroyWindow();
}

namespace {

// A window whose press handler fails.
class FailingWnd : public JXWnd {
public:
  BOOL Make(HWND parent) {
    RegisterTestClass();
    return Create(0, kTestClass, "failing", WS_CHILD, 0, 0, 50, 50, parent, nullptr, nullptr);
  }
  LRESULT OnLButtonDown(WPARAM, WORD, WORD) override { throw std::runtime_error("press failed"); }
};

} // namespace

// The procedure is called by the system, often from inside another module's
// SendMessage: what a handler throws waits for the message loop instead.
TEST(JXWnd, WhatAHandlerThrowsStaysInTheProcedureAndWaitsForTheLoop) {
  TestTopWindow top;
  FailingWnd wnd;
  ASSERT_TRUE(wnd.Make(top.Handle()));
  // The pending exceptions are shared state, so the test first makes sure that none is left from
  // before; otherwise the count of 1 below would prove nothing.
  ASSERT_EQ(owl::detail::PendingThrowCount(), 0u);
  bool escaped = false;
  try {
    SendMessageA(wnd.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  } catch (...) {
    escaped = true;
  }
  EXPECT_FALSE(escaped);
  ASSERT_EQ(owl::detail::PendingThrowCount(), 1u);
  // Rethrows the kept exception with its own type, which is how it gets out to a caller that can
  // handle it.
  EXPECT_THROW(owl::detail::ResumeThrow(), std::runtime_error);
  wnd.DestroyWindow();
}
