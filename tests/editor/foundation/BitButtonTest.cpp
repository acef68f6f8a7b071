/*
 * Sends mouse and button messages to real bit buttons and checks their state and the WM_COMMAND
 * codes that reach a recording parent window. The tool bar cases add one button for each command
 * id and a double that answers which commands are enabled; an update of the tool bar has to carry
 * those answers over to the buttons. Paints are counted by replacing the buttons' window
 * procedures. The command handler is shared static state, so the tool bar fixture sets it before
 * each case and clears it after.
 */
#include <BitButton.h>
#include <FoundationDoubles.h>
#include <JXCmdInterface.h>
#include <JXToolBar.h>
#include <TestSeams.h>

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <vector>

namespace {

constexpr int kButtonId = 4130;

// A parent window that records the WM_COMMAND codes of its buttons.
class ButtonParent {
public:
  // Each test registers the class again; after the first one the call fails because the class is
  // there, and creation works all the same. The user data is set once the window exists.
  ButtonParent() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BitButtonTestParent";
    RegisterClassA(&wc);
    m_hWnd = CreateWindowA("BitButtonTestParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~ButtonParent() { DestroyWindow(m_hWnd); }
  HWND Handle() const { return m_hWnd; }
  std::vector<std::pair<int, int>> commands; // (id, code)

private:
  // Messages sent during CreateWindowA arrive before the user data is set, so the pointer can
  // still be null. The low word of wParam is the button's id, the high word its notification code.
  static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND)
      if (auto* self = reinterpret_cast<ButtonParent*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)))
        self->commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  }
  HWND m_hWnd;
};

class BitButtonTest : public testing::Test {
protected:
  void SetUp() override { RegisterBitButtonClass(); }
  HWND MakeButton(DWORD style = 0, int id = kButtonId, int image = 2) {
    BitButtonCreateParams params{static_cast<UINT_PTR>(image), nullptr, 10};
    // For a child window the menu argument carries the control id, which comes back in WM_COMMAND.
    return CreateWindowA(kBitButtonClass, "", WS_CHILD | WS_VISIBLE | style, 10, 5, 23, 22, parent.Handle(),
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), &params);
  }
  static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
  int Codes(int code) const {
    int n = 0;
    for (auto& c : parent.commands)
      n += c.second == code;
    return n;
  }
  ButtonParent parent;
};

TEST_F(BitButtonTest, TheClassIsRegisteredOnceAsAGlobalClassWithDoubleClicks) {
  // SetUp has registered the class already, so this second call must leave it usable.
  RegisterBitButtonClass();
  WNDCLASSA wc{};
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), kBitButtonClass, &wc));
  EXPECT_EQ(wc.style & (CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW),
            static_cast<UINT>(CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
}

TEST_F(BitButtonTest, APressAndReleaseInsideIsOneClick) {
  HWND button = MakeButton();
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), 1);
  SendMessageA(button, WM_LBUTTONUP, 0, At(5, 5));
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), 0);
  ASSERT_EQ(Codes(BBN_CLICKED), 1);
  EXPECT_EQ(parent.commands.back().first, kButtonId);
}

TEST_F(BitButtonTest, DraggingOutAndReleasingSendsNoClickButDraggingBackDoes) {
  HWND button = MakeButton();
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  // The button is 23 by 22, so (60, 60) lies outside it. With a real mouse, such moves reach the
  // button through its capture.
  SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, At(60, 60));
  EXPECT_EQ(GetBitButtonState(button) & BBF_DOWN, 0u) << "drawn up again outside";
  SendMessageA(button, WM_LBUTTONUP, 0, At(60, 60));
  EXPECT_EQ(Codes(BBN_CLICKED), 0);

  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, At(60, 60));
  SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, At(6, 6));
  EXPECT_NE(GetBitButtonState(button) & BBF_DOWN, 0u);
  SendMessageA(button, WM_LBUTTONUP, 0, At(6, 6));
  EXPECT_EQ(Codes(BBN_CLICKED), 1);
}

TEST_F(BitButtonTest, MovingOverAnIdleButtonTellsTheHover) {
  HWND button = MakeButton();
  SendMessageA(button, WM_MOUSEMOVE, 0, At(3, 3));
  EXPECT_EQ(Codes(BBN_HOVER), 1);
}

TEST_F(BitButtonTest, AToggleButtonLatchesAndTellsEachChange) {
  HWND button = MakeButton(BBS_TOGGLE);
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  SendMessageA(button, WM_LBUTTONUP, 0, At(5, 5));
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), 1);
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  // The second press alone brings it up; the release has not come yet.
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), 0);
  EXPECT_EQ(Codes(BBN_TOGGLED_DOWN), 1);
  EXPECT_EQ(Codes(BBN_TOGGLED_UP), 1);
  EXPECT_EQ(Codes(BBN_CLICKED), 0);
}

// Its press is frozen, but the pointer over it still asks for its hint, so
// that the status line does not keep the hint of the button before.
TEST_F(BitButtonTest, ADisabledButtonIgnoresThePressButTellsTheHover) {
  HWND button = MakeButton();
  ASSERT_TRUE(SetBitButtonDisabled(button, true));
  EXPECT_FALSE(SetBitButtonDisabled(button, true)) << "no change the second time";
  SendMessageA(button, WM_MOUSEMOVE, 0, At(3, 3));
  EXPECT_EQ(Codes(BBN_HOVER), 1);
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  // The ignored press started no hold, so this move counts as a second hover and not as a drag.
  SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, At(6, 6));
  SendMessageA(button, WM_LBUTTONUP, 0, At(5, 5));
  EXPECT_EQ(parent.commands.size(), 2u) << "the two hovers, no click";
  EXPECT_EQ(Codes(BBN_CLICKED), 0);
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), 0);
}

