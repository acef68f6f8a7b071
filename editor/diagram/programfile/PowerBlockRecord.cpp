/*
 * Saves and loads the line of one block, with its position, flags, output bits, owner page and
 * type, and binds the block to its twin in the model library. Page records must be loaded first,
 * since a block finds its owner by id, and the twin is looked up by page and block name. Loading
 * puts the block on its page, settles its type and icon, and then binds the twin; without a free
 * twin the block leaves the page again. A block that lacks its owner or twin leads to a question
 * to the user.
 */
#include "AbstrRecord.h"
#include "BlockIconTable.h"
#include "ObjectRecords.h"
#include "ProgramFileText.h"

#include <ClassIds.h>
#include <GotoBlock.h>
#include <Page.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr uint16_t kNameSize = 31;
constexpr uint16_t kDescriptionSize = 512;
constexpr uint16_t kCustomTypeSize = 256;
// Types below this carry a custom type name: custom blocks and SuperBlock references.
constexpr int32_t kFirstCatalogueType = -99;
// Flags that only mean something while the editor runs (marked, current).
constexpr int32_t kTransientFlags = PowerBlock::kFlagMarked | PowerBlock::kFlagCurrent;

// Old files numbered the block types differently: the versions below which
// types above a bound move up.
struct Renumbering {
  double belowVersion;
  int32_t aboveType;
  int32_t added;
};
const Renumbering kRenumberings[] = {{7.01, 361, 11}, {8.01, 372, 18}, {8.03, 390, 1}, {8.04, 391, 1}};

bool HasCustomTypeName(int32_t type) { return type < kFirstCatalogueType || type == vok::kBlockImportedApplication; }

struct PowerBlockFields {
  AbstrRecord record;
  LONG_Field* id = new LONG_Field("ID");
  STRING_Field* name = new STRING_Field("Name", kNameSize);
  STRING_Field* description = new STRING_Field("Description", kDescriptionSize);
  LONG_Field* x = new LONG_Field("X");
  LONG_Field* y = new LONG_Field("Y");
  LONG_Field* flags = new LONG_Field("Flags");
  LONG_Field* visible4 = new LONG_Field("VisibleFlags4");
  UCHAR_Field* visible5 = new UCHAR_Field("VisibleFlags5");
  LONG_Field* expanded4 = new LONG_Field("ExpandedFlags4");
  UCHAR_Field* expanded5 = new UCHAR_Field("ExpandedFlags5");
  LONG_Field* owner = new LONG_Field("Owner");
  LONG_Field* type = new LONG_Field("Type");
  STRING_Field* customType = new STRING_Field("CustomType", kCustomTypeSize);
  PowerBlockFields() {
    for (AbstrField* field : std::initializer_list<AbstrField*>{id, name, description, x, y, flags, visible4, visible5,
                                                                expanded4, expanded5, owner, type, customType})
      record.AddField(field);
  }
};

// A bit set's first four bytes travel as one little-endian number.
void PutBitSet(const OutputBitSet& set, LONG_Field& first4, UCHAR_Field& fifth) {
  // Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513. A fourth byte of 128 or more makes the number
  // negative, which is why each byte is shifted as unsigned.
  int32_t low = 0;
  for (int i = 0; i < 4; ++i)
    low |= static_cast<int32_t>(static_cast<uint32_t>(set.bytes[i]) << (8 * i));
  first4.PutData(&low);
  fifth.PutData(&set.bytes[4]);
}

void TakeBitSet(OutputBitSet& set, const LONG_Field& first4, const UCHAR_Field& fifth) {
  const uint32_t low = static_cast<uint32_t>(first4.Get());
  for (int i = 0; i < 4; ++i)
    set.bytes[i] = static_cast<uint8_t>(low >> (8 * i));
  set.bytes[4] = fifth.Get();
}

// An output's bit is set while the goto block at its position is shown.
void RefreshVisibleOutputs(PowerBlock& block) {
  const PowerBlockInfo* info = block.GetInfo();
  if (info == nullptr)
    return;
  const GotoBlockArray& boxes = block.GotoBlocks();
  // The bit comes from the output's bitNumber, not from its position i. An output without a goto
  // block counts as hidden; a block without info keeps its bits as they are.
  for (int i = 0; i < info->numOutputs && i < vok::kMaxOutputs; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const bool shown = at < boxes.size() && boxes[at] && boxes[at]->GetShown() != 0;
    if (shown)
      block.VisibleOutputs().Set(info->outputs[i].bitNumber);
    else
      block.VisibleOutputs().Clear(info->outputs[i].bitNumber);
  }
}

int32_t RenumberedType(int32_t type, double version) {
  for (const Renumbering& r : kRenumberings)
    if (version < r.belowVersion && type > r.aboveType)
      type += r.added;
  return type;
}

} // namespace

