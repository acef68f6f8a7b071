/*
 * Provides the storage of the two block catalogues and builds palette groups from a catalogue. The
 * constructor reads the entries once, so a catalogue has to be filled before a table is made from
 * it.
 */
#include "PaletteIconTable.h"

#include "GroupIcon.h"
#include "ListWalk.h"
#include "NameCompare.h"
#include "PowerBlockIcon.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <new>

namespace {
// Both start zeroed, and a null entry ends a catalogue, so an unfilled one yields no groups.
IconInfoTable g_currentCatalogue = {};
IconInfoTable g_obsoleteCatalogue = {};
} // namespace

IconGroupInfo** CatalogueStorage(int32_t kind) {
  if (kind == vok::kBlockListCurrent)
    return g_currentCatalogue;
  if (kind == vok::kBlockListObsolete)
    return g_obsoleteCatalogue;
  // Other kinds have no storage.
  return nullptr;
}

PaletteIconTable::PaletteIconTable(IconGroupInfo* const* catalogue) : m_catalogue(catalogue) {
  int count = 0;
  // The bound is tested before the entry is read, so a full table needs no null at its end.
  while (count < vok::kIconTableEntries && catalogue[count] != nullptr)
    ++count;
  // Added at the front: a walk of the groups visits the catalogue's last group first.
  for (int i = 0; i < count; ++i) {
    auto* group = new (std::nothrow) GroupIcon(catalogue[i]);
    if (group == nullptr) {
      MessageBoxById(IDS_OOM_GROUP_ICON, MB_OK | MB_ICONWARNING);
      // Groups made so far stay in the list; the catalogue's later ones are absent.
      return;
    }
    m_groups.add(*group);
  }
}

PaletteIconTable::~PaletteIconTable() = default;

PowerBlockIcon* PaletteIconTable::FindIconByType(int32_t type) const {
  PowerBlockIcon* found = nullptr;
  // The predicate keeps the icon, as FirstOf answers only its group. If several groups hold the
  // type, the one latest in the catalogue wins.
  FirstOf<GroupIcon>(m_groups, [&](GroupIcon& group) { return (found = group.FindIconByType(type)) != nullptr; });
  return found;
}

GroupIcon* PaletteIconTable::FindGroupByName(const char* name) const {
  return FirstOf<GroupIcon>(m_groups, [name](GroupIcon& group) { return SameName(group.GetName(), name); });
}
