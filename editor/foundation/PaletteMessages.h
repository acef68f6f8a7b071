#pragma once

#include <windows.h>

// Messages that the palette panes send to the palette's content window; the
// base window procedure routes them to JXWnd handlers.
constexpr UINT WM_UI_ADDPALETTEITEM = 1225;
constexpr UINT WM_UI_CLEARPALETTEITEMS = 1226;
constexpr UINT WM_UI_ADDPALETTETAB = 1227;
constexpr UINT WM_UI_SELECTPALETTETAB = 1228;
constexpr UINT WM_UI_RESETPALETTE = 1233;

// The icon drag, to a canvas window of class "UIOBJECTCHILD". They carry
// pointers, so they are only ever sent to windows of this thread.
// wParam: the dragged item's data (0 for blocks dragged from a page); lParam:
// the icon's top-left in screen coordinates, x low and y high, signed words.
constexpr UINT WM_UI_DROPICON = 1230;
// lParam: a POINT in the canvas's client coordinates that the canvas may move.
constexpr UINT WM_UI_SNAPPOINT = 1231;

// From the content window to the MDI frame window. lParam: the selected tab's data.
constexpr UINT WM_UI_SELECTGROUP = 1232;
// A palette drag begins.
constexpr UINT WM_UI_GETCANVAS = 1234;

// The class name of the canvas windows that take drops.
constexpr const char* kCanvasWindowClass = "UIOBJECTCHILD";
