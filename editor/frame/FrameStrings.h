#pragma once

#include <windows.h>

#include <string>

// A text of the program's string table; empty when it has none.
std::string FrameString(UINT id);

namespace owl {
class TWindow;
}

// Shows or hides one of the frame's bars and has the frame lay itself out again.
void ShowFrameBar(owl::TWindow& bar, bool show, unsigned& flags, unsigned visibleBit);
