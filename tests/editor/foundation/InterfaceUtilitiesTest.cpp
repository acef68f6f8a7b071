/*
 * Checks the small helpers around the main window: centring a rectangle, splitting a caption,
 * status messages, and keeping the message queue moving during a long computation. The queue tests
 * create real windows, register one as the main window through ScopedMainWindow, post messages and
 * call PumpAndCheckEscape. The window procedure records what arrives in globals, which outlive a
 * test, so each test that reads them clears them first. The queue is drained before messages are
 * posted, so that leftovers from creating windows cannot disturb the result.
 */
#include <FoundationDoubles.h>
#include <InterfaceUtilities.h>
#include <TestSeams.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Counts the messages its window procedure receives.
// The closes and commands it receives are recorded and go no further.
int g_userMessages = 0;
// Message numbers in the order of arrival. Passing WM_CLOSE on to DefWindowProcA would destroy the
// window under test, so the procedure answers these itself.
std::vector<UINT> g_closesAndCommands;
// Holds the receiving windows, not the messages, so a test can tell the main window, its child and
// a foreign window apart.
std::vector<HWND> g_keysAndClicks;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 5)
    ++g_userMessages;
  // Escape is left out, so an Escape press that gets dispatched does not disturb the lists the
  // tests compare.
  if (msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_LBUTTONDOWN || msg == WM_MOUSEWHEEL)
    if (wParam != VK_ESCAPE)
      g_keysAndClicks.push_back(hwnd);
  // The low four bits of a WM_SYSCOMMAND parameter are used by the system and must be masked off:
  // SC_CLOSE | 2 is still a close.
  if (msg == WM_CLOSE || msg == WM_COMMAND || (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)) {
    g_closesAndCommands.push_back(msg);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND MakeCountingWindow() {
  // The class can be registered only once in a process, while many tests create windows. The flag
  // stays false after a failure, so the next call tries again.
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
  // The null window takes the messages of every window of this thread. Without TranslateMessage, a
  // posted key press yields no extra WM_CHAR.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageA(&msg);
}

} // namespace

// The margin is half the spare room, rounded down, and is taken from both sides. Width 31 in 0 to
// 100 gives (100 - 31) / 2 = 34, hence 34 to 66: an odd remainder makes the result one pixel wider
// than asked.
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
    // Starts with values that no case expects, so a side that is never written shows up.
    RECT dst{-1, -1, -1, -1};
    CentreRect(&c.src, c.width, c.height, &dst);
    EXPECT_TRUE(SameRect(dst, c.expected)) << dst.left << "," << dst.top << "," << dst.right << "," << dst.bottom;
    // Source and destination may be the same rectangle, so no side may be overwritten while it is
    // still needed.
    RECT same = c.src;
    CentreRect(&same, c.width, c.height, &same);
    EXPECT_TRUE(SameRect(same, c.expected));
  }
}

// A break can fall on a space or before a capital that follows a small letter. "View SuperBlock"
// has 15 characters and its middle at 7: the space at 4 and the B at 10 are both 3 away, and the
// later wins. The S after the space is no candidate, or it would be nearer; neither are the
// capitals of "OBSOLETED".
TEST(SplitCaption, BreaksAtTheCandidateNearestTheMiddleTheLaterOnATie) {
  const struct {
    const char* caption;
    // The first part must be longer than this: with 3, "abc defghij" is not broken at 3, but "abcd
    // efgh" is broken at 4.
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
    // The answer is a pointer into the caller's caption, not a copy, so the addresses are
    // compared.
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
  // The script logs a beep as an event with its sound number, in the same list that had to stay
  // empty for the plain message above.
  EXPECT_EQ(boxes.Events()[0], "beep:" + std::to_string(MB_ICONEXCLAMATION));
}

TEST(ShowStatusMessage, WithoutTheFrameOnlyTheBeepRemains) {
  AppServicesDouble services;
  // Without a frame there is nowhere to show the text and it is lost, but the warning must still
  // be heard.
  services.hasFrame = false;
  MessageBoxScript boxes;
  ShowStatusMessage("lost", TRUE);
  EXPECT_TRUE(services.statusTexts.empty());
  EXPECT_EQ(boxes.Events().size(), 1u);
}

TEST(SetBusyCursor, ChangesNothingAndAnswersOne) {
  HCURSOR before = GetCursor();
  // Even when asked for the wait cursor, the function leaves the current one in place.
  EXPECT_EQ(SetBusyCursor(3, 0, reinterpret_cast<INT_PTR>(IDC_WAIT)), 1);
  EXPECT_EQ(GetCursor(), before);
  EXPECT_EQ(SetBusyCursor(2, 0, 0), 1);
  EXPECT_EQ(GetCursor(), before);
}

TEST(EnableMainWindow, DisablesAndEnablesTheMainWindow) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  // The argument means "disable": TRUE turns the window off and FALSE turns it on again.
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
  // True means that the computation may go on.
  EXPECT_TRUE(PumpAndCheckEscape());
  DestroyWindow(main);
}