TEST_F(BitButtonTest, SetStateMovesTheButtonDownAndUp) {
  HWND button = MakeButton();
  EXPECT_EQ(SendMessageA(button, BM_SETSTATE, 1, 0), 1);
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), 1);
  SendMessageA(button, BM_SETSTATE, 0, 0);
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), 0);
  EXPECT_EQ(GetBitButtonState(button), BBF_UP);
}

TEST_F(BitButtonTest, AnUpButtonIsRaisedWithABlackRightEdge) {
  // The parent is shown so that the button is visible and its pixels can be read from the screen.
  // Column 22 is the last of 23, and row 10 lies midway down.
  ShowWindow(parent.Handle(), SW_SHOW);
  HWND button = MakeButton();
  UpdateWindow(button);
  HDC dc = GetDC(button);
  COLORREF right = GetPixel(dc, 22, 10);
  COLORREF left = GetPixel(dc, 0, 10);
  ReleaseDC(button, dc);
  EXPECT_EQ(right, RGB(0, 0, 0));
  EXPECT_EQ(left, RGB(255, 255, 255));
}

// The command states the tool bar reads.
class StatesDouble : public JXCommandStates {
public:
  bool IsEnabled(unsigned short id) override { return enabled.count(id) != 0; }
  bool IsChecked(unsigned short) override { return false; }
  std::set<unsigned short> enabled;
};

class ToolBarTest : public BitButtonTest {
protected:
  void SetUp() override {
    BitButtonTest::SetUp();
    JXCmdInterface::SetCommandHandler(&states);
    // Each button's child id is its command id, which is how the tool bar can reach it through the
    // parent window alone.
    for (unsigned short id : JXToolBar::kCommands)
      buttons[id] = MakeButton(0, id);
    toolBar.SetWindow(parent.Handle());
  }
  // The handler points at a member of this fixture, so it is cleared before that member is
  // destroyed.
  void TearDown() override { JXCmdInterface::SetCommandHandler(nullptr); }
  StatesDouble states;
  JXToolBar toolBar;
  std::map<unsigned short, HWND> buttons;
};

TEST_F(ToolBarTest, ButtonsFollowTheirCommandsEnabledState) {
  // Just these two commands are on; the loop expects every other button disabled.
  states.enabled = {4130, 4221};
  toolBar.UpdateButtons();
  for (auto& [id, button] : buttons)
    EXPECT_EQ((GetBitButtonState(button) & BBF_DISABLED) != 0, states.enabled.count(id) == 0) << id;
}

// Counts the WM_PAINT messages of the buttons it watches.
class PaintCounter {
public:
  explicit PaintCounter(const std::map<unsigned short, HWND>& buttons) {
    for (auto& entry : buttons) {
      // The old procedure is kept by window, so that Proc can pass messages on and the destructor
      // can put it back.
      Previous()[entry.second] = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(entry.second, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintCounter::Proc)));
      Paints()[entry.second] = 0;
    }
  }
  ~PaintCounter() {
    // A button destroyed in the meantime has no procedure to restore.
    for (auto& entry : Previous())
      if (IsWindow(entry.first))
        SetWindowLongPtrA(entry.first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.second));
    Previous().clear();
    Paints().clear();
  }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;
  int Of(HWND button) const { return Paints()[button]; }
  void Reset() {
    for (auto& entry : Paints())
      entry.second = 0;
  }

private:
  // Proc is static and gets no object, so the maps are shared by all counters; two at a time would
  // overwrite each other's entries.
  static std::map<HWND, WNDPROC>& Previous() {
    static std::map<HWND, WNDPROC> previous;
    return previous;
  }
  static std::map<HWND, int>& Paints() {
    static std::map<HWND, int> paints;
    return paints;
  }
  static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT)
      ++Paints()[hWnd];
    return CallWindowProcA(Previous()[hWnd], hWnd, msg, wParam, lParam);
  }
};

// The buttons are shown, side by side and above other programs' windows, so
// that a redraw reaches them; the first update shows that one is counted.
TEST_F(ToolBarTest, AnUnchangedStateRedrawsNothing) {
  int x = 2;
  for (auto& entry : buttons) {
    // Steps of 24 for buttons 23 wide leave a gap of one pixel, so none covers another.
    MoveWindow(entry.second, x, 5, 23, 22, FALSE);
    x += 24;
  }
  SetWindowPos(parent.Handle(), HWND_TOPMOST, 0, 0, x + 20, 80, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  UpdateWindow(parent.Handle());
  PaintCounter paints(buttons);

  states.enabled = {4130};
  toolBar.UpdateButtons();
  for (auto& [id, button] : buttons) {
    if (id == 4130)
      EXPECT_EQ(paints.Of(button), 0) << "its state did not change";
    else
      EXPECT_GE(paints.Of(button), 1) << id << " was disabled";
  }

  paints.Reset();
  toolBar.UpdateButtons();
  for (auto& [id, button] : buttons) {
    EXPECT_EQ(paints.Of(button), 0) << id;
    // A redraw may be pending without a WM_PAINT yet, so the update region has to be empty as well
    // as the count zero.
    RECT update;
    EXPECT_FALSE(GetUpdateRect(button, &update, FALSE)) << id;
  }
}

TEST_F(ToolBarTest, WithoutACommandHandlerEveryButtonIsDisabledAndTheGapIsAsserted) {
  JXCmdInterface::SetCommandHandler(nullptr);
  // Takes in the failed assertion so that the case can go on and look for its text.
  AssertionCapture capture;
  toolBar.UpdateButtons();
  EXPECT_TRUE(capture.Saw("(m_pCmdHandler != 0)"));
  EXPECT_NE(GetBitButtonState(buttons[4130]) & BBF_DISABLED, 0u);
}

} // namespace
