/*
 * Drives real button windows with mouse messages and checks that the mouse capture and the
 * BBF_DOWN state end together. A press takes the capture; a release, disabling the button by
 * either route, or another window taking the capture ends the hold. Messages are sent rather than
 * posted, so each effect can be read at once.
 */
#include <BitButton.h>

#include <gmock/gmock.h>

namespace {

// A held button gives the mouse back whenever it can no longer be clicked.
class BitButtonCaptureTest : public testing::Test {
protected:
  void SetUp() override {
    RegisterBitButtonClass();
    parent = CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    BitButtonCreateParams params{2, nullptr, 10};
    button = CreateWindowA(kBitButtonClass, "", WS_CHILD | WS_VISIBLE, 10, 5, 23, 22, parent, nullptr,
                           GetModuleHandleA(nullptr), &params);
    other = CreateWindowA(kBitButtonClass, "", WS_CHILD | WS_VISIBLE, 40, 5, 23, 22, parent, nullptr,
                          GetModuleHandleA(nullptr), &params);
  }
  // The buttons are children of this window and go with it.
  void TearDown() override { DestroyWindow(parent); }
  void Press(HWND target) { SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }

  HWND parent = nullptr;
  HWND button = nullptr;
  HWND other = nullptr;
};

TEST_F(BitButtonCaptureTest, AButtonDisabledWhileHeldReleasesTheMouseAndComesUp) {
  struct {
    const char* name;
    void (*disable)(HWND);
  } ways[] = {
      {"by its tool bar", [](HWND b) { SetBitButtonDisabled(b, true); }},
      {"as a window", [](HWND b) { EnableWindow(b, FALSE); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // Each way sets a different mark, the button's own flag or the window's enabled style, so both
    // are undone before the next round.
    SetBitButtonDisabled(button, false);
    EnableWindow(button, TRUE);
    Press(button);
    ASSERT_EQ(GetCapture(), button);
    way.disable(button);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetBitButtonState(button) & BBF_DOWN, 0u);
    // The next button's press is not mistaken for the old one.
    Press(other);
    EXPECT_EQ(GetCapture(), other);
    SendMessageA(other, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(BitButtonCaptureTest, DisablingAnotherButtonLeavesTheHeldOneHeld) {
  Press(button);
  SetBitButtonDisabled(other, true);
  EXPECT_EQ(GetCapture(), button);
  EXPECT_NE(GetBitButtonState(button) & BBF_DOWN, 0u);
  SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

TEST_F(BitButtonCaptureTest, AButtonWhoseMouseIsTakenComesUpAndWaitsForTheNextPress) {
  Press(button);
  // Taking the capture makes Windows send WM_CAPTURECHANGED to the button, which gets no
  // WM_LBUTTONUP here and has to come up on that alone.
  SetCapture(parent);
  EXPECT_EQ(GetBitButtonState(button) & BBF_DOWN, 0u);
  ReleaseCapture();
  Press(button);
  EXPECT_EQ(GetCapture(), button);
  SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
