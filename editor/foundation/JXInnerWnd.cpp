/*
 * Makes the palette's content window as a visible child of the caption window and clears its
 * handle when it is destroyed. The rectangle arrives as four edges and becomes a position and a
 * size.
 */
#include "JXInnerWnd.h"

#include "PaletteWindowClass.h"

namespace {

constexpr DWORD kInnerStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

} // namespace

BOOL JXInnerWnd::Create(int left, int top, int right, int bottom, HWND hwndParent) {
  // JXWnd::Create makes the window with its parent's instance.
  RegisterPaletteWindowClass(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwndParent, GWLP_HINSTANCE)), kClassName,
                             IDC_ARROW);
  return JXWnd::Create(0, kClassName, "InnerWnd", kInnerStyle, left, top, right - left, bottom - top, hwndParent,
                       nullptr, nullptr);
}

BOOL JXInnerWnd::DestroyWindow() {
  BOOL result = JXWnd::DestroyWindow();
  // Cleared whatever the result, so later tests of m_hWnd find no window.
  m_hWnd = nullptr;
  return result;
}
