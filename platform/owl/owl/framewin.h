#pragma once

// A frame window: a top-level window that may hold a client window. A command
// of its menu or accelerators (WM_COMMAND without a control window) is offered
// to the window that has the focus (or to the client) and that window's
// parents below the frame, the first whose table holds it handling it, before
// the frame's own table.

#include <owl/window.h>

namespace owl {

class TFrameWindow : public TWindow {
public:
  TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr, bool shrinkToClient = false,
               TModule* module = nullptr);

  virtual TWindow* GetClientWindow() { return m_clientWnd; }
  void SetupWindow() override;
  bool IdleAction(long idleCount) override;
  TResult EvCommand(unsigned id, HWND hWndCtl, unsigned notifyCode) override;

  // The frame's size handling: default processing, then a plain client window
  // is stretched over the client area.
  void EvSize(unsigned sizeType, TSize& size);

protected:
  // Where a command starts its way up to the frame.
  virtual HWND GetCommandTarget();
  TWindow* m_clientWnd;

  DECLARE_RESPONSE_TABLE(TFrameWindow);
};

} // namespace owl
