#pragma once

#include "JXMenu.h"

#include <JXCmdInterface.h>

// The frame's menu bar as a command view: its items follow the command states.
class JXMainMenu : public JXCmdInterface, public JXMenu {
public:
  void Update() override;
  // Whether the last update changed an item of the bar itself; items of its
  // popups show their states when they open, without a redrawn bar.
  bool ChangedBar() const { return m_barChanged; }
  // Every command of the state table but the six keyboard scrolls.
  static bool ShowsCommand(unsigned short id);

private:
  bool m_barChanged = false;
};

// Shows one command's state on a menu, as every command view does.
void ApplyCommandState(HMENU hMenu, unsigned short id);
