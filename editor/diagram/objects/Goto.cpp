/*
 * Ties a goto line to its two end blocks and to its connection in the model, and owns the line's
 * segments. Construction sets the target first and then binds to the output, because binding needs
 * both ends. Setting the target also keeps that block's incoming list in step, and destruction
 * undoes the model connection, the incoming entry and the segments.
 */
#include "Goto.h"

#include "PowerBlock.h"
#include "Segment.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <new>

namespace {
// The segment list starts with room for 21 segments and grows by 20.
constexpr int kSegmentUpperBound = 20;
constexpr int kSegmentGrowth = 20;
} // namespace

Goto::Goto(const PowerBlockOutputInfo& entry, PowerBlock* source, PowerBlock* target, bool adopt)
    : ProgramObject(source), m_name(entry.name), m_segments(kSegmentUpperBound, 0, kSegmentGrowth) {
  SetTarget(target);
  BindToOutput(entry, adopt);
}

Goto::Goto(const Goto& other)
    : ProgramObject(), m_color(other.m_color), m_name(other.m_name), m_segments(kSegmentUpperBound, 0, kSegmentGrowth),
      m_flags(other.m_flags) {}

Goto::Goto() : m_segments(kSegmentUpperBound, 0, kSegmentGrowth) {}

Goto::~Goto() {
  MarkDestroying();
  PowerBlock* source = GetSource();
  // A target that died first leaves m_target null, so m_targetGone keeps the model connection due
  // for deletion. A failed binding leaves both unset, and nothing is deleted.
  if ((m_target != nullptr || m_targetGone) && source != nullptr && !ProgramIsGoing() && !TestFlags(kFlagGroupHeader))
    vokDeleteGoto(source->GetHandle(), m_name.c_str());
  SetTarget(nullptr);
  m_segments.flush(Container::Delete);
}

void Goto::SetTarget(PowerBlock* target) {
  // Setting the same target again must not enter this goto twice in the block's incoming list.
  if (target == m_target)
    return;
  if (m_target != nullptr)
    m_target->ForgetIncoming(*this);
  m_target = target;
  if (m_target != nullptr)
    m_target->NoteIncoming(*this);
}

// A group header's goto stands for its members' and has no model twin.
void Goto::BindToOutput(const PowerBlockOutputInfo& entry, bool adopt) {
  if ((entry.flags & vok::kOutputGroupHeader) != 0) {
    SetFlags(kFlagGroupHeader);
    return;
  }
  if (adopt)
    return;
  PowerBlock* source = GetSource();
  // Without both ends the model is not called; either way a cleared target is how callers see the
  // failure.
  if (source == nullptr || m_target == nullptr ||
      vokCreateGoto(source->GetHandle(), m_target->GetHandle(), source->ModelOutputIndex(entry)) != vok::kOk)
    SetTarget(nullptr);
}

PowerBlock* Goto::GetSource() const { return static_cast<PowerBlock*>(GetOwner()); }

const InsertArray& Goto::GetSegments(GotoRouteCanvas& canvas) {
  if (SegmentCount() == 0 || IsRoutePending())
    Route(canvas);
  return m_segments;
}

Segment* Goto::SegmentAt(int index) const {
  Object& segment = m_segments[index];
  // A slot that tests as zero gives null instead of a wrong cast to Segment.
  return IsZero(segment) ? nullptr : &static_cast<Segment&>(segment);
}

int Goto::IndexOfSegment(const Segment& segment) const {
  for (int i = 0; i < SegmentCount(); ++i)
    if (SegmentAt(i) == &segment)
      return i;
  return -1;
}

Segment* Goto::AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int index) {
  auto* segment = new (std::nothrow) Segment(this, x1, y1, x2, y2);
  if (segment == nullptr) {
    MessageBoxById(IDS_OOM_SEGMENTS, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  if (index < 0)
    m_segments.add(*segment);
  else
    m_segments.addAt(*segment, index);
  SetModified();
  return segment;
}

void Goto::RemoveSegment(Segment& segment) {
  if (IndexOfSegment(segment) < 0)
    return;
  // Deletes the segment too, so the caller's reference is dead afterwards.
  m_segments.detach(segment, Container::Delete);
  SetModified();
}

void Goto::DestroySegments() { m_segments.flush(Container::Delete); }
