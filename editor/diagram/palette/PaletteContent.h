#pragma once

#include <windows.h>

class JXMainFrame;
class JXWnd;

// The palette manager's content window, which the palette windows fill
// through the palette messages, reached through the frame's view.
namespace PaletteContent {

// The frame's view; an invariant while tabs or items are filled.
JXMainFrame* Frame();
// Whether the frame's palette manager shows its windows.
bool IsShown(JXMainFrame* frame);
// The content window of a shown manager; null (after an assertion) when it
// has none.
JXWnd* Window(JXMainFrame* frame);
// WM_UI_SELECTGROUP with the group to the frame window.
void SelectGroupInFrame(JXMainFrame* frame, LPARAM group);

} // namespace PaletteContent
