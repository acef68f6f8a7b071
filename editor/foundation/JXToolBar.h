#pragma once

#include "JXCmdInterface.h"

#include <windows.h>

// The tool bar as a command view: it keeps each button's disabled look in
// step with its command's state. A button is the child of the tool-bar
// window whose control id is the command id.
class JXToolBar : public JXCmdInterface {
public:
  JXToolBar() = default;

  void SetWindow(HWND hWndToolBar) { m_hWnd = hWndToolBar; }
  HWND GetWindow() const { return m_hWnd; }

  void Update() override { UpdateButtons(); }
  virtual void UpdateButtons();
  void UpdateButton(unsigned short id);
  HWND GetButton(unsigned short id) const;

  // The commands of the tool bar, in the order they are updated.
  static const unsigned short kCommands[12];
  static const int kCommandCount;

private:
  HWND m_hWnd = nullptr;
};