TEST(PumpAndCheckEscape, AnEscapePressAnswersFalseAndEveryMessageIsStillDispatched) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  DrainQueue();
  g_userMessages = 0;
  // One message goes before the Escape and two after it. A count of 3 shows that the pump empties
  // the queue and does not stop at the key.
  PostMessageA(main, WM_USER + 5, 0, 0);
  PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageA(main, WM_USER + 5, 0, 0);
  PostMessageA(main, WM_USER + 5, 0, 0);
  EXPECT_FALSE(PumpAndCheckEscape());
  EXPECT_EQ(g_userMessages, 3);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, main, 0, 0, PM_NOREMOVE));
  // The Escape is not remembered: the next call starts afresh and answers true.
  EXPECT_TRUE(PumpAndCheckEscape());
  DestroyWindow(main);
}

TEST(PumpAndCheckEscape, OtherKeysDoNotStopTheComputation) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  DrainQueue();
  PostMessageA(main, WM_KEYDOWN, VK_RETURN, 0);
  // Only pressing Escape stops the computation; releasing it does not.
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
  // The pump has to take WM_QUIT out of the queue to see it. If it were not posted again with its
  // exit code, the program's own message loop would never end.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  DestroyWindow(main);
}

TEST(PumpAndCheckEscape, AnEscapeThatComesAsASystemKeyAlsoStopsTheComputation) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  DrainQueue();
  // Windows sends a key as WM_SYSKEYDOWN when Alt is held or when no window has the focus.
  PostMessageA(main, WM_SYSKEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(PumpAndCheckEscape());
  DestroyWindow(main);
}

TEST(LongComputation, DisablesTheMainWindowUntilTheOutermostEnds) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  EXPECT_FALSE(LongComputation::IsRunning());
  {
    LongComputation outer;
    EXPECT_FALSE(IsWindowEnabled(main));
    {
      LongComputation inner;
      EXPECT_FALSE(IsWindowEnabled(main));
    }
    // The end of the inner computation must not enable the window while the outer one still runs.
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_TRUE(LongComputation::IsRunning());
  }
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_FALSE(LongComputation::IsRunning());
  DestroyWindow(main);
}

TEST(LongComputation, AMainWindowAModalDialogDisabledStaysDisabled) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  // The computation finds the window already disabled. Enabling it at the end would open it behind
  // the dialog that still blocks it.
  EnableWindow(main, FALSE);
  { LongComputation computation; }
  EXPECT_FALSE(IsWindowEnabled(main));
  DestroyWindow(main);
}

