/*
 * Keeps one process-wide vector of palette icons, indexed by block type. BuildBlockIconTable sizes
 * it from the model library's type count and fills it from two palette tables, group by group;
 * BlockIconForType only reads it. A lookup before a build, or after a failed one, finds the vector
 * empty and answers the obsolete icon. The vector holds plain pointers into the palettes and frees
 * none of them.
 */
#include "BlockIconTable.h"

#include "ProgramFileServices.h"

#include <DiagramServices.h>
#include <GroupIcon.h>
#include <ListWalk.h>
#include <MessageBoxes.h>
#include <PaletteIconTable.h>
#include <PowerBlockIcon.h>
#include <ReferenceInfo.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <new>
#include <vector>

namespace {

std::vector<PowerBlockIcon*> g_iconsByType;

void TakeIcons(const PaletteIconTable* table) {
  if (table == nullptr)
    return;
  ForEachOf<GroupIcon>(table->Groups(), [](GroupIcon& group) {
    ForEachOf<PowerBlockIcon>(group.Icons(), [](PowerBlockIcon& icon) {
      // An icon without block info counts as type -1 and is skipped, as is a type beyond the
      // vector's end.
      const int32_t type = icon.GetInfo() != nullptr ? icon.GetBlockType() : -1;
      if (type >= 0 && static_cast<std::size_t>(type) < g_iconsByType.size())
        g_iconsByType[static_cast<std::size_t>(type)] = &icon;
    });
  });
}

} // namespace

int BuildBlockIconTable() {
  const int32_t types = vokMaxPowerBlockType();
  try {
    g_iconsByType.assign(types > 0 ? static_cast<std::size_t>(types) : 0, nullptr);
  } catch (const std::bad_alloc&) {
    g_iconsByType.clear();
    MessageBoxById(IDS_PF_OOM_ICON_TABLE, MB_ICONERROR);
    return 0;
  }
  TakeIcons(GetDiagramServices().GetCurrentIconTable());
  TakeIcons(GetProgramFileServices().GetObsoleteIconTable());
  return 1;
}

PowerBlockIcon* BlockIconForType(int32_t& type) {
  if (type >= 0 && static_cast<std::size_t>(type) < g_iconsByType.size()) {
    PowerBlockIcon* icon = g_iconsByType[static_cast<std::size_t>(type)];
    if (icon != nullptr && icon->GetInfo() != nullptr)
      return icon;
  }
  type = vok::kBlockObsolete;
  return &ObsoleteReferenceIcon();
}
