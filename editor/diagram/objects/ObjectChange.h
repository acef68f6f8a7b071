#pragma once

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
