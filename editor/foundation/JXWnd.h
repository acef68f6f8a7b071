#pragma once

#include "JXObject.h"

#include <windows.h>
#include <commctrl.h>

#include <cstddef>

class JXDC;
class JXWndImpl;

// A raw Win32 window whose messages reach virtual handlers. Every window class
// registered for JXWnd objects has JXWndProc as its procedure; Create binds the
// object to its window while the window is being made, and the window's
// destruction unbinds it. Coordinates in handlers are the message's words.
class JXWnd : public JXObject {
public:
  JXWnd();
  ~JXWnd() override;

  // Destroys the window; m_hWnd is 0 afterwards.
  virtual BOOL DestroyWindow();
  virtual LRESULT OnClose();
  // Must answer 0.
  virtual LRESULT OnCreate(LPARAM lParam);
  // Never called by the window procedure.
  virtual void OnSpare(LPARAM value) {}
  virtual LRESULT OnLButtonDown(WPARAM keys, WORD x, WORD y);
  virtual LRESULT OnLButtonDblClk(WPARAM keys, WORD x, WORD y);
  virtual LRESULT OnLButtonUp(WPARAM keys, WORD x, WORD y);
  virtual LRESULT OnMouseMove(WPARAM keys, WORD x, WORD y);
  // The hit-test code.
  virtual LRESULT OnNcHitTest(WORD x, WORD y);
  virtual LRESULT OnPaint();
  virtual LRESULT OnSize(WPARAM type, WORD cx, WORD cy);
  // The notifications and palette messages below are only for windows that
  // handle them; the defaults fail an assertion.
  virtual LRESULT OnBeginDrag(NMHDR* pnmh);
  virtual LRESULT OnSelChange();
  virtual LRESULT OnAddPaletteItem(LPARAM lParam);
  virtual LRESULT OnClearPaletteItems();
  virtual LRESULT OnAddPaletteTab(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnSelectPaletteTab(WPARAM wParam);
  virtual LRESULT OnResetPalette();
  // The mouse is no longer the window's to hold: WM_CANCELMODE (sent when the
  // window is disabled) and WM_CAPTURECHANGED (hwndNew takes the capture).
  // Windows that hold the mouse end what they hold it for.
  virtual LRESULT OnCancelMode();
  virtual LRESULT OnCaptureChanged(HWND hwndNew);

  // For window classes whose procedure is JXWndProc; the parent must be a
  // window. True when the window was made.
  BOOL Create(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
              int height, HWND hwndParent, HMENU hMenu, LPVOID lpParam);

  BOOL GetWindowRect(RECT* rect) const;
  BOOL GetClientRect(RECT* rect) const;
  BOOL LockWindowUpdate();
  static BOOL UnlockWindowUpdate();
  BOOL InvalidateRect(BOOL bErase);
  HWND SetParent(JXWnd* pWndNewParent);
  BOOL MoveWindow(int x, int y, int width, int height, BOOL bRepaint);
  BOOL MoveWindow(const RECT* rect, BOOL bRepaint);
  BOOL ScreenToClient(POINT* point) const;
  BOOL ScreenToClient(RECT* rect) const;
  BOOL ClientToScreen(POINT* point) const;
  // The z-order is never changed here: SWP_NOZORDER must be given.
  BOOL SetWindowPos(HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  LRESULT SendMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  // The window's one cached DC, made on first use and kept until ReleaseDC.
  JXDC* GetDC();
  JXDC* GetDCEx(HRGN hrgnClip, DWORD flags);
  int ReleaseDC(JXDC* pDC);

  // The shared object of the desktop window, kept for the life of the program.
  static JXWnd* GetDesktopWindow();
  // The object bound to a window, or null.
  static JXWnd* FromHandle(HWND hWnd);
  static std::size_t BoundWindowCount();
  // The instance the JXWnd windows are made with: that of the parent of the
  // last window made with Create.
  static HINSTANCE GetCreationInstance();

  HWND m_hWnd;

protected:
  LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);

private:
  friend class JXWndImpl;
  friend LRESULT JXDispatchToWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  JXWndImpl* m_pImpl;
};

LRESULT CALLBACK JXWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
// The message handed to its window's handler; JXWndProc keeps what it throws.
LRESULT JXDispatchToWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
