/*
 * Loads string resources from the running executable and shows or hides the frame's bars, keeping
 * the caller's flag bit in step with each bar's window.
 */
#include "FrameStrings.h"

#include "FrameMessages.h"

#include <owl/owl.h>

namespace {
constexpr int kTextSize = 256;
}

std::string FrameString(UINT id) {
  char text[kTextSize] = "";
  LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
  return text;
}

void ShowFrameBar(TWindow& bar, bool show, unsigned& flags, unsigned visibleBit) {
  bar.Show(show ? SW_SHOW : SW_HIDE);
  if (show)
    flags |= visibleBit;
  else
    flags &= ~visibleBit;
  if (bar.GetParent())
    bar.GetParent()->SendMessage(WM_UI_RELAYOUT);
}
