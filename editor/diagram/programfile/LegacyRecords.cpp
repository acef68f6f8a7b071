/*
 * Reads the records of the binary program file, one function for each record type. A reader takes
 * its values in file order, resolves the ids it refers to through the state's index and builds the
 * object; pages, blocks and gotos are then registered for later records. A page must therefore
 * come before its blocks, a block before its gotos and goto blocks, and a goto before its
 * segments. Readers answer 1 when done, 0 for a short read or an inconsistent file, and
 * kLegacyOutOfMemory when an object cannot be made. The file's version decides the layout of some
 * records and the meaning of some numbers.
 */
#include "LegacyRecords.h"

#include "BlockIconTable.h"
#include "LoadObjects.h"
#include "ObjectRecords.h"
#include "ProgramFileState.h"
#include "ProgramFileText.h"

#include <ClassIds.h>
#include <Goto.h>
#include <GotoBlock.h>
#include <MessageBoxes.h>
#include <Page.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <Program.h>
#include <diagram_ids.h>
#include <legacy_ids.h>
#include <vok/VokApi.h>

#include <jxbuf/Buffer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace {

constexpr int32_t kFirstCatalogueType = -99;
constexpr int32_t kSuperBlockReference = -101;
// Flags that only mean something while the editor runs.
constexpr int32_t kTransientFlags = PowerBlock::kFlagMarked | PowerBlock::kFlagCurrent;
constexpr int32_t kFirstRenumberedType = 336;
constexpr int kRaisedGotoBits = 4;
constexpr std::size_t kOldSetBytes = 4;
const char* const kObsoleteName = "Obsolete";

// The slack keeps a version equal to its bound despite rounding. A test for strictly below a bound
// therefore needs AtMost together with a negated Equals.
constexpr double kVersionTolerance = 1e-9;
bool AtMost(double version, double bound) { return version <= bound + kVersionTolerance; }
bool Equals(double version, double bound) { return std::fabs(version - bound) <= kVersionTolerance; }

// Records of these types carry one more string, the type name. It must be read whenever it is
// there, or the next record would start at the wrong byte.
bool HasCustomTypeName(int32_t type) { return type < kFirstCatalogueType || type == vok::kBlockImportedApplication; }

// The file does not hang together: a reference that cannot be resolved, or
// an object the model library does not know.
int Inconsistent() {
  MessageBoxById(IDS_LEGACY_INCONSISTENT, MB_ICONERROR);
  return 0;
}

// The file's words hold signed 16-bit values: 0xFFFF becomes -1 and 0xFF9B becomes -101.
int16_t Signed(uint16_t word) { return static_cast<int16_t>(word); }

// A set of n bytes from the file: at most what the set holds is kept, the
// rest is read past.
bool ReadCountedSet(Buffer& buffer, OutputBitSet& set) {
  uint8_t count = 0;
  if (!buffer.read_byte(count))
    return false;
  const std::size_t kept = std::min<std::size_t>(count, sizeof set.bytes);
  if (kept > 0 && !buffer.read(set.bytes, kept))
    return false;
  for (std::size_t i = kept; i < count; ++i) {
    uint8_t surplus = 0;
    if (!buffer.read_byte(surplus))
      return false;
  }
  return true;
}

bool ReadBitSets(Buffer& buffer, double version, PowerBlock& block) {
  // Three layouts by version: below 2.02 four bytes of visible outputs and no expanded groups, at
  // 2.02 four bytes for each of the two sets, above 2.02 a count byte before each set.
  if (AtMost(version, 2.02) && !Equals(version, 2.02))
    return buffer.read(block.VisibleOutputs().bytes, kOldSetBytes) != 0;
  if (Equals(version, 2.02))
    return buffer.read(block.VisibleOutputs().bytes, kOldSetBytes) &&
           buffer.read(block.ExpandedGroups().bytes, kOldSetBytes);
  return ReadCountedSet(buffer, block.VisibleOutputs()) && ReadCountedSet(buffer, block.ExpandedGroups());
}

const PowerBlockOutputInfo* FirstOutputWithBit(const PowerBlock& block, int32_t gotoBit) {
  const PowerBlockInfo* info = block.GetInfo();
  for (int i = 0; info != nullptr && i < info->numOutputs && i < vok::kMaxOutputs; ++i)
    if (info->outputs[i].bitNumber == gotoBit)
      return &info->outputs[i];
  return nullptr;
}

PowerBlock* AsBlock(ProgramObject* object) { return ObjectOfKind<PowerBlock>(object, kClassPowerBlock); }

} // namespace

int ReadLegacyProgram(ProgramFileState& state, Buffer& buffer) {
  int32_t lastId = 0;
  if (!buffer.read_long(lastId))
    return 0;
  state.program->SetLastObjectId(lastId);
  return 1;
}

