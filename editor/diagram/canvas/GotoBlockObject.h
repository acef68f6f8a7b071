#pragma once

#include "DisplayObject.h"

#include <classlib/FixedSizePool.h>

class GotoBlock;
class PowerBlock;

// The box of one shown output of a block; it is listed with the block too,
// so the block's changes reach it. Boxes come from a pool.
class GotoBlockObject final : public DisplayObject, public PooledObject<GotoBlockObject> {
public:
  static constexpr int kLayer = 5;

  GotoBlockObject(ObjectChild* canvas, GotoBlock* box, const RECT& rect, PowerBlock* block);

  classType ClassId() const override { return kViewGotoBlock; }
  void Draw(HDC dc, const RECT& placement, const RECT* clip) override;
  bool ShowsObject(const UIObject* object) const override;
  int Layer() const override { return kLayer; }
  Hint HoverHint() const override;
  Hint SelectHint() const override;

  GotoBlock* GetGotoBlock() const;
  // The block it is listed with.
  PowerBlock* GetBlock() const;
  // The single small output of a type with fewer than 2 outputs.
  bool IsSquare() const { return m_rect.right - m_rect.left == m_rect.bottom - m_rect.top; }

private:
  void DrawSquare(HDC dc, bool selected);
  void DrawBox(HDC dc, bool selected, const RECT* clip);
};
