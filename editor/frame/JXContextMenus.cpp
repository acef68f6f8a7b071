/*
 * Fills the right-click menus for a block and for the canvas, with a popup that lists the block's
 * optional outputs. A menu needs its handle before Build, which appends the items; Update then
 * greys those whose command is disabled in the shared command states. The output items get their
 * state in Build itself.
 */
#include "JXContextMenus.h"

#include "FrameStrings.h"

#include <GotoBlock.h>
#include <PowerBlock.h>

#include <JXAssert.h>
#include <blockdialogs_ids.h>
#include <frame_ids.h>
#include <vok/VokApi.h>

#include <string>

namespace {

constexpr UINT kNoOutputsId = static_cast<UINT>(-1);
// Output ids beyond this would reach "Show all".
constexpr int kMaxListedOutputs = CM_SHOW_ALL_OUTPUTS - CM_OUTPUT_FIRST;

void ApplyState(HMENU menu, unsigned short id) {
  ::EnableMenuItem(menu, id, MF_BYCOMMAND | (JXCmdInterface::IsEnabled(id) ? MF_ENABLED : MF_GRAYED));
}

void AppendText(JXMenu& menu, UINT flags, UINT_PTR id, UINT textId) {
  menu.Append(MF_STRING | flags, id, FrameString(textId).c_str());
}

} // namespace

JXGotoMenu::JXGotoMenu(PowerBlock* block) : m_pPB(block) { JX_ASSERT(m_pPB != 0); }

void JXGotoMenu::Build() {
  JX_ASSERT(m_hMenu != 0);
  if (!m_hMenu)
    return;
  // A block without information is treated as having no outputs.
  const PowerBlockInfo* info = m_pPB ? m_pPB->GetInfo() : nullptr;
  const int total = info ? info->numOutputs : 0;
  int shown = 0;
  // The item id comes from the output's place in the full list, skipped ones included. If only
  // outputs 0 and 2 are listed, their ids are CM_OUTPUT_FIRST and CM_OUTPUT_FIRST + 2, so the
  // index can be recovered by subtraction.
  for (int n = 0; n < total && n < kMaxListedOutputs; ++n) {
    const char* name = info->outputs[n].name;
    // Only the outputs the flow may leave open can be hidden.
    const uint32_t flags = vokSDOIsOutputOptionalApplicable(m_pPB->GetBlockType(), m_pPB->GetHandle(), name);
    if (!(flags & vok::kOutputApplies) || !(flags & vok::kOutputOptional))
      continue;
    const GotoBlock* box = m_pPB->FindGotoBlock(name);
    const bool isShown = box && box->GetShown();
    shown += isShown ? 1 : 0;
    Append(MF_STRING | (isShown ? MF_CHECKED : MF_UNCHECKED), CM_OUTPUT_FIRST + n, name);
  }
  if (total == 0)
    AppendText(*this, MF_DISABLED | MF_GRAYED, kNoOutputsId, IDS_CTX_NO_OUTPUTS);
  Append(MF_SEPARATOR, 0, nullptr);
  // For a block with no outputs both counts are 0, so this item and the next are both grey.
  AppendText(*this, shown == total ? MF_DISABLED | MF_GRAYED : 0, CM_SHOW_ALL_OUTPUTS, IDS_CTX_SHOW_ALL);
  AppendText(*this, shown == 0 ? MF_DISABLED | MF_GRAYED : 0, CM_HIDE_ALL_OUTPUTS, IDS_CTX_HIDE_ALL);
}

JXPBCtxtMenu::JXPBCtxtMenu(PowerBlock* block) : m_pPB(block) { JX_ASSERT(m_pPB != 0); }

// The outputs popup is an item of this menu and goes with it.
JXPBCtxtMenu::~JXPBCtxtMenu() {
  // Windows destroys a menu's popups along with it, so without this the same handle would be
  // destroyed twice.
  if (m_pGotoMenu && m_hMenu)
    m_pGotoMenu->Detach();
}

void JXPBCtxtMenu::Build() {
  JX_ASSERT(m_hMenu != 0);
  if (!m_hMenu)
    return;
  // The popup is held as a member because its handle has to outlive this method, for as long as
  // the menu shows it.
  m_pGotoMenu = std::make_unique<JXGotoMenu>(m_pPB);
  if (m_pGotoMenu->CreatePopup())
    m_pGotoMenu->Build();
  AppendText(*this, 0, CM_EDIT_CUT, IDS_CTX_CUT);
  AppendText(*this, 0, CM_EDIT_COPY, IDS_CTX_COPY);
  AppendText(*this, 0, CM_EDIT_DELETE, IDS_CTX_DELETE);
  AppendText(*this, 0, CM_EDIT_RENAME, IDS_CTX_RENAME);
  Append(MF_SEPARATOR, 0, nullptr);
  // If the popup could not be created, its item is left out and the rest of the menu still works.
  // For a popup item, the id argument carries the menu handle.
  if (m_pGotoMenu->GetHandle())
    AppendText(*this, MF_POPUP, reinterpret_cast<UINT_PTR>(m_pGotoMenu->GetHandle()), IDS_CTX_OUTPUTS);
  Append(MF_SEPARATOR, 0, nullptr);
  AppendText(*this, 0, CM_BLOCK_PROPERTIES, IDS_CTX_PROPERTIES);
  ::SetMenuDefaultItem(m_hMenu, CM_BLOCK_PROPERTIES, FALSE);
}

void JXPBCtxtMenu::Update() {
  for (unsigned short id : {CM_EDIT_CUT, CM_EDIT_COPY, CM_EDIT_DELETE, CM_EDIT_RENAME, CM_BLOCK_PROPERTIES})
    ApplyState(m_hMenu, id);
}

// The items are appended enabled, so Update has to run afterwards for them to match the command
// states.
void JXUserAppCtxtMenu::Build() {
  JX_ASSERT(m_hMenu != 0);
  if (!m_hMenu)
    return;
  AppendText(*this, 0, CM_FILE_SAVE, IDS_CTX_SAVE);
  Append(MF_SEPARATOR, 0, nullptr);
  AppendText(*this, 0, CM_ZOOM_IN, IDS_CTX_ZOOM_IN);
  AppendText(*this, 0, CM_ZOOM_OUT, IDS_CTX_ZOOM_OUT);
  AppendText(*this, 0, CM_ZOOM_NORMAL, IDS_CTX_ZOOM_NORMAL);
  Append(MF_SEPARATOR, 0, nullptr);
  AppendText(*this, 0, CM_EDIT_PASTE, IDS_CTX_PASTE);
  Append(MF_SEPARATOR, 0, nullptr);
  AppendText(*this, 0, CM_CREATE_TEXT_NOTE, IDS_CTX_CREATE_NOTE);
  AppendText(*this, 0, CM_EDIT_TEXT_NOTE, IDS_CTX_EDIT_NOTE);
}

void JXUserAppCtxtMenu::Update() {
  // Ids are applied by command and not by position, so reordering the items in Build needs no
  // change here.
  for (unsigned short id : {CM_FILE_SAVE, CM_EDIT_PASTE, CM_ZOOM_IN, CM_ZOOM_OUT, CM_ZOOM_NORMAL, CM_EDIT_TEXT_NOTE})
    ApplyState(m_hMenu, id);
}
