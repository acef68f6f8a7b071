#pragma once

#include "DisplayObject.h"

#include <classlib/FixedSizePool.h>

class PowerBlock;

// A PowerBlock on its page's canvas: its name, its icon and its type's name,
// stacked and centred. It lays itself out when it is built and again at
// every draw, so a new name or font shows at the next paint.
class PowerBlockObject final : public DisplayObject, public PooledObject<PowerBlockObject> {
public:
  // rect: the block's area as the program canvas computes it.
  PowerBlockObject(ObjectChild* canvas, PowerBlock* block, const RECT& rect);

  classType ClassId() const override { return kViewPowerBlock; }
  int DoAction(int x, int y, int kind) override;
  void Draw(HDC dc, const RECT& placement, const RECT* clip) override;
  // Inside the icon, name or type box; their right and bottom edges are outside.
  bool ContainsPoint(int x, int y) const override;
  bool Intersects(const RECT& rect) const override;
  bool CanDrag() const override { return true; }
  RECT AnchorRect() const override { return m_iconRect; }
  Hint HoverHint() const override;
  Hint DragHint() const override;
  Hint SelectHint() const override;

  PowerBlock* GetBlock() const;
  const RECT& NameRect() const { return m_nameRect; }
  const RECT& IconRect() const { return m_iconRect; }
  const RECT& TypeRect() const { return m_typeRect; }

private:
  void Layout();
  int OpenBlock();
  int EditBlock();

  RECT m_nameRect{};
  RECT m_iconRect{};
  RECT m_typeRect{};
};
