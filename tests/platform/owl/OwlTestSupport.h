#pragma once

// Helpers of the framework tests: driving modal loops, emptying the message
// queue, routing framework message boxes through the test seam, bitmap files.

#include <owl/geometry.h>

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>

namespace owl {
// Readable values in test failures.
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }
} // namespace owl

// Runs the action once from a thread timer, inside whatever message loop runs
// next (a modal dialog's or property sheet's own loop).
void RunSoon(std::function<void()> action);

// Dispatches every pending message of this thread; a WM_QUIT among them is
// removed and reported through quitStatus (answers whether one was seen).
bool PumpMessages(int* quitStatus = nullptr);

// While alive, the framework's and BWCC's message boxes pass the editor's seam,
// so that a MessageBoxScript answers them.
class FrameworkBoxesThroughSeam {
public:
  FrameworkBoxesThroughSeam();
  ~FrameworkBoxesThroughSeam();
  FrameworkBoxesThroughSeam(const FrameworkBoxesThroughSeam&) = delete;
  FrameworkBoxesThroughSeam& operator=(const FrameworkBoxesThroughSeam&) = delete;
};

// Writes an uncompressed 24-bit bitmap file of one colour.
void WriteSolidBitmap(const std::string& path, int width, int height, COLORREF colour);

// The class name of a screen window.
std::string ClassNameOf(HWND hWnd);
std::string WindowTextOf(HWND hWnd);
