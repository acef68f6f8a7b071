#pragma once

#include <windows.h>

// Messages that the palette panes send to the palette's content window; the
// base window procedure routes them to JXWnd handlers.
constexpr UINT WM_UI_ADDPALETTEITEM = 1225;
constexpr UINT WM_UI_CLEARPALETTEITEMS = 1226;
constexpr UINT WM_UI_ADDPALETTETAB = 1227;
constexpr UINT WM_UI_SELECTPALETTETAB = 1228;
constexpr UINT WM_UI_RESETPALETTE = 1233;
