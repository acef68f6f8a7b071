#pragma once

#include "JXObject.h"

// The command states as the command views read them. The main frame's
// command handler implements it; the session controller registers it.
class JXCommandStates {
public:
  virtual ~JXCommandStates() = default;
  virtual bool IsEnabled(unsigned short id) = 0;
  virtual bool IsChecked(unsigned short id) = 0;
};

// The mixin of every view that shows commands (main menu, tool bar, context
// menus): its Update re-reads the states it shows.
class JXCmdInterface : public JXObject {
public:
  static void SetCommandHandler(JXCommandStates* pHandler) { m_pCmdHandler = pHandler; }
  static JXCommandStates* GetCommandHandler() { return m_pCmdHandler; }

  // Disabled and unchecked while no handler is registered (asserted).
  static bool IsEnabled(unsigned short id);
  static bool IsChecked(unsigned short id);

  virtual void Update();

protected:
  static JXCommandStates* m_pCmdHandler;
};
