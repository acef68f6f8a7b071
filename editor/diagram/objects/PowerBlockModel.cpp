#include "DiagramServices.h"
#include "ObjectChange.h"
#include "GroupIcon.h"
#include "ListWalk.h"
#include "NameCompare.h"
#include "Page.h"
#include "PowerBlock.h"
#include "PowerBlockIcon.h"
#include "Program.h"
#include "ReferenceInfo.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <new>

bool PowerBlock::MakeOwnInfoCopy() {
  std::unique_ptr<PowerBlockInfo> copy(new (std::nothrow) PowerBlockInfo);
  if (!copy)
    return false;
  *copy = m_info ? *m_info : PowerBlockInfo{};
  KeepInfoCopy(std::move(copy));
  m_flags |= kFlagOwnInfo;
  return true;
}

// A reference to a page of the program takes the page's exits as the model
// answers them into a description of its own, and is drawn with the
// run's reference icon: the page groups' icons go when their page is renamed
// or deleted. A library SuperBlock shares its library icon's description, as
// blocks placed from an icon do; a reference to nothing falls back to the
// obsolete description.
void PowerBlock::BindToSuperBlockIcon() {
  Program* program = GetProgram();
  const char* page = GetCustomTypeName() ? GetCustomTypeName() : "";
  PowerBlockIcon* found = nullptr;
  bool toPage = false;
  if (program != nullptr) {
    for (GroupIcon* group : {program->GetSuperBlockGroup(), program->GetVerificationGroup()})
      if (found == nullptr && group != nullptr)
        found = group->FindIconByName(page);
    // While a file loads, its pages may follow their references.
    toPage = found != nullptr || vokGetPageType(program->GetHandle(), page) >= 0;
    if (!toPage)
      FirstOf<GroupIcon>(program->LibraryGroups(),
                         [&](GroupIcon& group) { return (found = group.FindIconByName(page)) != nullptr; });
  }
  if (toPage) {
    BindToPage(found);
    return;
  }
  if (found != nullptr) {
    m_icon = found;
    m_info = found->GetInfo();
  } else {
    m_icon = &ObsoleteReferenceIcon();
    m_info = &DefaultReferenceInfo();
  }
  m_flags &= ~kFlagOwnInfo;
}

void PowerBlock::BindToPage(const PowerBlockIcon* icon) {
  if (!OwnsInfoCopy()) {
    if (icon != nullptr || m_info == nullptr || m_info->blockType != vok::kBlockSuperBlockReference)
      m_info = icon != nullptr ? icon->GetInfo() : &SuperBlockReferenceInfo();
    if (!MakeOwnInfoCopy()) {
      MessageBoxById(IDS_OOM_BLOCK_INFO, MB_OK | MB_ICONWARNING);
      return;
    }
  }
  m_icon = &SuperBlockReferenceIcon();
  RareTexts& rare = Rare();
  rare.ownInfoTypeName = GetCustomTypeName() ? GetCustomTypeName() : "";
  m_ownInfo->typeName = rare.ownInfoTypeName.c_str();
  m_ownInfo->blockType = vok::kBlockSuperBlockReference;
  m_flags |= kFlagOwnInfo;
  if (m_handle != nullptr && vokGetPowerBlockInfo(m_handle, m_ownInfo.get()) == vok::kOk) {
    m_ownInfo->typeName = rare.ownInfoTypeName.c_str();
    m_ownInfo->blockType = vok::kBlockSuperBlockReference;
  }
}

void PowerBlock::BindToLibraryIcon() {
  Program* program = GetProgram();
  if (program == nullptr || program->LibraryGroups().isEmpty())
    return;
  auto& group = static_cast<GroupIcon&>(program->LibraryGroups().peekHead());
  if (PowerBlockIcon* found = group.FindIconByName(GetCustomTypeName())) {
    m_icon = found;
    m_info = found->GetInfo();
    m_flags &= ~kFlagOwnInfo;
  }
}

void PowerBlock::UpdateFromModel(bool resetOutputs) {
  switch (m_type) {
  case vok::kBlockSuperBlockReference:
    BindToSuperBlockIcon();
    if (resetOutputs)
      ResetOutputFlags();
    return;
  case vok::kBlockCustom:
    // The program has no group of custom blocks to find one in: the block
    // keeps what it has.
    return;
  case vok::kBlockImportedApplication:
    BindToLibraryIcon();
    return;
  default:
    break;
  }
  // The model writes into the block's own copy, never into a shared one.
  if (!OwnsInfoCopy() && !MakeOwnInfoCopy()) {
    MessageBoxById(IDS_OOM_BLOCK_INFO, MB_OK | MB_ICONWARNING);
    return;
  }
  m_flags |= kFlagOwnInfo;
  vokGetPowerBlockInfo(m_handle, m_ownInfo.get());
  if (resetOutputs)
    ResetOutputFlags();
}

void RenameSuperBlockReferences(Page& page, void* data) {
  const auto& rename = *static_cast<const PageRenameInfo*>(data);
  for (PowerBlock* block : ElementsOf<PowerBlock>(page.PowerBlocks())) {
    if (!SameName(block->GetCustomTypeName(), rename.oldName))
      continue;
    block->SetCustomTypeName(rename.newName);
    if (block->m_info != nullptr && SameName(block->m_info->typeName, rename.oldName) &&
        (block->OwnsInfoCopy() || block->MakeOwnInfoCopy())) {
      PowerBlock::RareTexts& rare = block->Rare();
      rare.ownInfoTypeName = rename.newName;
      block->m_ownInfo->typeName = rare.ownInfoTypeName.c_str();
    }
    block->UpdateFromModel(true);
    BroadcastObjectChange(block, kChangeRecreateViews, 0);
  }
}