int SavePowerBlockRecord(ProgramFileState& state, PowerBlock& block) {
  // Must come before PutBitSet below, which writes the bits that this call brings up to date.
  RefreshVisibleOutputs(block);
  PowerBlockFields& fields = state.RecordToFill<PowerBlockFields>();
  const int32_t id = block.GetID();
  const int32_t x = block.GetX();
  const int32_t y = block.GetY();
  const int32_t flags = block.GetFlags();
  const int32_t type = block.GetBlockType();
  Page* page = ObjectOfKind<Page>(block.GetOwner(), kClassPage);
  const int32_t owner = page != nullptr ? page->GetID() : 0;
  fields.id->PutData(&id);
  fields.name->PutData(block.GetName());
  // A missing description is written as empty text, and a load leaves the description unset for
  // empty text, so the two match.
  fields.description->PutData(block.GetDescription() != nullptr ? block.GetDescription() : "");
  fields.x->PutData(&x);
  fields.y->PutData(&y);
  fields.flags->PutData(&flags);
  PutBitSet(block.VisibleOutputs(), *fields.visible4, *fields.visible5);
  PutBitSet(block.ExpandedGroups(), *fields.expanded4, *fields.expanded5);
  fields.owner->PutData(&owner);
  fields.type->PutData(&type);
  const char* customType = block.GetCustomTypeName();
  fields.customType->PutData(HasCustomTypeName(type) && customType != nullptr ? customType : "");
  const bool written = fields.record.SaveLine(LS_POWERBLOCKS) == 1;

  // The line has gone to SaveLine before the twin is looked up. An owner that is not a page was
  // written as 0 and ends in the question below.
  if (written && page != nullptr) {
    if (vokHandleType handle = vokFindPowerBlock(ModelBlockName(*page, block.GetName()).c_str(), 1, 0)) {
      block.SetHandle(handle);
      return 1;
    }
  }
  return state.Ask(block.GetName() + ProgramFileText(IDS_PF_BLOCK_INVALID), LS_POWERBLOCKS);
}

int LoadPowerBlockRecord(ProgramFileState& state) {
  PowerBlockFields& fields = state.Record<PowerBlockFields>();
  const int parsed = fields.record.LoadLine(LS_POWERBLOCKS);
  if (parsed == AbstrRecord::kEndMarker)
    return kRecordSectionEnd;
  if (parsed != AbstrRecord::kParsed)
    return state.Ask(ProgramFileText(IDS_PF_BLOCK_DROPPED), LS_POWERBLOCKS);

  const std::string name = fields.name->Get();
  // Built only when asked: a sound record asks nothing.
  const auto dropped = [&] { return name + ProgramFileText(IDS_PF_BLOCK_DROPPED); };
  Page* owner = ObjectOfKind<Page>(state.ids.Find(fields.owner->Get()), kClassPage);
  if (owner == nullptr)
    return state.Ask(dropped(), LS_POWERBLOCKS);
  Page& page = *owner;

  std::unique_ptr<PowerBlock> made(new (std::nothrow) PowerBlock());
  if (!made)
    return kRecordAbort;
  PowerBlock& block = *made.release();
  block.SetID(fields.id->Get());
  block.SetName(name.c_str());
  if (*fields.description->Get() != '\0')
    block.SetDescription(fields.description->Get());
  // A negative coordinate, for example -5, becomes 0; larger values are taken as they are.
  block.SetPosition(std::max<int32_t>(fields.x->Get(), 0), std::max<int32_t>(fields.y->Get(), 0));
  block.SetFlags(fields.flags->Get() & ~kTransientFlags);
  TakeBitSet(block.VisibleOutputs(), *fields.visible4, *fields.visible5);
  TakeBitSet(block.ExpandedGroups(), *fields.expanded4, *fields.expanded5);
  // Added before the twin is known, so the failure path below has to take the block off the page
  // again.
  page.AddPowerBlock(block);

  int32_t type = RenumberedType(fields.type->Get(), state.loadVersion);
  // Compared after renumbering. Types below -99 skip BlockIconForType and rely on the custom type
  // name and UpdateFromModel instead.
  if (type < kFirstCatalogueType) {
    block.SetBlockType(type);
    block.SetCustomTypeName(fields.customType->Get());
    block.UpdateFromModel(false);
  } else {
    PowerBlockIcon* icon = BlockIconForType(type);
    block.SetBlockType(type);
    block.SetIcon(icon);
    block.SetInfo(icon->GetInfo());
    if (type == vok::kBlockImportedApplication) {
      block.SetCustomTypeName(fields.customType->Get());
      block.UpdateFromModel(false);
    }
  }

  vokHandleType handle = vokFindPowerBlock(ModelBlockName(page, name.c_str()).c_str(), 1, 0);
  // Insert refuses a twin that is already bound, so two records of one name cannot share it.
  if (handle == nullptr || !state.boundTwins.Insert(handle)) {
    page.RemovePowerBlock(block);
    return state.Ask(dropped(), LS_POWERBLOCKS);
  }
  block.SetHandle(handle);
  state.Register(fields.id->Get(), block);
  if (type == vok::kBlockObsolete)
    vokTurnObsoletePBPink(handle);
  // Whatever the file or the updates above left in this flag is cleared before the updates below
  // run.
  block.SetFlags(block.GetFlags() & ~PowerBlock::kFlagOwnInfo);
  // Types below the bound were already updated above, so they are left out here.
  if (type >= kFirstCatalogueType && vokUsesDefaultPowerBlockInfo(handle) == 0)
    block.UpdateFromModel(false);
  // A reference's outputs are its page's exits, which only its twin knows.
  if (type == vok::kBlockSuperBlockReference)
    block.UpdateFromModel(false);
  return kRecordRead;
}
