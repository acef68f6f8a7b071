/*
 * Edits a goto's polyline by hand: moving, splitting and joining segments while the line stays
 * connected. Each edit first looks up the segment's index and does nothing if the segment is not
 * in this goto. Higher indexes lie nearer the source, so insert positions decide the order of
 * travel.
 */
#include "Goto.h"
#include "Segment.h"

#include <CString.h>
#include <InterfaceUtilities.h>
#include <diagram_ids.h>

namespace {

void RefuseWithStatus(UINT id) {
  CString text;
  text.LoadString(id);
  ShowStatusMessage(text.c_str(), TRUE);
}

} // namespace

// The neighbours keep the line joined: a parallel one gets a connecting
// segment, a perpendicular one is stretched to the moved end.
void Goto::MoveSegment(Segment& segment, int32_t x, int32_t y) {
  const int index = IndexOfSegment(segment);
  if (index < 0)
    return;
  // Past this check both neighbours exist; a line of one or two segments has only end segments.
  if (index == 0 || index == SegmentCount() - 1) {
    RefuseWithStatus(IDS_CANT_MOVE_END_SEGMENTS);
    return;
  }
  const bool vertical = segment.IsVertical();
  const POINT oldStart{segment.x1, segment.y1};
  const POINT oldEnd{segment.x2, segment.y2};
  const POINT newStart = vertical ? POINT{x, segment.y1} : POINT{segment.x1, y};
  const POINT newEnd = vertical ? POINT{x, segment.y2} : POINT{segment.x2, y};
  Segment* before = SegmentAt(index + 1); // precedes in travel
  Segment* after = SegmentAt(index - 1);  // follows in travel

  // Inserting at index + 1 first leaves the segment's own index valid for the second insertion. A
  // vertical segment from (10,0) to (10,50) moved to x = 30 needs a link from (10,0) to (30,0) if
  // the one before is vertical too.
  if (before->IsVertical() == vertical)
    AddSegment(oldStart.x, oldStart.y, newStart.x, newStart.y, index + 1);
  else
    before->SetEnd(newStart.x, newStart.y);
  if (after->IsVertical() == vertical)
    AddSegment(newEnd.x, newEnd.y, oldEnd.x, oldEnd.y, index);
  else
    after->SetStart(newEnd.x, newEnd.y);

  segment.Set(newStart.x, newStart.y, newEnd.x, newEnd.y);
  SetFlags(kFlagHandEdited);
  SetModified();
}

void Goto::BreakSegment(Segment& segment, int32_t x, int32_t y) {
  const int index = IndexOfSegment(segment);
  if (index < 0)
    return;
  // Copied out because detaching deletes the segment.
  const POINT start{segment.x1, segment.y1};
  const POINT end{segment.x2, segment.y2};
  const POINT split = segment.IsVertical() ? POINT{segment.x1, y} : POINT{x, segment.y1};
  m_segments.detach(segment, Container::Delete);
  // The target half takes the lower index: (0,20) to (100,20) split at x = 40 gives (40,20) to
  // (100,20) here and (0,20) to (40,20) after it.
  AddSegment(split.x, split.y, end.x, end.y, index);
  AddSegment(start.x, start.y, split.x, split.y, index + 1);
  SetFlags(kFlagHandEdited);
}

// Walks toward the target only; zero-length pieces in between vanish.
void Goto::JoinSegments(Segment& segment) {
  const int index = IndexOfSegment(segment);
  if (index < 0)
    return;
  const int direction = segment.Direction();
  for (int i = index - 1; i >= 0; --i) {
    Segment* other = SegmentAt(i);
    if (other->Direction() == direction) {
      // The end is taken over before the other segment is deleted.
      segment.SetEnd(other->x2, other->y2);
      m_segments.detach(*other, Container::Delete);
      SetModified();
      return;
    }
    if (!other->IsPoint())
      break;
    m_segments.detach(*other, Container::Delete);
    SetModified();
  }
  RefuseWithStatus(IDS_CANT_JOIN_SEGMENTS);
}
