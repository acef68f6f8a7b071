#pragma once

#include "ClassIds.h"
#include "Icon.h"

#include <vok/VokRecords.h>

// The palette icon of one block type. The block description is the
// catalogue's (not owned); blocks placed from the icon share it.
class PowerBlockIcon : public Icon {
public:
  // Room a default name needs, its zero included.
  static constexpr int kDefaultNameBufferSize = 20;
  static constexpr int kMaxDefaultNameLength = 15;

  explicit PowerBlockIcon(const PowerBlockInfo* info);
  // An icon under another name, label and bitmap over the same kind of description.
  PowerBlockIcon(const PowerBlockInfo* info, const char* name, const char* label, const char* bitmapName);

  classType ClassId() const override { return kClassPowerBlockIcon; }

  const PowerBlockInfo* GetInfo() const { return m_info; }
  int32_t GetBlockType() const { return m_info->blockType; }

  // Writes the lowest-numbered name of the type's prefix that the model does
  // not know on the active page into buffer (kDefaultNameBufferSize bytes at
  // least); answers 0.
  int MakeDefaultName(char* buffer) const;

private:
  const PowerBlockInfo* m_info;
};

// The prefix of the default names of a block type ("Block" for the types the
// table does not list).
const char* DefaultNamePrefix(int32_t type);