// The focus stays where it was, so the keys the disabled window would get
// must not reach its children through the pump.
TEST(LongComputation, KeysAndClicksForTheMainWindowAndItsChildrenGoNowhere) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  HWND child = CreateWindowExA(0, "JXCountingWnd", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, main, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  // A top-level window that is no child of the main window, so its input must still be delivered.
  HWND elsewhere = MakeCountingWindow();
  DrainQueue();
  g_keysAndClicks.clear();
  {
    LongComputation computation;
    for (HWND window : {main, child}) {
      PostMessageA(window, WM_KEYDOWN, VK_DELETE, 0);
      PostMessageA(window, WM_CHAR, 'a', 0);
      PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
      PostMessageA(window, WM_MOUSEWHEEL, 0, 0);
    }
    PostMessageA(elsewhere, WM_KEYDOWN, VK_DELETE, 0);
    // Dropping the input of the child must not hide an Escape meant for it, or the user could no
    // longer stop the computation.
    PostMessageA(child, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(PumpAndCheckEscape());
    // Of nine key and click messages besides the Escape, the eight for the main window and its
    // child are dropped.
    EXPECT_EQ(g_keysAndClicks, (std::vector<HWND>{elsewhere}));
  }
  DrainQueue();
  EXPECT_EQ(g_keysAndClicks.size(), 1u) << "dropped, not posted again";
  // With the computation over, the same key reaches the child again.
  PostMessageA(child, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_TRUE(PumpAndCheckEscape());
  EXPECT_EQ(g_keysAndClicks, (std::vector<HWND>{elsewhere, child}));
  DestroyWindow(elsewhere);
  DestroyWindow(main);
}

// Each of these could close a window or run a command while the computation
// still works on what they would destroy.
TEST(LongComputation, ClosesAndCommandsWaitForItsEndAndOtherMessagesDoNot) {
  const struct {
    UINT message;
    WPARAM wParam;
  } cases[] = {{WM_CLOSE, 0}, {WM_SYSCOMMAND, SC_CLOSE}, {WM_SYSCOMMAND, SC_CLOSE | 2}, {WM_COMMAND, 101}};
  for (const auto& c : cases) {
    HWND main = MakeCountingWindow();
    ScopedMainWindow registered(main);
    DrainQueue();
    g_closesAndCommands.clear();
    g_userMessages = 0;
    {
      LongComputation computation;
      PostMessageA(main, c.message, c.wParam, 0);
      PostMessageA(main, WM_USER + 5, 0, 0);
      // The user message posted after the close is still delivered by the same call, so a held
      // message does not block those behind it.
      EXPECT_TRUE(PumpAndCheckEscape());
      EXPECT_EQ(g_userMessages, 1) << c.message;
      EXPECT_TRUE(g_closesAndCommands.empty()) << c.message;
      // A second call shows that the held message was not simply put back into the queue, where
      // this one would have found it.
      EXPECT_TRUE(PumpAndCheckEscape());
      EXPECT_TRUE(g_closesAndCommands.empty()) << c.message;
    }
    EXPECT_TRUE(g_closesAndCommands.empty()) << "posted again, not run at the end";
    MSG msg;
    // Only looked at and left in the queue, so that the next pump can deliver it with its
    // parameters unchanged.
    ASSERT_TRUE(PeekMessageA(&msg, main, 0, 0, PM_NOREMOVE)) << c.message;
    EXPECT_EQ(msg.message, c.message);
    EXPECT_EQ(msg.wParam, c.wParam);
    EXPECT_TRUE(PumpAndCheckEscape());
    EXPECT_EQ(g_closesAndCommands, std::vector<UINT>{c.message});
    DestroyWindow(main);
  }
}

TEST(LongComputation, WhatWaitsForAWindowThatWentIsDropped) {
  HWND main = MakeCountingWindow();
  ScopedMainWindow registered(main);
  HWND other = MakeCountingWindow();
  DrainQueue();
  g_closesAndCommands.clear();
  {
    LongComputation computation;
    PostMessageA(other, WM_CLOSE, 0, 0);
    PumpAndCheckEscape();
    // The window goes while its close is still held back; the end of the computation then has to
    // cope with a dead window.
    DestroyWindow(other);
  }
  DrainQueue();
  EXPECT_TRUE(g_closesAndCommands.empty());
  DestroyWindow(main);
}
