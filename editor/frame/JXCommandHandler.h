#pragma once

#include <JXCmdInterface.h>
#include <JXMapWordToOb.h>
#include <JXObject.h>

class UISessionServices;

// The state of one command.
class JXCommandObj : public JXObject {
public:
  bool m_bEnabled = false;
  bool m_bChecked = false;
};

// The one table of command states, recomputed from the active application in
// one pass. Ids it does not hold are disabled and unchecked.
class JXCommandHandler : public JXObject, public JXCommandStates {
public:
  JXCommandHandler();
  ~JXCommandHandler() override;

  bool IsEnabled(unsigned short id) override;
  bool IsChecked(unsigned short id) override;
  void SetEnabled(unsigned short id, bool enabled);
  void SetChecked(unsigned short id, bool checked);

  // Every state from the session controller and its active application.
  void UpdateStates(UISessionServices* pWinApp);

  // The ids of the table, in the order of registration and of setting.
  static const unsigned short kCommands[41];
  static const int kCommandCount;

private:
  JXCommandObj* Find(unsigned short id);

  JXMapWordToOb* m_pCommandMap;
};
