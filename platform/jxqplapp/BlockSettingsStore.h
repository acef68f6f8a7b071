#pragma once

// The settings of one block: one storage cell per symbol of its type, in the
// order of the catalogue. A number symbol's cell holds the number itself; a
// text symbol's cell is a buffer of vok::kSymbolTextCapacity characters that
// the library alone allocates and frees, absent until the first allocation.

#include "BlockCatalogue.h"

#include <classlib/SmallBlockAllocator.h>

#include <memory>
#include <string>
#include <vector>

namespace vokmodel {

class BlockSettingsStore {
public:
  explicit BlockSettingsStore(const BlockTypeDef* def);

  std::size_t Size() const { return m_cells.size(); }
  const SymbolDef* Definition(std::size_t index) const;
  // The storage of the symbol: the number, or the text buffer (null when none yet).
  void* Cell(std::size_t index);
  // Frees the text buffer and gives the symbol a new empty one.
  char* AllocateText(std::size_t index);

  // The value as the program file keeps it: a number in decimal, a text as
  // it is; has is false for a text symbol without a buffer and for a number
  // at its initial value.
  std::string ValueText(std::size_t index, bool& has) const;
  // Takes a value of the program file; false when it does not fit the symbol.
  bool SetValueText(std::size_t index, const std::string& text);
  // Takes every value of a store of the same block type (a copy or a paste);
  // a store of another type is left alone.
  void CopyFrom(const BlockSettingsStore& other);

private:
  struct SymbolCell {
    int16_t int16 = 0;
    int32_t int32 = 0;
    std::unique_ptr<char[]> text;
  };
  const BlockTypeDef* m_def;
  std::vector<SymbolCell, SmallBlockAllocator<SymbolCell>> m_cells;
};

} // namespace vokmodel
