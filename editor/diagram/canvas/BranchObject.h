#pragma once

#include "DisplayObject.h"

#include <classlib/FixedSizePool.h>

#include <memory>

class PowerBlock;

// The three-dimensional bus from a block's icon to the left edges of its
// output boxes. It is never hit. Buses come from a pool.
class BranchObject final : public DisplayObject, public PooledObject<BranchObject> {
public:
  // Copies the n end points; without memory for them it keeps none.
  BranchObject(ObjectChild* canvas, PowerBlock* block, const RECT& rect, const POINT& start, const POINT* ends, int n);

  classType ClassId() const override { return kViewBranch; }
  void Draw(HDC dc, const RECT& placement, const RECT* clip) override;
  bool ContainsPoint(int, int) const override { return false; }

  const POINT& Start() const { return m_start; }
  int EndCount() const { return m_count; }
  const POINT& End(int i) const { return Ends()[i]; }

private:
  // Most blocks have a few outputs: their ends live in the bus itself.
  static constexpr int kFewEnds = 4;

  const POINT* Ends() const { return m_ends ? m_ends.get() : m_few; }

  POINT m_start;
  int m_count = 0;
  POINT m_few[kFewEnds]{};
  std::unique_ptr<POINT[]> m_ends;
};
