#pragma once

#include <PaletteMessages.h>
#include <windows.h>

#include <cstdint>

// Window messages of the main frame.
constexpr UINT WM_UI_RELAYOUT = 2024;
constexpr UINT WM_UI_MODELNOTIFY = 2025;
constexpr UINT WM_UI_KIND = 2026;
constexpr UINT WM_UI_OPENPAGE = 2027;
constexpr UINT WM_UI_OPENPROGRAM = 2028;
constexpr UINT WM_UI_BLOCKSREMOVED = 2029;
constexpr UINT WM_UI_ARRANGE = 2031;
// WM_UI_SELECTGROUP and WM_UI_GETCANVAS come from the block palette.

// WM_UI_KIND's answer for the frame.
constexpr LRESULT kFrameWindowKind = 1;

// WM_UI_ARRANGE's requests.
constexpr WPARAM kArrangeTile = 0;
constexpr WPARAM kArrangeCascade = 1;
constexpr WPARAM kArrangeReset = 2;

// The frame's timers: the session controller's auto-save; timer 1 is the status line's.
constexpr UINT_PTR kAutoSaveTimer = 7;

// WM_UI_OPENPAGE's request: "page$block" (the page "Main" without "$") and
// what to do with the block.
struct PageRequest {
  static constexpr int kTextSize = 128;
  char text[kTextSize];
  int32_t action;
};
static_assert(sizeof(PageRequest) == 132, "WM_UI_OPENPAGE's record is 132 bytes");

// PageRequest's actions; any other only shows the block.
constexpr int32_t kPageRequestToggleMark = 2;
constexpr int32_t kPageRequestSetMark = 4;
constexpr int32_t kPageRequestClearMark = 8;
constexpr int32_t kPageRequestMakeCurrent = 16;
constexpr int32_t kPageRequestForgetCurrent = 32;
