#pragma once

// The framework's exceptions. They are thrown outside window procedures only;
// an exception raised inside a message handler is held at the window
// procedure and thrown again when the call that dispatched it returns.

#include <stdexcept>

namespace owl {

class TWindow;

class TXWindow : public std::runtime_error {
public:
  TXWindow(TWindow* window, const char* what) : std::runtime_error(what), m_window(window) {}
  TWindow* GetWindow() const { return m_window; }

private:
  TWindow* m_window;
};

// Raised when the application has no main window after InitMainWindow.
class TXInvalidMainWindow : public TXWindow {
public:
  TXInvalidMainWindow() : TXWindow(nullptr, "the application has no main window") {}
};

} // namespace owl
