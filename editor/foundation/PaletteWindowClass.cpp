/*
 * Registers a window class whose messages go to JXWndProc, the procedure that binds windows to
 * JXWnd objects.
 */
#include "PaletteWindowClass.h"

#include "JXWnd.h"

ATOM RegisterPaletteWindowClass(HINSTANCE instance, const char* className, LPCSTR cursor) {
  WNDCLASSA existing{};
  // A class already known under this name is kept unchanged, and cursor is then not used.
  if (ATOM atom = static_cast<ATOM>(GetClassInfoA(instance, className, &existing)))
    return atom;
  WNDCLASSA wc{};
  // Without this style the system sends no WM_LBUTTONDBLCLK, and OnLButtonDblClk would not be
  // called.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = JXWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, cursor);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = className;
  return RegisterClassA(&wc);
}
