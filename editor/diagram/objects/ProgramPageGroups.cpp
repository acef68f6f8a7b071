/*
 * Fills the palette groups that mirror a program's SuperBlock and verification pages.
 * RebuildPaletteIcons makes the groups still missing, refills two of them from the page list and
 * then updates the reference blocks on the pages. A refill reuses icons by page name, makes new
 * ones for new pages and retires the rest instead of deleting them, since palettes may still point
 * at them.
 */
#include "GroupIcon.h"
#include "ListWalk.h"
#include "NameCompare.h"
#include "Page.h"
#include "PowerBlockIcon.h"
#include "Program.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <new>

namespace {

// The groups' own descriptors: catalogue group heads without block records,
// named like the catalogue's groups they stand in for.
#pragma pack(push, 1)
struct PageGroup {
  IconGroupInfo head;
  // The empty record has to lie directly behind the head to end the group, hence the packing.
  PowerBlockInfo end;
};
#pragma pack(pop)

PageGroup g_customGroup = {{"Custom", nullptr, "Custom", "PB_CUSTOM", 0}, {}};
PageGroup g_superBlockGroup = {{"SuperBlocks", nullptr, "SuperBlocks", "PB_SUPERBLOCK", 0}, {}};
PageGroup g_verificationGroup = {{"Verification Blocks", nullptr, "Verification Blocks", "PB_VERIFYEND", 0}, {}};

constexpr const char* kReferenceBitmap = "PB_SUPERBLOCK";

template <class Group> bool MakeGroup(std::unique_ptr<Group>& group, PageGroup& descriptor) {
  if (group)
    return true;
  group.reset(new (std::nothrow) Group(&descriptor.head));
  if (!group) {
    MessageBoxById(IDS_OOM_SUPERBLOCK_GROUP, MB_OK | MB_ICONWARNING);
    return false;
  }
  return true;
}

} // namespace

void Program::RebuildPaletteIcons() {
  if (!MakeGroup(m_customGroup, g_customGroup) || !MakeGroup(m_superBlockGroup, g_superBlockGroup) ||
      !MakeGroup(m_verificationGroup, g_verificationGroup))
    return;
  RefillPageGroup(*m_superBlockGroup, Page::kSuperBlockPage);
  RefillPageGroup(*m_verificationGroup, Page::kVerificationPage);
  UpdateBlocksOfType(vok::kBlockSuperBlockReference);
}

void Program::PaletteIconChanged(int) { RebuildPaletteIcons(); }

void Program::RefillPageGroup(GroupIcon& group, uint32_t pageType) {
  std::vector<PowerBlockIcon*> previous;
  group.ReleaseIcons([&](Object* icon) { previous.push_back(static_cast<PowerBlockIcon*>(icon)); });
  // The page walk visits the newest page first; each icon goes to the front.
  for (Page* page : ElementsOf<Page>(m_pages)) {
    if (page->GetType() != pageType || page->IsBeingDestroyed())
      continue;
    auto kept = std::find_if(previous.begin(), previous.end(),
                             [&](PowerBlockIcon* icon) { return icon && SameName(icon->GetName(), page->GetName()); });
    if (kept != previous.end()) {
      // Emptying the slot afterwards keeps the icon off the retired list and from being matched a
      // second time.
      group.AddIcon(**kept);
      *kept = nullptr;
      continue;
    }
    std::unique_ptr<LibraryBlockInfo> info(new (std::nothrow) LibraryBlockInfo);
    if (!info) {
      MessageBoxById(IDS_OOM_POWERBLOCK_ICON, MB_OK | MB_ICONWARNING);
      break;
    }
    info->info = PowerBlockInfo{};
    info->typeName = page->GetName();
    // Points into the string of the same heap record, whose address stays the same when its owner
    // moves into m_pageInfos, so the icon's description remains valid.
    info->info.typeName = info->typeName.c_str();
    info->info.label = info->info.typeName;
    info->info.bitmapName = kReferenceBitmap;
    info->info.blockType = vok::kBlockSuperBlockReference;
    auto* icon = new (std::nothrow) PowerBlockIcon(&info->info);
    if (icon == nullptr) {
      MessageBoxById(IDS_OOM_POWERBLOCK_ICON, MB_OK | MB_ICONWARNING);
      break;
    }
    // Pages added as A, B, C are walked C, B, A; adding each at the front lists them as A, B, C.
    group.AddIcon(*icon);
    // Stored only once the icon exists; if making the icon fails, info frees the record.
    m_pageInfos.push_back(std::move(info));
  }
  for (PowerBlockIcon* gone : previous)
    if (gone != nullptr)
      m_retiredPageIcons.emplace_back(gone);
}
