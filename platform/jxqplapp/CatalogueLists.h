#pragma once

// The catalogue in the records the editor reads: block descriptions and the
// group lists of vokGetPowerBlockList.

#include "BlockCatalogue.h"

#include <vok/VokRecords.h>

#include <string>
#include <vector>

namespace vokmodel {

// One output of a block as it stands (a definition's, or one made by the model).
struct OutputView {
  const char* name;
  uint8_t flags;
  uint8_t group;
  bool optional;
};

std::vector<OutputView> OutputsOf(const BlockTypeDef& def);
// The same, and the outputs that carry connections (group headers left out),
// kept for the process: blocks ask for them per goto.
const std::vector<OutputView>& StoredOutputsOf(const BlockTypeDef& def);
const std::vector<const char*>& ModelOutputsOf(const BlockTypeDef& def);

// Fills info whole: names, type, and the outputs numbered from bit 1 on.
void FillInfo(PowerBlockInfo& info, const char* typeName, const char* label, const char* bitmapName, int16_t type,
              const std::vector<OutputView>& outputs);

// The groups of a block list that the features allow, empty groups left out.
// The records are kept for the process; equal requests share them.
std::vector<IconGroupInfo*> BuildBlockList(int32_t kind, const FeatureSet& features);

} // namespace vokmodel
