#pragma once

#include <windows.h>

// Window messages of the main frame that the program objects send or that
// concern them.
constexpr UINT WM_UI_MODELNOTIFY = 2025;   // the model library's notifications
constexpr UINT WM_UI_OPENPAGE = 2027;      // wParam -1: forget the current block
constexpr UINT WM_UI_BLOCKSREMOVED = 2029; // wParam 0, lParam 1: block names or gotos changed

constexpr WPARAM kForgetCurrentBlock = static_cast<WPARAM>(-1);
constexpr LPARAM kBlocksChanged = 1;

// Kinds of UIMDIFrame::BroadcastObjectChange, passed on to every pane.
enum ObjectChangeKind : int {
  kChangeRedraw = 1,
  kChangeRecreateViews = 2,
  kChangeDeleteViews = 3, // with deselection
  kChangeCreateViews = 4,
  kChangeDeleteQuietly = 5,
  kChangeCreateAgain = 6,
};

// Flags of a broadcast about a PowerBlock: the gotos that lead to it (1) and
// the gotos that leave it (2) are told as well.
constexpr int kChangeIncomingGotos = 1;
constexpr int kChangeOutgoingGotos = 2;
