#pragma once

#include "ClassIds.h"
#include "ProgramObject.h"
#include "SharedName.h"

#include <classlib/FixedSizePool.h>
#include <classlib/SmallBlockAllocator.h>

#include <cstdint>
#include <memory>
#include <vector>

class PowerBlock;

// The output box of one output of a PowerBlock, owned by its block.
class GotoBlock final : public ProgramObject, public PooledObject<GotoBlock> {
public:
  GotoBlock(PowerBlock* owner, const char* outputName, bool shown);
  // An empty box that the program file reader fills.
  GotoBlock() = default;
  ~GotoBlock() override;

  classType ClassId() const override { return kClassGotoBlock; }

  const char* GetName() const { return m_name.c_str(); }
  void SetName(const char* name) { m_name = name; }
  // Kept in the program file and otherwise not interpreted.
  int32_t GetOffset() const { return m_offset; }
  void SetOffset(int32_t offset) { m_offset = offset; }
  // Nonzero while the box is drawn.
  int32_t GetShown() const { return m_shown; }
  void SetShown(int32_t shown) { m_shown = shown; }

private:
  // The two numbers first: they fill the room the base leaves before the name.
  int32_t m_offset = 0;
  int32_t m_shown = 0;
  SharedName m_name;
};

// A block's output boxes, one per output in the order of its outputs.
using GotoBlockArray = std::vector<std::unique_ptr<GotoBlock>, SmallBlockAllocator<std::unique_ptr<GotoBlock>>>;
