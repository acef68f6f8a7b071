/*
 * Turns one group of the block catalogue into a palette group by making an icon for each of its
 * records. The constructor first finds the end of the records and then fills the list; the two
 * searches walk that list and answer the first icon that matches.
 */
#include "GroupIcon.h"

#include "ListWalk.h"
#include "NameCompare.h"
#include "PowerBlockIcon.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <new>

GroupIcon::GroupIcon(IconGroupInfo* groupInfo)
    : Icon(groupInfo->name, groupInfo->label, groupInfo->bitmapName), m_groupInfo(groupInfo) {
  int count = 0;
  // A record with a null typeName ends the group; the catalogue must supply it, as nothing else
  // bounds this loop.
  while (IconGroupBlock(groupInfo, count)->typeName != nullptr)
    ++count;
  // From the last record to the first, so that the list ends in catalogue order.
  for (int i = count - 1; i >= 0; --i) {
    auto* icon = new (std::nothrow) PowerBlockIcon(IconGroupBlock(groupInfo, i));
    if (icon == nullptr) {
      MessageBoxById(IDS_OOM_POWERBLOCK_ICON, MB_OK | MB_ICONWARNING);
      // The icons made so far stay in the list, so a group cut short lacks its first records, not
      // its last.
      return;
    }
    // Records A, B, C are added at the front as C, B, A, and a walk then meets A, B, C.
    m_icons.add(*icon);
  }
}

GroupIcon::~GroupIcon() = default;

bool GroupIcon::IsShown() const { return m_groupInfo == nullptr || m_groupInfo->hidden == 0; }

void GroupIcon::AddIcon(PowerBlockIcon& icon) { m_icons.add(icon); }

PowerBlockIcon* GroupIcon::FindIconByType(int32_t type) const {
  return FirstOf<PowerBlockIcon>(m_icons, [type](PowerBlockIcon& icon) { return icon.GetBlockType() == type; });
}

PowerBlockIcon* GroupIcon::FindIconByName(const char* name) const {
  return FirstOf<PowerBlockIcon>(m_icons,
                                 [name](PowerBlockIcon& icon) { return SameName(icon.GetInfo()->typeName, name); });
}
