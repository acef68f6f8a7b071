#pragma once

#include "ClassIds.h"
#include "ProgramObject.h"

#include <classlib/FixedSizePool.h>

#include <cstdint>

class Goto;

// A straight piece of a goto line from (x1, y1) to (x2, y2), in layout units,
// pointing in the direction of travel. Owned by its goto.
class Segment final : public ProgramObject, public PooledObject<Segment> {
public:
  // Directions; a segment of zero length counts as up.
  static constexpr int kRight = 1;
  static constexpr int kDown = 2;
  static constexpr int kLeft = 4;
  static constexpr int kUp = 8;
  static constexpr int kHorizontal = kRight | kLeft;
  static constexpr int kVertical = kDown | kUp;

  Segment(Goto* owner, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // An empty segment that the program file reader fills.
  Segment() = default;
  ~Segment() override;

  classType ClassId() const override { return kClassSegment; }

  int Direction() const;
  bool IsHorizontal() const { return (Direction() & kHorizontal) != 0; }
  bool IsVertical() const { return (Direction() & kVertical) != 0; }
  // True only for a segment of zero length.
  bool IsPoint() const;
  // The segment that enters the target: index 0 of its goto's list.
  bool IsFirst() const;

  void Set(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void SetStart(int32_t x, int32_t y) {
    x1 = x;
    y1 = y;
  }
  void SetEnd(int32_t x, int32_t y) {
    x2 = x;
    y2 = y;
  }
  void Offset(int32_t dx, int32_t dy) { Set(x1 + dx, y1 + dy, x2 + dx, y2 + dy); }

  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
};
