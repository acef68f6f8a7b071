#pragma once

#include <windows.h>

// Registers a window class of the palette once: procedure JXWndProc, double
// clicks, no icon or menu, the stock light grey background. Answers nonzero
// when the class is there afterwards.
ATOM RegisterPaletteWindowClass(HINSTANCE instance, const char* className, LPCSTR cursor);
