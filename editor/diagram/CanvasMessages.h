#pragma once

#include <windows.h>

// Window messages the panes and page windows answer, and the kind bits of
// the window-kind query.
constexpr UINT WM_UI_KIND = 2026;
// wParam: the dropped PowerBlockIcon or 0; lParam: the screen point (x low, y high).
constexpr UINT WM_UI_DROPICON = 1230;
// lParam: a POINT in the canvas's client coordinates, snapped in place.
constexpr UINT WM_UI_SNAPPOINT = 1231;

constexpr LRESULT kKindMDIChild = 0x2;
constexpr LRESULT kKindPane = 0x4;
constexpr LRESULT kKindCanvas = 0x8 | kKindPane;
// Set in the answer of a view that draws for the printer.
constexpr LRESULT kKindPrinter = 0x10;
