#pragma once

#include <windows.h>

// While one lives, the calling thread's windows lie on a desktop of their
// own: windows of other programs can neither take their activation nor lie
// over them, so what the thread's windows receive comes from itself alone.
// The thread must have no window and no hook yet.
class OwnDesktop {
public:
  OwnDesktop();
  ~OwnDesktop();
  OwnDesktop(const OwnDesktop&) = delete;
  OwnDesktop& operator=(const OwnDesktop&) = delete;

  bool Entered() const { return m_entered; }
  // Why it could not be entered, for a failure's message.
  DWORD Error() const { return m_error; }

private:
  HDESK m_previous = nullptr;
  HDESK m_desktop = nullptr;
  bool m_entered = false;
  DWORD m_error = 0;
};
