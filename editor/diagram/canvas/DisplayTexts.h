#pragma once

#include <windows.h>

#include <string>

// A text of the program's string table; empty when the id has none.
std::string LoadDiagramText(UINT id);

// The program's named drawing resources by name; null (black) when the name
// is unknown.
HPEN NamedPen(const char* name);
HBRUSH NamedBrush(const char* name);
COLORREF NamedBrushColour(const char* name);

class ObjectChild;
// The canvas's font, or null.
HFONT CanvasFont(ObjectChild* canvas);
// The width of the text in the font the DC holds.
int TextWidth(HDC dc, const char* text);
