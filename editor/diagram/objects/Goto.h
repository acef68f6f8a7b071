#pragma once

#include "ClassIds.h"
#include "ProgramObject.h"
#include "SharedName.h"

#include <classlib/FixedSizePool.h>

#include <classlib/Array.h>
#include <vok/VokRecords.h>

#include <cstdint>
#include <string>
#include <vector>

class GotoRouteCanvas;
class PowerBlock;
class Segment;
struct RoutePoint;

// A goto line from one output of its source block (its owner) to a target
// block of the same page, with its polyline of segments. The segment list
// runs against the direction of travel: index 0 ends at the target, the last
// segment starts at the source's output box.
class Goto final : public ProgramObject, public PooledObject<Goto> {
public:
  // Flag word.
  static constexpr int32_t kFlagGroupHeader = 0x1;  // no model twin
  static constexpr int32_t kFlagRoutePending = 0x2; // route before the next drawing
  static constexpr int32_t kFlagHandEdited = 0x4;
  static constexpr int32_t kFlagStub = 0x8;
  static constexpr int32_t kFlagLabelStub = 0x10;
  static constexpr int32_t kFlagNew = 0x20; // made from a model connection, not yet taken over

  // Binds the goto to the output; afterwards it has a target exactly when the
  // model side succeeded (adopt: the model's connection exists already).
  Goto(const PowerBlockOutputInfo& entry, PowerBlock* source, PowerBlock* target, bool adopt);
  // Name, colour and flags of another goto; no owner, target or segments.
  Goto(const Goto& other);
  // An empty goto that the program file reader fills.
  Goto();
  ~Goto() override;

  classType ClassId() const override { return kClassGoto; }

  // The model binding of construction, for a goto the file reader filled.
  void BindToOutput(const PowerBlockOutputInfo& entry, bool adopt);

  const char* GetName() const { return m_name.c_str(); }
  void SetName(const char* name) { m_name = name; }
  int32_t GetColor() const { return m_color; }
  void SetColor(int32_t color) { m_color = color; }
  int32_t GetFlags() const { return m_flags; }
  bool TestFlags(int32_t bits) const { return (m_flags & bits) != 0; }
  void SetFlags(int32_t bits) { m_flags |= bits; }
  void ClearFlags(int32_t bits) { m_flags &= ~bits; }
  void MarkForReroute() { SetFlags(kFlagRoutePending); }
  bool IsNotNew() const { return !TestFlags(kFlagNew); }
  bool IsRoutePending() const { return TestFlags(kFlagRoutePending); }
  bool IsStub() const { return TestFlags(kFlagStub | kFlagLabelStub); }

  PowerBlock* GetSource() const;
  PowerBlock* GetTarget() const { return m_target; }
  // Keeps the target's list of incoming gotos in step.
  void SetTarget(PowerBlock* target);
  // The target is being destroyed: forgotten without touching the model.
  void TargetDestroyed() {
    m_target = nullptr;
    m_targetGone = true;
  }

  // The segments, routed first when there are none or a route is pending.
  const InsertArray& GetSegments(GotoRouteCanvas& canvas);
  const InsertArray& Segments() const { return m_segments; }
  int SegmentCount() const { return m_segments.getItemsInContainer(); }
  Segment* SegmentAt(int index) const;
  int IndexOfSegment(const Segment& segment) const;

  // Segment editing; index -1 appends.
  Segment* AddSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int index);
  void MoveSegment(Segment& segment, int32_t x, int32_t y);
  void BreakSegment(Segment& segment, int32_t x, int32_t y);
  void JoinSegments(Segment& segment);
  void RemoveSegment(Segment& segment);
  void DestroySegments();

  // Routing on a canvas, in layout units.
  void Route(GotoRouteCanvas& canvas);
  // Lines routed so far in this process, so that tests can see the work.
  static long RoutesMade();
  bool ShiftManualRoute(int32_t x, int32_t y, int32_t tx, int32_t ty, int32_t w);
  void SimpleRoute(GotoRouteCanvas& canvas, int32_t a, int32_t b, int32_t c, int32_t d);
  bool AutoRoute(GotoRouteCanvas& canvas, int32_t a, int32_t b, int32_t c, int32_t d);
  void MergeCollinear();

private:
  bool ShiftTargetEnd(int32_t tx, int32_t ty, int32_t e, int32_t m);
  bool ShiftSourceEnd(int32_t x, int32_t y, int32_t e, int32_t m);
  void AppendPath(int32_t a, int32_t b, std::vector<RoutePoint>& path);

  // In this order the members leave no gaps (the colour fills the room the
  // base leaves): a page holds many goto lines.
  int32_t m_color = 0;
  SharedName m_name;
  InsertArray m_segments;
  PowerBlock* m_target = nullptr;
  int32_t m_flags = kFlagRoutePending;
  bool m_targetGone = false; // the model's connection is still this goto's to delete
};
