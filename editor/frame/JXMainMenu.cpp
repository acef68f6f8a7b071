/*
 * Copies the command states onto the menu bar's items and records whether the bar itself looks
 * different afterwards.
 */
#include "JXMainMenu.h"

#include "JXCommandHandler.h"

#include <frame_ids.h>

#include <vector>

// MF_BYCOMMAND searches nested popups too, so the bar's handle reaches a command at whatever depth
// it sits.
void ApplyCommandState(HMENU hMenu, unsigned short id) {
  ::EnableMenuItem(hMenu, id, MF_BYCOMMAND | (JXCmdInterface::IsEnabled(id) ? MF_ENABLED : MF_GRAYED));
  ::CheckMenuItem(hMenu, id, MF_BYCOMMAND | (JXCmdInterface::IsChecked(id) ? MF_CHECKED : MF_UNCHECKED));
}

bool JXMainMenu::ShowsCommand(unsigned short id) { return id < CM_KEY_UP || id > CM_KEY_CTRL_HOME; }

namespace {

std::vector<UINT> BarStates(HMENU bar) {
  std::vector<UINT> states;
  int count = ::GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i)
    // The high byte of a popup's state is its item count, not its look.
    states.push_back(::GetMenuState(bar, static_cast<UINT>(i), MF_BYPOSITION) & 0xFF);
  return states;
}

} // namespace

void JXMainMenu::Update() {
  m_barChanged = false;
  if (!m_hMenu)
    return;
  // Taken before the loop, because the calls in it change the items at once and the old states
  // would be gone.
  const std::vector<UINT> before = BarStates(m_hMenu);
  for (unsigned short id : JXCommandHandler::kCommands)
    if (ShowsCommand(id))
      ApplyCommandState(m_hMenu, id);
  m_barChanged = BarStates(m_hMenu) != before;
}
