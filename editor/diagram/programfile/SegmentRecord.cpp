/*
 * Writes and reads one goto-line segment per record: its two end points and the id of the goto
 * that owns it. Loading resolves that id through state.ids, so a segment finds its owner only if
 * the goto is registered there before the segment is read. Both directions use the same
 * SegmentFields and the same LS_SEGMENTS delimiters, which keeps the written and the expected line
 * alike.
 */
#include "AbstrRecord.h"
#include "ObjectRecords.h"
#include "ProgramFileText.h"

#include <ClassIds.h>
#include <Goto.h>
#include <Segment.h>
#include <diagram_ids.h>

namespace {

struct SegmentFields {
  AbstrRecord record;
  LONG_Field* fromX = new LONG_Field("From_X");
  LONG_Field* fromY = new LONG_Field("From_Y");
  LONG_Field* toX = new LONG_Field("To_X");
  LONG_Field* toY = new LONG_Field("To_Y");
  LONG_Field* gotoId = new LONG_Field("GotoID");
  SegmentFields() {
    for (AbstrField* field : std::initializer_list<AbstrField*>{fromX, fromY, toX, toY, gotoId})
      record.AddField(field);
  }
};

} // namespace

// A segment without a goto writes the id 0, which no object has.
int SaveSegmentRecord(ProgramFileState& state, Segment& segment) {
  Goto* owner = ObjectOfKind<Goto>(segment.GetOwner(), kClassGoto);
  const bool ownedByGoto = owner != nullptr;
  SegmentFields& fields = state.RecordToFill<SegmentFields>();
  const int32_t gotoId = ownedByGoto ? owner->GetID() : 0;
  fields.fromX->PutData(&segment.x1);
  fields.fromY->PutData(&segment.y1);
  fields.toX->PutData(&segment.x2);
  fields.toY->PutData(&segment.y2);
  fields.gotoId->PutData(&gotoId);
  const delimiter d = GetDelimiter(LS_SEGMENTS);
  fields.record.SaveLineWith(d.opener, d.separator, d.closer);
  if (ownedByGoto)
    return 1;
  return state.Ask(ProgramFileText(IDS_PF_BAD_CONNECTION_SAVING), LS_SEGMENTS);
}

// A damaged line and an unknown goto id both lead to the question, while a failing AddSegment
// aborts the load without one.
int LoadSegmentRecord(ProgramFileState& state) {
  SegmentFields& fields = state.Record<SegmentFields>();
  const delimiter d = GetDelimiter(LS_SEGMENTS);
  const int parsed = fields.record.LoadLineWith(d.opener, d.separator, d.closer, GetSectionMarker(LS_SEGMENTS, 1));
  if (parsed == AbstrRecord::kEndMarker)
    return kRecordSectionEnd;
  // Built only when asked: a sound record asks nothing.
  const auto question = [&] { return ProgramFileText(IDS_PF_BAD_CONNECTION_LOADING); };
  if (parsed != AbstrRecord::kParsed)
    return state.Ask(question(), LS_SEGMENTS);
  Goto* owner = ObjectOfKind<Goto>(state.ids.Find(fields.gotoId->Get()), kClassGoto);
  if (owner == nullptr)
    return state.Ask(question(), LS_SEGMENTS);
  if (owner->AddSegment(fields.fromX->Get(), fields.fromY->Get(), fields.toX->Get(), fields.toY->Get(), -1) == nullptr)
    return kRecordAbort;
  return kRecordRead;
}
