#pragma once

#include <classlib/List.h>
#include <vok/VokRecords.h>

#include <cstdint>

class GroupIcon;
class PowerBlockIcon;

// The block catalogue of the model library as palette icons: a group icon
// per catalogue group, the catalogue's last group first. It owns its groups.
class PaletteIconTable {
public:
  // catalogue: group pointers ended by the first null (at most
  // vok::kIconTableEntries entries); it has to live as long as the table.
  explicit PaletteIconTable(IconGroupInfo* const* catalogue);
  ~PaletteIconTable();
  PaletteIconTable(const PaletteIconTable&) = delete;
  PaletteIconTable& operator=(const PaletteIconTable&) = delete;

  IconGroupInfo* const* GetCatalogue() const { return m_catalogue; }
  const List& Groups() const { return m_groups; }
  // In group order, so a type listed in two groups is found in the later one.
  PowerBlockIcon* FindIconByType(int32_t type) const;
  GroupIcon* FindGroupByName(const char* name) const;

private:
  IconGroupInfo* const* m_catalogue;
  List m_groups;
};

// The two catalogues the application has the model library fill at start
// (vok::kBlockListCurrent and vok::kBlockListObsolete): static storage that
// lives for the run. Null for another kind.
IconGroupInfo** CatalogueStorage(int32_t kind);
