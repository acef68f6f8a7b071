#include "Goto.h"
#include "Segment.h"

namespace {
// The first column right of the output box is this far from the box's centre
// beyond its half-width; the last column left of the target this far from it.
constexpr int32_t kBoxClearance = 4;
constexpr int32_t kTargetClearance = 10;
} // namespace

// Keeps a hand-edited route when only one end moved.
bool Goto::ShiftManualRoute(int32_t x, int32_t y, int32_t tx, int32_t ty, int32_t w) {
  const int count = SegmentCount();
  if (count == 0)
    return false;
  const Segment* last = SegmentAt(count - 1);
  const Segment* first = SegmentAt(0);
  const int32_t hx = last->x1, hy = last->y1;   // the route's old start
  const int32_t gx = first->x2, gy = first->y2; // its old end
  const bool startMoved = hx != x || hy != y;
  const bool endMoved = gx != tx || gy != ty;
  if (startMoved && endMoved) {
    for (int i = 0; i < count; ++i)
      SegmentAt(i)->Offset(x - hx, y - hy);
    return true;
  }
  if (!TestFlags(kFlagHandEdited))
    return false;
  if ((hx > gx && x < tx) || (hx < gx && x > tx))
    return false; // the route turned over
  const int32_t e = x + w + kBoxClearance;
  const int32_t m = tx - kTargetClearance;
  if (!startMoved)
    return ShiftTargetEnd(tx, ty, e, m);
  return ShiftSourceEnd(x, y, e, m);
}

// Drops segments from the target end until a vertical one left of the
// target's column stays, or a horizontal one between the columns is cut there.
bool Goto::ShiftTargetEnd(int32_t tx, int32_t ty, int32_t e, int32_t m) {
  bool firstExamined = true;
  int32_t column = 0;
  while (SegmentCount() > 0) {
    Segment* s = SegmentAt(0);
    if (s->IsVertical() && s->x2 <= m) {
      s->SetEnd(s->x2, ty);
      column = s->x2;
      break;
    }
    if (!firstExamined && s->IsHorizontal()) {
      const bool rightward = s->Direction() == Segment::kRight;
      if ((rightward && e < s->x1 && s->x1 < m) || (!rightward && m < s->x1 && s->x1 < e)) {
        s->SetEnd(m, s->y1);
        AddSegment(m, s->y1, m, ty, 0);
        column = m;
        break;
      }
    }
    m_segments.detach(*s, Container::Delete);
    firstExamined = false;
  }
  if (SegmentCount() == 0)
    return false;
  AddSegment(column, ty, tx, ty, 0);
  return true;
}

// The same from the source end, keeping a vertical segment right of the
// output box or cutting a horizontal one between the columns.
bool Goto::ShiftSourceEnd(int32_t x, int32_t y, int32_t e, int32_t m) {
  bool firstExamined = true;
  int32_t column = 0;
  while (SegmentCount() > 0) {
    Segment* s = SegmentAt(SegmentCount() - 1);
    if (s->IsVertical() && s->x1 >= e) {
      s->SetStart(s->x1, y);
      column = s->x1;
      break;
    }
    if (!firstExamined && s->IsHorizontal()) {
      const bool rightward = s->Direction() == Segment::kRight;
      if ((rightward && e < s->x2 && s->x2 < m) || (!rightward && m < s->x2 && s->x2 < e)) {
        s->SetStart(e, s->y1);
        AddSegment(e, y, e, s->y1, -1);
        column = e;
        break;
      }
    }
    m_segments.detach(*s, Container::Delete);
    firstExamined = false;
  }
  if (SegmentCount() == 0)
    return false;
  AddSegment(x, y, column, y, -1);
  return true;
}
