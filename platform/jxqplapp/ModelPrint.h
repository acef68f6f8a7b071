#pragma once

// The model's printing of one block's settings for the block report: the
// name tables of the block about to be printed, and its lines on a printer
// page from a given height on.

#include <vok/VokRecords.h>

#include <windows.h>

#include <string>
#include <vector>

struct PrintState;

namespace vokmodel {

class ModelBlock;

// The tables handed in last; each is the caller's and lives while the
// block prints.
struct ComboTablesSetting {
  int32_t kind = 0;
  const ComboStruct* tables[5] = {};
};
ComboTablesSetting& CurrentComboTables();

// The text of an entry's id in a table; empty when the table has none.
std::string ComboText(const ComboStruct* table, int16_t id);

// The lines the block's settings print as.
std::vector<std::string> SettingLines(const ModelBlock& block);

} // namespace vokmodel
