#pragma once

// Stands in for the help viewer: WinHelp hands each request to the window of
// the viewer's class, so a test reads what a help button asked for.

#include <windows.h>

#include <string>
#include <vector>

class HelpViewerWindow {
public:
  struct Request {
    std::string file;
    UINT command;
    ULONG_PTR data;
  };
  HelpViewerWindow();
  ~HelpViewerWindow();
  HelpViewerWindow(const HelpViewerWindow&) = delete;
  HelpViewerWindow& operator=(const HelpViewerWindow&) = delete;
  const std::vector<Request>& Requests() const { return m_requests; }

private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l);
  HWND m_window = nullptr;
  std::vector<Request> m_requests;
};
