#pragma once

#include "JXWnd.h"

// The palette's content window inside the caption window.
class JXInnerWnd : public JXWnd {
public:
  static constexpr const char* kClassName = "JXInnerWnd Class";

  // Registers the class on first use and makes the window at the rectangle.
  BOOL Create(int left, int top, int right, int bottom, HWND hwndParent);
  BOOL DestroyWindow() override;
};
