/*
 * Fills a new page with the blocks it starts with and reports failures to the user. Each block is
 * built from the current palette table's icon, gets its model twin in the constructor and joins
 * the page only if that twin exists. A failure stops the sequence with false, and blocks added
 * before it stay on the page. The twins are made on the model's active page, so this page has to
 * be active there first.
 */
#include "DefaultPositions.h"
#include "DiagramServices.h"
#include "GridSnap.h"
#include "Page.h"
#include "PaletteIconTable.h"
#include "PowerBlock.h"
#include "PowerBlockIcon.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <new>

namespace {

const char* const kRotaryDone = "Done";

void Warn(UINT id) { MessageBoxById(id, MB_OK | MB_ICONWARNING); }

// A default block of the type's palette icon, placed on the grid; it joins
// the page once the model made its twin. Null after the failure was reported.
PowerBlock* AddDefaultBlock(Page& page, const char* name, int32_t type, DefaultPosition position) {
  PaletteIconTable* table = GetDiagramServices().GetCurrentIconTable();
  PowerBlockIcon* icon = table ? table->FindIconByType(type) : nullptr;
  if (icon == nullptr) {
    Warn(IDS_CANT_REGISTER_DEFAULT_BLOCKS);
    return nullptr;
  }
  // Copied because SnapToGrid changes its arguments, and both results go to the constructor.
  int32_t x = position.x;
  int32_t y = position.y;
  SnapToGrid(x, y);
  int32_t refused = 0;
  auto* block = new (std::nothrow) PowerBlock(&page, name, icon->GetInfo(), icon, x, y, &refused);
  if (block == nullptr) {
    Warn(IDS_OOM_DEFAULT_BLOCKS);
    return nullptr;
  }
  // The block is in no list yet, so deleting it needs no detach.
  if (block->GetHandle() == nullptr) {
    delete block;
    Warn(IDS_CANT_REGISTER_DEFAULT_BLOCKS);
    return nullptr;
  }
  page.AddPowerBlock(*block);
  return block;
}

} // namespace

bool Page::CreateMainDefaultBlocks() {
  const DefaultPositions& at = DefaultPositions::Get();
  if (!AddDefaultBlock(*this, "Begin", vok::kBlockBegin, at.start) ||
      !AddDefaultBlock(*this, "End", vok::kBlockEnd, at.end))
    return false;
  // The attendant comes before the Rotary block because it is the target of the Rotary block's
  // goto.
  PowerBlock* attendant = AddDefaultBlock(*this, "Attendant", vok::kBlockCallTransfer, at.attendant);
  if (attendant == nullptr)
    return false;
  PowerBlock* rotary = AddDefaultBlock(*this, "Rotary", vok::kBlockRotaryDial, at.rotary);
  if (rotary == nullptr)
    return false;
  if (rotary->ConnectOutput(attendant, kRotaryDone, false) == nullptr) {
    Warn(IDS_CANT_CREATE_DEFAULT_GOTO);
    return false;
  }
  // The model connected the attendant's own outputs to the new Rotary block.
  attendant->SyncGotos(false, false, true);
  return true;
}

bool Page::CreateSuperDefaultBlocks(uint32_t type) {
  const DefaultPositions& at = DefaultPositions::Get();
  if (!AddDefaultBlock(*this, "Begin", vok::kBlockBegin, at.begin))
    return false;
  // Only a verification page gets the two end blocks, which is also the minimum that
  // PowerBlock::CanDelete preserves.
  if (type != kVerificationPage)
    return true;
  return AddDefaultBlock(*this, "Success", vok::kBlockVerificationEnd, at.success) &&
         AddDefaultBlock(*this, "Failure", vok::kBlockVerificationEnd, at.failure);
}
