#pragma once

#include "DisplayObject.h"

#include <classlib/FixedSizePool.h>

class Goto;
class Segment;

// One segment of a goto line; listed with its goto too. A routed page has
// several segments a goto, so these views come from a pool.
class LineSegmentObject final : public DisplayObject, public PooledObject<LineSegmentObject> {
public:
  static constexpr int kLayer = 4;

  LineSegmentObject(ObjectChild* canvas, Segment* segment, const RECT& rect, bool horizontal);

  classType ClassId() const override { return kViewLineSegment; }
  int DoAction(int x, int y, int kind) override;
  void Draw(HDC dc, const RECT& placement, const RECT* clip) override;
  bool ShowsObject(const UIObject* object) const override;
  int Layer() const override { return kLayer; }
  Hint HoverHint() const override;
  Hint DragHint() const override;
  Hint SelectHint() const override;

  Segment* GetSegment() const;
  // The goto it is listed with.
  Goto* GetGoto() const;
  bool IsHorizontal() const { return m_horizontal; }

private:
  bool m_horizontal;
};

// The handle at a segment's end, drawn only while its line is edited.
class LineBlockObject final : public DisplayObject, public PooledObject<LineBlockObject> {
public:
  static constexpr int kLayer = 5;

  LineBlockObject(ObjectChild* canvas, Segment* segment, const RECT& rect);

  classType ClassId() const override { return kViewLineBlock; }
  int DoAction(int x, int y, int kind) override;
  void Draw(HDC dc, const RECT& placement, const RECT* clip) override;
  bool ShowsObject(const UIObject* object) const override;
  int Layer() const override { return kLayer; }
  Hint HoverHint() const override;
  Hint SelectHint() const override;

  Segment* GetSegment() const;
  // The goto it is listed with.
  Goto* GetGoto() const;
};

// The name of a label stub's target, at the stub's end.
class LineLabelObject : public DisplayObject {
public:
  static constexpr int kLayer = 3;

  LineLabelObject(ObjectChild* canvas, Goto* gotoLine, const RECT& rect);

  classType ClassId() const override { return kViewLineLabel; }
  void Draw(HDC dc, const RECT& placement, const RECT* clip) override;
  int Layer() const override { return kLayer; }

  Goto* GetGoto() const;
};
