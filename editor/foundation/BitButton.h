#pragma once

#include <windows.h>

// The tool bar's button control, window class "BITBUTTON": a 16 x 15 image
// of bitmap 1001, an optional text, and a raised, pressed or (toggle
// buttons, window style bit 1) latched look. It tells its parent with
// WM_COMMAND (code << 16 | control id, 0).

constexpr const char* kBitButtonClass = "BITBUTTON";
constexpr UINT kToolBarStripBitmap = 1001;

// Window style bit of a toggle button.
constexpr DWORD BBS_TOGGLE = 0x1;

// Notification codes.
constexpr WORD BBN_CLICKED = 0;
constexpr WORD BBN_TOGGLED_DOWN = 1;
constexpr WORD BBN_TOGGLED_UP = 2;
constexpr WORD BBN_HOVER = 3;

// State flags.
constexpr UINT BBF_UP = 0x1;
constexpr UINT BBF_DOWN = 0x2;
constexpr UINT BBF_DISABLED = 0x4;

// The creation data (lpCreateParams) of a button.
struct BitButtonCreateParams {
  // The image's index in bitmap 1001; for a toggle button it may be a bitmap
  // handle instead, whose grey-faced copy is shown while the button is down.
  UINT_PTR image;
  HFONT font; // null: the stock SYSTEM_FONT
  int split;  // tenths of the width given to the image; 0 means 5
};

// Registers the class once (global, double clicks, redraw on resize).
void RegisterBitButtonClass();
LRESULT CALLBACK BitButtonWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The button's state flags (BBF_*); 0 for a window that is no bit button.
UINT GetBitButtonState(HWND hWnd);
// Sets or clears the disabled flag; answers whether it changed.
bool SetBitButtonDisabled(HWND hWnd, bool disabled);
