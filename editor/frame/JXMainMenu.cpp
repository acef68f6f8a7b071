#include "JXMainMenu.h"

#include "JXCommandHandler.h"

#include <frame_ids.h>

void ApplyCommandState(HMENU hMenu, unsigned short id) {
  ::EnableMenuItem(hMenu, id, MF_BYCOMMAND | (JXCmdInterface::IsEnabled(id) ? MF_ENABLED : MF_GRAYED));
  ::CheckMenuItem(hMenu, id, MF_BYCOMMAND | (JXCmdInterface::IsChecked(id) ? MF_CHECKED : MF_UNCHECKED));
}

bool JXMainMenu::ShowsCommand(unsigned short id) { return id < CM_KEY_UP || id > CM_KEY_CTRL_HOME; }

void JXMainMenu::Update() {
  if (!m_hMenu)
    return;
  for (unsigned short id : JXCommandHandler::kCommands)
    if (ShowsCommand(id))
      ApplyCommandState(m_hMenu, id);
}
