#include "ModelOnlyImport.h"

#include "BlockIconTable.h"
#include "LoadObjects.h"
#include "ProgramFileState.h"

#include <GroupIcon.h>
#include <ListWalk.h>
#include <MessageBoxes.h>
#include <NameCompare.h>
#include <Page.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <Program.h>
#include <legacy_ids.h>
#include <vok/VokApi.h>

#include <jxbuf/FileBuffer.h>

#include <vector>

namespace {

const char* const kMainPageName = "Main";
// Where the model's columns and rows lie on the page.
constexpr int32_t kColumnWidth = 256;
constexpr int32_t kRowHeight = 112;
constexpr int32_t kMargin = 50;

// The last icon of the group whose block info is named so.
PowerBlockIcon* CustomIcon(const GroupIcon* icons, const char* typeName) {
  PowerBlockIcon* found = nullptr;
  if (icons == nullptr || typeName == nullptr)
    return nullptr;
  for (PowerBlockIcon* icon : ElementsOf<PowerBlockIcon>(icons->Icons())) {
    const PowerBlockInfo* info = icon->GetInfo();
    if (info != nullptr && info->typeName != nullptr && SameName(info->typeName, typeName))
      found = icon;
  }
  return found;
}

} // namespace

// A custom block whose type the program's group does not hold is kept as an
// obsolete block rather than dropped: its model twin keeps what it is.
int PlaceImportedBlock(const PowerBlockEntry& entry, Page& page, const GroupIcon* icons) {
  int32_t type = entry.type;
  PowerBlockIcon* icon = type == vok::kBlockCustom ? CustomIcon(icons, entry.customTypeName) : nullptr;
  if (icon == nullptr) {
    if (type == vok::kBlockCustom)
      type = vok::kBlockObsolete;
    icon = BlockIconForType(type);
  }
  const int32_t x = kColumnWidth * entry.column + kMargin;
  const int32_t y = kRowHeight * entry.row + kMargin;
  std::unique_ptr<PowerBlock> made = MakeLoadObject<PowerBlock>(kClassPowerBlock, &page, entry.name, icon->GetInfo(),
                                                                icon, x, y, nullptr, entry.handle);
  if (!made) {
    MessageBoxById(IDS_IMPORT_OOM_BLOCK, MB_ICONERROR);
    return 0;
  }
  PowerBlock& block = *made.release();
  if (type == vok::kBlockImportedApplication && entry.customTypeName != nullptr)
    block.SetCustomTypeName(entry.customTypeName);
  if (block.GetBlockType() == vok::kBlockObsolete)
    vokTurnObsoletePBPink(entry.handle);
  page.AddPowerBlock(block);
  return 1;
}

int ReadModelOnlyFile(ProgramFileState& state, FileBuffer& file) {
  Program& program = *state.program;
  if (!file.seek(0) || vokReadProgram(file.file(), nullptr, nullptr, state.log) != vok::kOk)
    return 0;
  // A part the model wrote holds its page "Main" already: the editor's page
  // takes that twin; a part without pages gets a new one.
  std::unique_ptr<Page> made;
  if (vokHandleType written = vokFindPage(kMainPageName)) {
    made = MakeLoadObject<Page>(kClassPage);
    if (made) {
      made->SetName(kMainPageName);
      made->SetType(Page::kMainPage);
      made->SetHandle(written);
    }
  } else {
    made = MakeLoadObject<Page>(kClassPage, &program, kMainPageName, Page::kMainPage, Page::kProgramPage);
  }
  if (!made || made->GetHandle() == nullptr)
    return 0;
  Page& page = *made.release();
  program.AddPage(page);
  // The walk is taken whole before any block is made.
  std::vector<PowerBlockEntry> entries;
  while (const PowerBlockEntry* entry = vokGetPowerBlockInfo(program.GetHandle()))
    entries.push_back(*entry);
  for (const PowerBlockEntry& entry : entries)
    if (!PlaceImportedBlock(entry, page, program.GetCustomGroup()))
      return 0;
  for (PowerBlock* block : ElementsOf<PowerBlock>(page.PowerBlocks())) {
    if (vokUsesDefaultPowerBlockInfo(block->GetHandle()) == 0)
      block->UpdateFromModel(true);
    block->SyncGotos(false, true, false);
  }
  return 1;
}
