#pragma once

#include <windows.h>

// Small helpers the diagram, the canvases, the goto router and the frame share.

// dst becomes src narrowed, centred, to width and height; 0 keeps that
// dimension. dst may be src itself.
void CentreRect(const RECT* src, int width, int height, RECT* dst);

// Where an icon caption is best broken into two lines: the blank or the
// capital after a small letter nearest the middle (the later on a tie), when
// both parts are longer than minPart; null when there is none.
const char* SplitCaption(const char* caption, int minPart);

// The text on the main frame's status line; warn shows it at the timed
// priority and beeps.
void ShowStatusMessage(const char* text, BOOL warn);

// The hook around lengthy operations; it changes nothing and answers 1.
int SetBusyCursor(int action, int zero, int cursorId);

void EnableMainWindow(BOOL disable);

// Dispatches every waiting message; false when one of them was an Escape
// press in a window of the main window's thread, or the program is quitting
// (the quit message is posted again). Inside a LongComputation a close or a
// command is not dispatched but posted again when the computation ends, and
// keys and clicks for the main window and its children are dropped.
BOOL PumpAndCheckEscape();

// While one lives the main window is disabled, and the closes and commands
// that PumpAndCheckEscape meets wait: their handlers could destroy what the
// computation works on. Nested ones act as the outermost one; its end enables
// the main window and posts what waited.
class LongComputation {
public:
  LongComputation();
  ~LongComputation();
  LongComputation(const LongComputation&) = delete;
  LongComputation& operator=(const LongComputation&) = delete;

  static bool IsRunning();
};

// Diagnostic trace; it has no effect.
void DebugTrace(const char* format, ...);
