#pragma once

#include <windows.h>

#include <string>

// A Windows EDIT control, made once; destroying the wrapper destroys it.
class JXEdit {
public:
  JXEdit() = default;
  ~JXEdit();
  JXEdit(const JXEdit&) = delete;
  JXEdit& operator=(const JXEdit&) = delete;

  // Answers whether a window exists afterwards.
  bool Create(DWORD style, const RECT& rect, HWND parent);
  HWND GetHandle() const { return m_hWnd; }
  void SetText(const char* text);
  // At most count - 1 characters and the terminating zero.
  int GetText(char* buffer, int count) const;
  std::string GetText() const;
  int GetTextLength() const;
  void LimitText(int count);
  void SetFont(HFONT font, bool redraw);
  void SetFocus();
  // The window rectangle in the parent's client coordinates.
  RECT GetRectInParent() const;

private:
  HWND m_hWnd = nullptr;
};
