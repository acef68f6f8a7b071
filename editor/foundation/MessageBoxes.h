#pragma once

#include <windows.h>

#include <string>

// Message boxes captioned with the product name. The text is a printf format,
// given or loaded from the string table by id; the variants that load a string
// answer -1 and show nothing when the id has no string.

int MessageBoxText(const char* format, UINT style, ...);
int MessageBoxById(UINT id, UINT style, ...);
int MessageBoxTextFor(HWND window, const char* format, UINT style, ...);
int MessageBoxByIdFor(HWND window, UINT id, UINT style, ...);
int MessageBoxByIdFrom(HWND window, HINSTANCE module, UINT id, UINT style, ...);

// A text of the editor's own string table, whole; false when the id has none.
bool LoadEditorString(UINT id, std::string& text);

extern const char* const kProductCaption;
