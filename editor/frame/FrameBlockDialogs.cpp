// The frame's side of the canvases' questions: the block name dialog and the
// context menus of blocks and canvases.
#include "JXContextMenus.h"
#include "TConfigurePBDialog.h"
#include "TNamePBDialog.h"
#include "UIMDIFrame.h"

int UIMDIFrame::RunNameBlockDialog(owl::TWindow* parent, char* name, int nameSize, const char* caption, int mode) {
  // A null parent makes the frame the owner.
  TNamePBDialog dialog(parent ? parent : this, name, nameSize, caption, mode != 0);
  const int answer = dialog.Execute();
  // Any negative answer becomes the one constant that callers such as CmEditRename test, so a
  // dialog that could not be created is told apart from a cancelled one.
  return answer < 0 ? DiagramFrameServices::kDialogNotCreated : answer;
}

void UIMDIFrame::RunConfigureBlockDialog(owl::TWindow* parent, PowerBlock& block) {
  TConfigurePBDialog dialog(parent ? parent : this, block);
  dialog.Execute();
}

void UIMDIFrame::ShowBlockContextMenu(PowerBlock* block, const POINT& screenPoint) {
  if (!block)
    return;
  JXPBCtxtMenu menu(block);
  if (!menu.CreatePopup())
    return;
  menu.Build();
  menu.Update();
  // HWindow owns the menu, so the chosen item arrives as a command at the frame and is handled
  // through its response table.
  menu.TrackPopup(TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, HWindow, nullptr);
}

void UIMDIFrame::ShowApplicationContextMenu(const POINT& screenPoint) {
  JXUserAppCtxtMenu menu;
  if (!menu.CreatePopup())
    return;
  menu.Build();
  menu.Update();
  menu.TrackPopup(TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, HWindow, nullptr);
}
