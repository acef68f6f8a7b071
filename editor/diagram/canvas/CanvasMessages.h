#pragma once

#include <PaletteMessages.h>
#include <windows.h>

// The window-kind query that panes and page windows answer, and its bits.
// The palette drag's WM_UI_DROPICON and WM_UI_SNAPPOINT come with the
// palette's messages.
constexpr UINT WM_UI_KIND = 2026;

constexpr LRESULT kKindMDIChild = 0x2;
constexpr LRESULT kKindPane = 0x4;
constexpr LRESULT kKindCanvas = 0x8 | kKindPane;
// Set in the answer of a view that draws for the printer.
constexpr LRESULT kKindPrinter = 0x10;