int ReadLegacyPage(ProgramFileState& state, Buffer& buffer) {
  int32_t id = 0;
  std::unique_ptr<char[]> name;
  uint16_t type = 0;
  if (!buffer.read_long(id) || !buffer.read_string(name) || !buffer.read_word(type))
    return 0;
  std::unique_ptr<Page> made = MakeLoadObject<Page>(kClassPage);
  if (!made)
    return kLegacyOutOfMemory;
  // No smart pointer holds the page between release and AddPage, so nothing in between may return.
  // The block and goto readers hand over their objects in the same way.
  Page& page = *made.release();
  page.SetID(id);
  page.SetName(name.get());
  page.SetType(type);
  state.program->AddPage(page);
  // Each page needs a model twin of its own: a name the model does not know, or a twin that is
  // already bound, ends the load as inconsistent.
  vokHandleType handle = vokFindPage(page.GetName());
  if (handle == nullptr || !state.boundTwins.Insert(handle))
    return Inconsistent();
  page.SetHandle(handle);
  state.Register(id, page);
  return 1;
}

int ReadLegacyPowerBlock(ProgramFileState& state, Buffer& buffer) {
  int32_t id = 0, pageId = 0;
  std::unique_ptr<char[]> name, description, customType;
  uint16_t x = 0, y = 0, flags = 0, type = 0;
  // Made before anything is read, because the bit sets are read straight into the block. A short
  // read still frees it, as the smart pointer holds it until the page is found.
  std::unique_ptr<PowerBlock> made = MakeLoadObject<PowerBlock>(kClassPowerBlock);
  if (!made)
    return kLegacyOutOfMemory;
  if (!buffer.read_long(id) || !buffer.read_string(name) || !buffer.read_string(description) || !buffer.read_word(x) ||
      !buffer.read_word(y) || !buffer.read_word(flags) || !ReadBitSets(buffer, state.loadVersion, *made) ||
      !buffer.read_long(pageId) || !buffer.read_word(type))
    return 0;
  int32_t blockType = Signed(type);
  if (HasCustomTypeName(blockType) && !buffer.read_string(customType))
    return 0;

  Page* page = ObjectOfKind<Page>(state.ids.Find(pageId), kClassPage);
  if (page == nullptr)
    return Inconsistent();
  PowerBlock& block = *made.release();
  block.SetID(id);
  block.SetName(name.get());
  if (description[0] != '\0')
    block.SetDescription(description.get());
  // Negative coordinates are moved to the edge: 0xFFF6 is -10 and becomes 0.
  block.SetPosition(std::max<int32_t>(Signed(x), 0), std::max<int32_t>(Signed(y), 0));
  block.SetFlags(Signed(flags) & ~kTransientFlags);
  page->AddPowerBlock(block);

  // Files up to version 2.03 number the types from 336 on one lower: 336 becomes 337, while 335
  // stays. This has to happen before the icon is looked up by type.
  if (AtMost(state.loadVersion, 2.03) && blockType >= kFirstRenumberedType)
    ++blockType;
  // Types below -99 must not reach the icon lookup, which answers a negative type with the
  // obsolete block.
  if (blockType < kFirstCatalogueType) {
    block.SetBlockType(blockType);
    block.SetCustomTypeName(customType.get());
    block.UpdateFromModel(false);
  } else {
    // The call may change blockType to the obsolete type, so the block's type is set only
    // afterwards, and the tests further down see the changed value.
    PowerBlockIcon* icon = BlockIconForType(blockType);
    block.SetBlockType(blockType);
    block.SetIcon(icon);
    block.SetInfo(icon->GetInfo());
    if (blockType == vok::kBlockImportedApplication) {
      block.SetCustomTypeName(customType.get());
      block.UpdateFromModel(false);
    }
  }
  vokHandleType handle = vokFindPowerBlock(ModelBlockName(*page, block.GetName()).c_str(), 1, 0);
  if (handle == nullptr || !state.boundTwins.Insert(handle))
    return Inconsistent();
  block.SetHandle(handle);
  state.Register(id, block);
  if (blockType == vok::kBlockObsolete)
    vokTurnObsoletePBPink(handle);
  // The flag is cleared whatever the file said; the model's answer on default info then decides
  // whether the block is updated from its twin.
  block.SetFlags(block.GetFlags() & ~PowerBlock::kFlagOwnInfo);
  if (blockType >= kFirstCatalogueType && vokUsesDefaultPowerBlockInfo(handle) == 0)
    block.UpdateFromModel(false);
  // A reference's outputs are its page's exits, which only its twin knows.
  if (blockType == vok::kBlockSuperBlockReference)
    block.UpdateFromModel(false);
  return 1;
}

