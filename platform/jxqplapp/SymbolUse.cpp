/*
 * Resolves a name to a symbol of the wanted type, then searches a block's text settings for that
 * symbol's name.
 */
#include "SymbolUse.h"

#include "ModelNames.h"
#include "ModelProgram.h"

namespace vokmodel {

Symbol* FindSymbolOfType(const ModelProgram& program, const char* name, int16_t type) {
  if (name == nullptr)
    return nullptr;
  Symbol* symbol = program.FindSymbol(name);
  return symbol != nullptr && symbol->Type == type ? symbol : nullptr;
}

bool BlockUsesSymbol(const ModelBlock& block, const char* name, int16_t type) {
  // Without a matching symbol the answer is false, even if a setting happens to hold the same
  // text.
  const Symbol* symbol = FindSymbolOfType(block.Program(), name, type);
  if (symbol == nullptr)
    return false;
  const BlockSettingsStore& settings = block.Settings();
  for (std::size_t i = 0; i < settings.Size(); ++i) {
    // Only settings stored as characters can name a symbol.
    if (settings.Definition(i)->storage != SymbolStorage::Char)
      continue;
    bool has = false;
    const std::string value = settings.ValueText(i, has);
    if (has && SameName(value, symbol->Name))
      return true;
  }
  return false;
}

} // namespace vokmodel
