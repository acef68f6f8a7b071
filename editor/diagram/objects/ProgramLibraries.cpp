#include "DiagramServices.h"
#include "GroupIcon.h"
#include "Page.h"
#include "PowerBlock.h"
#include "ListWalk.h"
#include "NameCompare.h"
#include "PaletteIconTable.h"
#include "PowerBlockIcon.h"
#include "Program.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <new>

namespace {

// The library group's own descriptor: a catalogue group head without block
// records, so the record after the head ends the group at once.
#pragma pack(push, 1)
struct BuiltInGroup {
  IconGroupInfo head;
  PowerBlockInfo end;
};
#pragma pack(pop)
static_assert(offsetof(BuiltInGroup, end) == sizeof(IconGroupInfo), "the group's records follow its head");

BuiltInGroup g_libraryGroup = {
    {"Imported Applications", nullptr, "Imported Applications", "RLL", 0},
    {},
};

constexpr int32_t kFirstNameCapacity = 16;

} // namespace

std::vector<std::string> Program::ImportedLibraryNames() const {
  std::vector<const char*> names(kFirstNameCapacity);
  int32_t count = vokGetRLList(m_handle, names.data(), static_cast<int32_t>(names.size()));
  if (count > static_cast<int32_t>(names.size())) {
    names.resize(static_cast<size_t>(count));
    count = vokGetRLList(m_handle, names.data(), count);
  }
  std::vector<std::string> result;
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(names.size()); ++i)
    if (names[static_cast<size_t>(i)] != nullptr)
      result.emplace_back(names[static_cast<size_t>(i)]);
  return result;
}

GroupIcon* Program::FirstLibraryGroup() const {
  return m_libraryGroups.isEmpty() ? nullptr : &static_cast<GroupIcon&>(m_libraryGroups.peekHead());
}

void Program::Retire(Object* object) { m_retired.emplace_back(object); }

// A replaced icon goes once no block of the program is bound to it and no
// palette shows it; a replaced group stays, as a palette may still list it.
void Program::ReleaseUnusedRetired() {
  std::set<const void*> used;
  ForEachOf<Page>(m_pages, [&](Page& page) {
    ForEachOf<PowerBlock>(page.PowerBlocks(), [&](PowerBlock& block) {
      used.insert(block.GetIcon());
      used.insert(block.GetInfo());
    });
  });
  for (auto it = m_retired.begin(); it != m_retired.end();) {
    const Object* object = it->get();
    const auto* icon = object->isA() == kClassPowerBlockIcon ? static_cast<const PowerBlockIcon*>(object) : nullptr;
    if (icon == nullptr || used.count(icon) != 0 || used.count(icon->GetInfo()) != 0 ||
        !icon->DisplayObjects().isEmpty()) {
      ++it;
      continue;
    }
    const PowerBlockInfo* info = icon->GetInfo();
    it = m_retired.erase(it);
    m_libraryInfos.erase(
        std::remove_if(m_libraryInfos.begin(), m_libraryInfos.end(),
                       [&](const std::unique_ptr<LibraryBlockInfo>& kept) { return &kept->info == info; }),
        m_libraryInfos.end());
  }
}

GroupIcon* Program::FindLibraryGroup(const char* name) const {
  GroupIcon* found = nullptr;
  FirstOf<GroupIcon>(m_libraryGroups, [&](GroupIcon& group) {
    if (group.GetGroupInfo() == nullptr)
      return true;
    if (SameName(group.GetName(), name))
      found = &group;
    return found != nullptr;
  });
  return found;
}

// A library that stays keeps its icon; the icons of libraries that went stay
// alive for the blocks placed from them. Each new library gets a copy of the
// Imported Application type's description with the library's name as type
// name; the group lists them in the reverse of the model's order. Without
// that type in the catalogue there is nothing to copy, and the group stays
// empty.
void Program::RefillLibraryGroup(GroupIcon& group, const std::vector<std::string>& names) {
  std::vector<PowerBlockIcon*> previous;
  group.ReleaseIcons([&](Object* icon) { previous.push_back(static_cast<PowerBlockIcon*>(icon)); });
  PaletteIconTable* table = GetDiagramServices().GetCurrentIconTable();
  PowerBlockIcon* imported = table ? table->FindIconByType(vok::kBlockImportedApplication) : nullptr;
  for (const std::string& name : names) {
    auto kept = std::find_if(previous.begin(), previous.end(),
                             [&](PowerBlockIcon* icon) { return icon && SameName(icon->GetName(), name.c_str()); });
    if (kept != previous.end()) {
      group.AddIcon(**kept);
      *kept = nullptr;
      continue;
    }
    if (imported == nullptr)
      continue;
    std::unique_ptr<LibraryBlockInfo> copy(new (std::nothrow) LibraryBlockInfo);
    if (!copy)
      continue;
    copy->info = *imported->GetInfo();
    copy->typeName = name;
    copy->info.typeName = copy->typeName.c_str();
    auto* icon = new (std::nothrow)
        PowerBlockIcon(&copy->info, copy->info.typeName, imported->GetLabel(), imported->GetInfo()->bitmapName);
    if (icon == nullptr)
      continue;
    group.AddIcon(*icon);
    m_libraryInfos.push_back(std::move(copy));
  }
  for (PowerBlockIcon* gone : previous)
    if (gone != nullptr)
      Retire(gone);
  ReleaseUnusedRetired();
}

void Program::OnLibraryImported(const char* imported) {
  if (imported == nullptr)
    return;
  if (m_libraryGroups.isEmpty()) {
    auto* group = new (std::nothrow) GroupIcon(&g_libraryGroup.head);
    if (group == nullptr) {
      MessageBoxById(IDS_OOM_SUPERBLOCK_GROUP, MB_OK | MB_ICONWARNING);
      return;
    }
    m_libraryGroups.add(*group);
  }
  std::vector<std::string> names = ImportedLibraryNames();
  RefillLibraryGroup(*FirstLibraryGroup(), names);
}

void Program::OnLibraryRemoved() {
  GroupIcon* group = FirstLibraryGroup();
  if (group == nullptr)
    return;
  std::vector<std::string> names = ImportedLibraryNames();
  RefillLibraryGroup(*group, names);
  if (names.empty()) {
    m_libraryGroups.detach(*group);
    Retire(group);
  }
}

// Asked for at every open and once per page window on every change of the
// model's list: the group is refilled once, and only when the list changed.
void Program::ReloadLibraryIcons() {
  std::vector<std::string> names = ImportedLibraryNames();
  GroupIcon* group = FirstLibraryGroup();
  if (names.empty()) {
    for (GroupIcon* gone : ElementsOf<GroupIcon>(m_libraryGroups)) {
      m_libraryGroups.detach(*gone);
      Retire(gone);
    }
  } else if (group == nullptr) {
    OnLibraryImported(names.front().c_str());
  } else if (!ListsLibraries(*group, names)) {
    RefillLibraryGroup(*group, names);
  }
  UpdateBlocksOfType(vok::kBlockSuperBlockReference);
}

bool Program::ListsLibraries(const GroupIcon& group, const std::vector<std::string>& names) const {
  std::vector<std::string> listed;
  ForEachOf<PowerBlockIcon>(group.Icons(),
                            [&](PowerBlockIcon& icon) { listed.insert(listed.begin(), icon.GetName()); });
  return listed == names;
}