int ReadLegacyGotoBlock(ProgramFileState& state, Buffer& buffer) {
  uint16_t gotoBit = 0, offset = 0;
  int32_t ownerId = 0;
  // Up to version 2.0 the record holds a name where later ones hold the bit number. The values are
  // read only to reach the start of the next record.
  if (AtMost(state.loadVersion, 2.0)) {
    std::unique_ptr<char[]> name;
    return buffer.read_string(name) && buffer.read_word(offset) && buffer.read_long(ownerId) ? 1 : 0;
  }
  if (!buffer.read_word(gotoBit) || !buffer.read_word(offset) || !buffer.read_long(ownerId))
    return 0;
  // Older files' goto blocks are rebuilt from the blocks' outputs.
  if (AtMost(state.loadVersion, 2.01))
    return 1;
  PowerBlock* owner = AsBlock(state.ids.Find(ownerId));
  if (owner == nullptr)
    return Inconsistent();
  std::unique_ptr<GotoBlock> box = MakeLoadObject<GotoBlock>(kClassGotoBlock);
  if (!box)
    return kLegacyOutOfMemory;
  box->SetOwner(owner);
  box->SetOffset(Signed(offset));
  const PowerBlockInfo* info = owner->GetInfo();
  for (int i = 0; info != nullptr && i < info->numOutputs && i < vok::kMaxOutputs; ++i)
    if (info->outputs[i].bitNumber == gotoBit) {
      box->SetName(info->outputs[i].name);
      box->SetShown(owner->VisibleOutputs().Test(info->outputs[i].bitNumber) ? 1 : 0);
    }
  owner->AddGotoBlock(std::move(box));
  return 1;
}

int ReadLegacyGoto(ProgramFileState& state, Buffer& buffer) {
  int32_t id = 0, startId = 0, endId = 0;
  uint16_t gotoBit = 0, colour = 0, flags = 0;
  if (!buffer.read_long(id) || !buffer.read_word(gotoBit) || !buffer.read_word(colour) || !buffer.read_word(flags) ||
      !buffer.read_long(startId) || !buffer.read_long(endId))
    return 0;
  int32_t bit = Signed(gotoBit);
  PowerBlock* start = AsBlock(state.ids.Find(startId));
  if (start == nullptr)
    return Inconsistent();
  std::unique_ptr<Goto> made = MakeLoadObject<Goto>(kClassGoto);
  if (!made)
    return kLegacyOutOfMemory;
  Goto& gotoLine = *made.release();
  gotoLine.SetID(id);
  gotoLine.SetColor(Signed(colour));
  // Clearing every flag first leaves the goto with just the file's flags, less the group header
  // bit.
  gotoLine.ClearFlags(~0);
  gotoLine.SetFlags(Signed(flags) & ~Goto::kFlagGroupHeader);
  // Files up to version 2.01 number the output bits four lower, so bit 3 in the file is looked up
  // as 7.
  if (AtMost(state.loadVersion, 2.01)) {
    bit += kRaisedGotoBits;
    gotoLine.MarkForReroute();
  }
  start->AddGoto(gotoLine);
  state.Register(id, gotoLine);
  // The search for a goto of this name must come before SetName: the new goto is already in the
  // block's list and would otherwise be found itself.
  const PowerBlockOutputInfo* output = FirstOutputWithBit(*start, bit);
  // An output leads to one goto only.
  const bool taken = output != nullptr && start->FindGoto(output->name) != nullptr;
  // A goto whose output is gone is kept under the obsolete name. It still needs an end block, but
  // is not bound to an output, and the load goes on.
  if (output == nullptr) {
    MessageBoxById(IDS_PF_OBSOLETE_GOTO, MB_ICONWARNING, start->GetName());
    gotoLine.SetName(kObsoleteName);
  } else if (!taken) {
    gotoLine.SetName(output->name);
  }
  PowerBlock* end = AsBlock(state.ids.Find(endId));
  if (end == nullptr || taken)
    return Inconsistent();
  // The target is set before binding, because a target that is null after BindToOutput is how a
  // refusal shows.
  gotoLine.SetTarget(end);
  if (output != nullptr) {
    gotoLine.BindToOutput(*output, false);
    // The model refused the connection (a target on another page): the goto
    // would be saved without one.
    if (gotoLine.GetTarget() == nullptr)
      return Inconsistent();
  }
  if (start->GetBlockType() == vok::kBlockObsolete)
    vokTurnObsoletePBPink(start->GetHandle());
  if (start->GetBlockType() == kSuperBlockReference)
    vokVerifyPBEntries(start->GetHandle());
  return 1;
}

int ReadLegacySegment(ProgramFileState& state, Buffer& buffer) {
  uint16_t fromX = 0, fromY = 0, toX = 0, toY = 0;
  int32_t gotoId = 0;
  if (!buffer.read_word(fromX) || !buffer.read_word(fromY) || !buffer.read_word(toX) || !buffer.read_word(toY) ||
      !buffer.read_long(gotoId))
    return 0;
  Goto* owner = ObjectOfKind<Goto>(state.ids.Find(gotoId), kClassGoto);
  if (owner == nullptr)
    return Inconsistent();
  // AddSegment makes the segment inside the goto, so this check stands where the other readers
  // call MakeLoadObject.
  if (LoadObjectFails(kClassSegment))
    return kLegacyOutOfMemory;
  // A segment that cannot be made has said so itself.
  return owner->AddSegment(Signed(fromX), Signed(fromY), Signed(toX), Signed(toY), -1) != nullptr ? 1 : 0;
}
