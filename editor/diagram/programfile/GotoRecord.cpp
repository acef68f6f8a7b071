#include "AbstrRecord.h"
#include "ObjectRecords.h"
#include "ProgramFileText.h"

#include <ClassIds.h>
#include <Goto.h>
#include <MessageBoxes.h>
#include <PowerBlock.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <memory>
#include <new>

namespace {

// The name of a goto whose output its start block no longer has.
const char* const kObsoleteGotoName = "Obsolete";

struct GotoFields {
  AbstrRecord record;
  LONG_Field* id = new LONG_Field("ID");
  LONG_Field* gotoBit = new LONG_Field("GotoBit");
  LONG_Field* color = new LONG_Field("Color");
  LONG_Field* flags = new LONG_Field("Flags");
  LONG_Field* start = new LONG_Field("StartPB");
  LONG_Field* end = new LONG_Field("EndPB");
  GotoFields() {
    for (AbstrField* field : std::initializer_list<AbstrField*>{id, gotoBit, color, flags, start, end})
      record.AddField(field);
  }
};

PowerBlock* AsBlock(ProgramObject* object) { return ObjectOfKind<PowerBlock>(object, kClassPowerBlock); }

const PowerBlockOutputInfo* OutputWithBit(const PowerBlock& block, int32_t gotoBit) {
  const PowerBlockInfo* info = block.GetInfo();
  for (int i = 0; info != nullptr && i < info->numOutputs && i < vok::kMaxOutputs; ++i)
    if (info->outputs[i].bitNumber == gotoBit)
      return &info->outputs[i];
  return nullptr;
}

void ReportObsoleteGoto(ProgramFileState& state, const PowerBlock& start) {
  if (state.log != nullptr)
    state.LogFailure(ProgramFileText(IDS_PF_LOG_OBSOLETE_GOTO) + start.GetName());
  else
    MessageBoxById(IDS_PF_OBSOLETE_GOTO, MB_ICONWARNING, start.GetName());
}

} // namespace

int SaveGotoRecord(ProgramFileState& state, Goto& gotoLine) {
  PowerBlock* start = AsBlock(gotoLine.GetOwner());
  const PowerBlockOutputInfo* output = start != nullptr ? start->GetOutputEntry(gotoLine.GetName()) : nullptr;
  // Built only when asked: a sound record asks nothing.
  const auto question = [&] {
    return std::string(start != nullptr ? start->GetName() : "") + "\n" + ProgramFileText(IDS_PF_BAD_CONNECTION_SAVING);
  };
  if (output == nullptr)
    return state.Ask(question(), LS_GOTOS);
  PowerBlock* end = gotoLine.GetTarget();
  GotoFields& fields = state.RecordToFill<GotoFields>();
  const int32_t id = gotoLine.GetID();
  const int32_t gotoBit = output->bitNumber;
  const int32_t color = gotoLine.GetColor();
  const int32_t flags = gotoLine.GetFlags();
  const int32_t startId = start->GetID();
  const int32_t endId = end != nullptr ? end->GetID() : 0;
  fields.id->PutData(&id);
  fields.gotoBit->PutData(&gotoBit);
  fields.color->PutData(&color);
  fields.flags->PutData(&flags);
  fields.start->PutData(&startId);
  fields.end->PutData(&endId);
  fields.record.SaveLine(LS_GOTOS);
  if (AsBlock(end) != nullptr)
    return 1;
  return state.Ask(question(), LS_GOTOS);
}

// Beyond the file's own checks, a goto must end up bound: one its start block
// already has for that output, or one the model refuses (a target on another
// page, a connection the model holds to another block), is dropped with the
// same question rather than kept without a target.
int LoadGotoRecord(ProgramFileState& state) {
  GotoFields& fields = state.Record<GotoFields>();
  const int parsed = fields.record.LoadLine(LS_GOTOS);
  if (parsed == AbstrRecord::kEndMarker)
    return kRecordSectionEnd;
  // Built only when asked: a sound record asks nothing.
  const auto question = [&] { return ProgramFileText(IDS_PF_BAD_CONNECTION_LOADING); };
  if (parsed != AbstrRecord::kParsed)
    return state.Ask(question(), LS_GOTOS);

  PowerBlock* start = AsBlock(state.ids.Find(fields.start->Get()));
  if (start == nullptr)
    return state.Ask(question(), LS_GOTOS);
  std::unique_ptr<Goto> made(new (std::nothrow) Goto());
  if (!made)
    return kRecordAbort;
  Goto& gotoLine = *made.release();
  gotoLine.SetID(fields.id->Get());
  gotoLine.SetColor(fields.color->Get());
  // Whether the goto stands for a group header follows from its output.
  gotoLine.ClearFlags(~0);
  gotoLine.SetFlags(fields.flags->Get() & ~Goto::kFlagGroupHeader);
  start->AddGoto(gotoLine);

  PowerBlock* end = AsBlock(state.ids.Find(fields.end->Get()));
  if (end == nullptr) {
    start->RemoveGoto(gotoLine);
    return state.Ask(question(), LS_GOTOS);
  }
  gotoLine.SetTarget(end);

  const PowerBlockOutputInfo* output = OutputWithBit(*start, fields.gotoBit->Get());
  if (output == nullptr) {
    gotoLine.SetName(kObsoleteGotoName);
    ReportObsoleteGoto(state, *start);
  } else {
    const bool taken = start->FindGoto(output->name) != nullptr;
    gotoLine.SetName(output->name);
    if (!taken)
      gotoLine.BindToOutput(*output, false);
    if (taken || gotoLine.GetTarget() == nullptr) {
      // Neither the model's connection nor a group's other gotos go with it.
      gotoLine.SetTarget(nullptr);
      gotoLine.SetName("");
      start->RemoveGoto(gotoLine);
      return state.Ask(question(), LS_GOTOS);
    }
  }
  state.Register(fields.id->Get(), gotoLine);
  if (start->GetBlockType() == vok::kBlockObsolete)
    vokTurnObsoletePBPink(start->GetHandle());
  return kRecordRead;
}
