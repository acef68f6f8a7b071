/*
 * Turns a block's outgoing connections into report lines and looks up display texts in tables.
 * SettingLines resolves the handle of each output through the session's FindBlock; the current
 * tables are one static record that all callers share.
 */
#include "ModelPrint.h"

#include "ModelBlock.h"
#include "ModelPage.h"
#include "ModelProgram.h"
#include "ModelSession.h"
#include "ModelStrings.h"
#include "jxqplapp_ids.h"

namespace vokmodel {

ComboTablesSetting& CurrentComboTables() {
  static ComboTablesSetting setting;
  return setting;
}

std::string ComboText(const ComboStruct* table, int16_t id) {
  if (table == nullptr)
    return "";
  // The table carries no length: the scan ends at the kComboEnd id, so a table without that entry
  // would be read past its end.
  for (const ComboStruct* entry = table; entry->id != ComboStruct::kComboEnd; ++entry)
    if (entry->id == id)
      return entry->text != nullptr ? entry->text : "";
  return "";
}

std::vector<std::string> SettingLines(const ModelBlock& block) {
  std::vector<std::string> lines;
  for (const char* output : block.ModelOutputs()) {
    const vokHandleType target = block.ConnectionOf(output);
    const ModelBlock* targetBlock = target != nullptr ? FindBlock(target) : nullptr;
    const std::string line = std::string(output) + ": ";
    lines.push_back(targetBlock != nullptr ? line + targetBlock->Name()
                                           : line + FormatModelString(IDS_PRINT_NOT_CONNECTED, ""));
  }
  // A block without model outputs still yields one line, so the result is never empty.
  if (lines.empty())
    lines.push_back(FormatModelString(IDS_PRINT_NO_SETTINGS, ""));
  return lines;
}

} // namespace vokmodel
