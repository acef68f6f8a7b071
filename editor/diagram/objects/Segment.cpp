/*
 * Classifies a segment by comparing its end points and asks the owning goto for its place in the
 * line.
 */
#include "Segment.h"

#include "Goto.h"

Segment::Segment(Goto* owner, int32_t x1_, int32_t y1_, int32_t x2_, int32_t y2_)
    : ProgramObject(owner), x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}

Segment::~Segment() { MarkDestroying(); }

int Segment::Direction() const {
  // The order of the tests decides slanted segments: (0, 0) to (5, 3) is right, while (5, 0) to
  // (0, 3) is down.
  if (x1 < x2)
    return kRight;
  if (y1 < y2)
    return kDown;
  if (x2 < x1)
    return kLeft;
  return kUp;
}

// A horizontal segment has differing x values by definition, so only zero length, which counts as
// up, answers true.
bool Segment::IsPoint() const { return IsHorizontal() ? x1 == x2 : y1 == y2; }

bool Segment::IsFirst() const {
  auto* owner = static_cast<Goto*>(GetOwner());
  return owner != nullptr && owner->IndexOfSegment(*this) == 0;
}

void Segment::Set(int32_t newX1, int32_t newY1, int32_t newX2, int32_t newY2) {
  x1 = newX1;
  y1 = newY1;
  x2 = newX2;
  y2 = newY2;
}
