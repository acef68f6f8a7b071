#include <FoundationDoubles.h>
#include <InterfaceUtilities.h>
#include <TestSeams.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Counts the messages its window procedure receives.
int g_userMessages = 0;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 5)
    ++g_userMessages;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND MakeCountingWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "JXCountingWnd";
    registered = RegisterClassA(&wc) != 0;
  }
  return CreateWindowExA(0, "JXCountingWnd", "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void DrainQueue() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageA(&msg);
}

} // namespace

TEST(CentreRect, NarrowsToTheSizeGivenAndKeepsWhatIsZeroOrTooLarge) {
  const struct {
    RECT src;
    int width, height;
    RECT expected;
  } cases[] = {
      {{0, 0, 100, 20}, 31, 0, {34, 0, 66, 20}},    {{0, 0, 100, 20}, 0, 0, {0, 0, 100, 20}},
      {{0, 0, 100, 20}, 100, 0, {0, 0, 100, 20}},   {{0, 0, 100, 20}, 150, 30, {0, 0, 100, 20}},
      {{10, 10, 50, 50}, 20, 10, {20, 25, 40, 35}}, {{0, 0, 9, 9}, 4, 4, {2, 2, 7, 7}},
  };
  for (const auto& c : cases) {
    RECT dst{-1, -1, -1, -1};
    CentreRect(&c.src, c.width, c.height, &dst);
    EXPECT_TRUE(SameRect(dst, c.expected)) << dst.left << "," << dst.top << "," << dst.right << "," << dst.bottom;
    RECT same = c.src;
    CentreRect(&same, c.width, c.height, &same);
    EXPECT_TRUE(SameRect(same, c.expected));
  }
}

TEST(SplitCaption, BreaksAtTheCandidateNearestTheMiddleTheLaterOnATie) {
  const struct {
    const char* caption;
    int minPart;
    int at; // -1: no break
  } cases[] = {
      {"Imported Applications", 0, 8},
      {"View SuperBlock", 0, 10},
      {"OBSOLETED", 0, -1},
      {" Announcement", 0, -1},
      {"", 0, -1},
      {"a", 0, -1},
      {"Thru Dial", 0, 4},
      {"abc defghij", 3, -1},
      {"abcde fg", 3, -1},
      {"abcd efgh", 3, 4},
      {"Express Voice Messaging", 0, 13},
  };
  for (const auto& c : cases) {
    const char* split = SplitCaption(c.caption, c.minPart);
    const char* expected = c.at < 0 ? nullptr : c.caption + c.at;
    EXPECT_EQ(split, expected) << c.caption;
  }
  EXPECT_EQ(SplitCaption(nullptr, 0), nullptr);
}

TEST(ShowStatusMessage, ShowsTheTextOnTheFrameAndBeepsOnlyForAWarning) {
  AppServicesDouble services;
  MessageBoxScript boxes;
  ShowStatusMessage("Can not move first or last segments in a goto line.", FALSE);
  ASSERT_EQ(services.statusTexts.size(), 1u);
  EXPECT_EQ(services.statusTexts[0].text, "Can not move first or last segments in a goto line.");
  EXPECT_FALSE(services.statusTexts[0].warn);
  EXPECT_TRUE(boxes.Events().empty());

  ShowStatusMessage("Segments must be in same direction and aligned before they can be joined.", TRUE);
  ASSERT_EQ(services.statusTexts.size(), 2u);
  EXPECT_TRUE(services.statusTexts[1].warn);
  ASSERT_EQ(boxes.Events().size(), 1u);
  EXPECT_EQ(boxes.Events()[0], "beep:" + std::to_string(MB_ICONEXCLAMATION));
}

TEST(ShowStatusMessage, WithoutTheFrameOnlyTheBeepRemains) {
  AppServicesDouble services;
  services.hasFrame = false;
  MessageBoxScript boxes;
  ShowStatusMessage("lost", TRUE);
  EXPECT_TRUE(services.statusTexts.empty());
  EXPECT_EQ(boxes.Events().size(), 1u);
}

TEST(SetBusyCursor, ChangesNothingAndAnswersOne) {
  HCURSOR before = GetCursor();
  EXPECT_EQ(SetBusyCursor(3, 0, reinterpret_cast<INT_PTR>(IDC_WAIT)), 1);
  EXPECT_EQ(GetCursor(), before);
  EXPECT_EQ(SetBusyCursor(2, 0, 0), 1);
  EXPECT_EQ(GetCursor(), before);
}

TEST(EnableMainWindow, DisablesAndEnablesTheMainWindow) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  EnableMainWindow(TRUE);
  EXPECT_FALSE(IsWindowEnabled(main));
  EnableMainWindow(FALSE);
  EXPECT_TRUE(IsWindowEnabled(main));
  DestroyWindow(main);
}

TEST(PumpAndCheckEscape, AnswersTrueWithAnEmptyQueue) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  DrainQueue();
  EXPECT_TRUE(PumpAndCheckEscape());
  DestroyWindow(main);
}

TEST(PumpAndCheckEscape, AnEscapePressAnswersFalseAndEveryMessageIsStillDispatched) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  DrainQueue();
  g_userMessages = 0;
  PostMessageA(main, WM_USER + 5, 0, 0);
  PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageA(main, WM_USER + 5, 0, 0);
  PostMessageA(main, WM_USER + 5, 0, 0);
  EXPECT_FALSE(PumpAndCheckEscape());
  EXPECT_EQ(g_userMessages, 3);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, main, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(PumpAndCheckEscape());
  DestroyWindow(main);
}

TEST(PumpAndCheckEscape, OtherKeysDoNotStopTheComputation) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  DrainQueue();
  PostMessageA(main, WM_KEYDOWN, VK_RETURN, 0);
  PostMessageA(main, WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_TRUE(PumpAndCheckEscape());
  DestroyWindow(main);
}

TEST(PumpAndCheckEscape, TheQuitMessageIsPostedAgainSoTheProgramStillEnds) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  DrainQueue();
  PostQuitMessage(7);
  EXPECT_FALSE(PumpAndCheckEscape());
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  DestroyWindow(main);
}
