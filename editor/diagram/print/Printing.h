#pragma once

// The printer services of the frame's commands: printing a page, the
// printer set-up, the release of the printer at exit, the printer's DC for
// canvases that draw for it, and the printed page's size in layout units.

#include <windows.h>

#include <cstdint>

class Page;
class FontObject;

// Prints the page as the job "Application flow"; owner is the main window.
void PrintProgram(HWND owner, Page* page);
void PrinterSetup(HWND owner);
void PrinterCleanup(HWND owner);
HDC GetPrintDC(HWND owner);
// The printable page of the current printer in layout units of a canvas
// whose label font is the given screen font; both 0 without a printer.
// fresh asks for the printer's metrics anew.
void GetPrintPageSize(HWND owner, const FontObject* screenFont, bool fresh, int32_t& width, int32_t& height);
