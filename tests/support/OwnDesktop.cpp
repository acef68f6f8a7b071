/*
 * Moves the calling thread to a new desktop, named by process and thread id so that parallel runs
 * do not share one, and moves it back at the end.
 */
#include "OwnDesktop.h"

#include <string>

OwnDesktop::OwnDesktop() : m_previous(GetThreadDesktop(GetCurrentThreadId())) {
  const std::string name =
      "test-desktop-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetCurrentThreadId());
  m_desktop = CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (m_desktop == nullptr) {
    m_error = GetLastError();
    return;
  }
  m_entered = SetThreadDesktop(m_desktop) != FALSE;
  if (!m_entered)
    m_error = GetLastError();
}

OwnDesktop::~OwnDesktop() {
  // The thread must leave the desktop before its handle can be closed.
  if (m_entered)
    SetThreadDesktop(m_previous);
  if (m_desktop)
    CloseDesktop(m_desktop);
}
