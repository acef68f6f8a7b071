/*
 * Writes and reads one goto block as a line of three integers: the output's bit number, the box's
 * offset and the owner block's id. The output's name is not in the line. Saving finds the bit
 * through the box's name, and loading turns the bit back into a name through the owner's outputs,
 * so the owner must be registered under its id before its goto blocks are read.
 */
#include "AbstrRecord.h"
#include "ObjectRecords.h"
#include "ProgramFileText.h"

#include <ClassIds.h>
#include <GotoBlock.h>
#include <PowerBlock.h>
#include <diagram_ids.h>

#include <memory>
#include <new>

namespace {

struct GotoBlockFields {
  // The record owns the fields once AddField has them; the pointers beside it only give typed
  // access. The order of the AddField calls is the order of the values in the line.
  AbstrRecord record;
  LONG_Field* gotoBit = new LONG_Field("GotoBit");
  LONG_Field* offset = new LONG_Field("Offset");
  LONG_Field* owner = new LONG_Field("Owner");
  GotoBlockFields() {
    record.AddField(gotoBit);
    record.AddField(offset);
    record.AddField(owner);
  }
};

std::string BadConnectionSaving(const PowerBlock* block) {
  return std::string(block != nullptr ? block->GetName() : "") + "\n" + ProgramFileText(IDS_PF_BAD_CONNECTION_SAVING);
}

} // namespace

int SaveGotoBlockRecord(ProgramFileState& state, GotoBlock& box) {
  PowerBlock* block = ObjectOfKind<PowerBlock>(box.GetOwner(), kClassPowerBlock);
  const PowerBlockOutputInfo* output = block != nullptr ? block->GetOutputEntry(box.GetName()) : nullptr;
  if (output == nullptr)
    return state.Ask(BadConnectionSaving(block), LS_GOTOS);
  GotoBlockFields& fields = state.RecordToFill<GotoBlockFields>();
  const int32_t gotoBit = output->bitNumber;
  const int32_t offset = box.GetOffset();
  const int32_t owner = block->GetID();
  fields.gotoBit->PutData(&gotoBit);
  fields.offset->PutData(&offset);
  fields.owner->PutData(&owner);
  fields.record.SaveLine(LS_GOTOBLOCKS);
  return 1;
}

int LoadGotoBlockRecord(ProgramFileState& state) {
  GotoBlockFields& fields = state.Record<GotoBlockFields>();
  const int parsed = fields.record.LoadLine(LS_GOTOBLOCKS);
  if (parsed == AbstrRecord::kEndMarker)
    return kRecordSectionEnd;
  // Built only when asked: a sound record asks nothing.
  const auto question = [&] { return ProgramFileText(IDS_PF_BAD_CONNECTION_LOADING); };
  if (parsed != AbstrRecord::kParsed)
    return state.Ask(question(), LS_GOTOBLOCKS);
  PowerBlock* owner = ObjectOfKind<PowerBlock>(state.ids.Find(fields.owner->Get()), kClassPowerBlock);
  if (owner == nullptr)
    return state.Ask(question(), LS_GOTOBLOCKS);
  PowerBlock& block = *owner;

  std::unique_ptr<GotoBlock> box(new (std::nothrow) GotoBlock());
  if (!box)
    return kRecordAbort;
  box->SetOwner(&block);
  box->SetOffset(fields.offset->Get());
  const PowerBlockInfo* info = block.GetInfo();
  for (int i = 0; info != nullptr && i < info->numOutputs && i < vok::kMaxOutputs; ++i) {
    // With 5 in the record, the output whose bitNumber is 5 names the box, and bit 5 of the
    // owner's visible outputs decides whether it is shown.
    if (info->outputs[i].bitNumber != fields.gotoBit->Get())
      continue;
    box->SetName(info->outputs[i].name);
    box->SetShown(block.VisibleOutputs().Test(info->outputs[i].bitNumber) ? 1 : 0);
  }
  block.AddGotoBlock(std::move(box));
  return kRecordRead;
}
