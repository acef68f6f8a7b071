#pragma once

#include <windows.h>

// A Windows menu handle, destroyed with the wrapper unless detached.
class JXMenu {
public:
  JXMenu() = default;
  ~JXMenu();
  JXMenu(const JXMenu&) = delete;
  JXMenu& operator=(const JXMenu&) = delete;

  BOOL CreatePopup();
  void Attach(HMENU hMenu);
  HMENU Detach();
  HMENU GetHandle() const { return m_hMenu; }

  DWORD CheckItem(UINT id, UINT flags);
  BOOL EnableItem(UINT id, UINT flags);
  // For a popup item the id carries the popup's menu handle.
  BOOL Append(UINT flags, UINT_PTR id, const char* text);
  BOOL TrackPopup(UINT flags, int x, int y, HWND owner, const RECT* rect);

  HMENU m_hMenu = nullptr;
};
