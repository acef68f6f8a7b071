#pragma once

#include "JXMenu.h"

#include <JXCmdInterface.h>

#include <memory>

class PowerBlock;

// The popup that lists the optional outputs of one block, each checked while
// its box is shown, with "Show all" and "Hide all".
class JXGotoMenu : public JXMenu {
public:
  explicit JXGotoMenu(PowerBlock* block);
  void Build();

private:
  PowerBlock* m_pPB;
};

// The context menu of a PowerBlock; "Properties" is its default item.
class JXPBCtxtMenu : public JXMenu, public JXCmdInterface {
public:
  explicit JXPBCtxtMenu(PowerBlock* block);
  ~JXPBCtxtMenu() override;
  void Build();
  void Update() override;

private:
  PowerBlock* m_pPB;
  std::unique_ptr<JXGotoMenu> m_pGotoMenu;
};

// The context menu of a program canvas.
class JXUserAppCtxtMenu : public JXMenu, public JXCmdInterface {
public:
  void Build();
  void Update() override;
};
