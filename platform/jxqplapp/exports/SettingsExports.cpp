// Exports: the settings symbols of a block and the outputs as the settings
// record lists them.

#include "ExportGuard.h"
#include "HandleRegistry.h"
#include "ModelBlock.h"
#include "ModelSession.h"
#include "TextPool.h"

#include <vok/VokApi.h>

using namespace vokmodel;

namespace {

// Valid indexes start at 0, so -1 cannot be mistaken for one, and callers test for index >= 0.
constexpr int32_t kFailed = -1;

// The symbol's index in the block's store, -1 when the type, block, name or
// offset do not belong together.
int32_t SymbolAt(int32_t type, const char* symbolName, ModelBlock* block, int32_t offset) {
  // The index comes from the type's definition but is used on the block's store. With a block of
  // another type it would address an unrelated cell.
  if (block == nullptr || block->Type() != type)
    return kFailed;
  const BlockTypeDef* def = FindBlockType(type);
  if (def == nullptr)
    return kFailed;
  const int32_t index = SymbolIndex(*def, symbolName);
  // The offset is a cross-check, not a shortcut: a symbol at index 3 is accepted with offset 3,
  // while offset 4 gives kFailed.
  return index >= 0 && index == offset ? index : kFailed;
}

// Output index of a block of the type; no name when there is none.
OutputView OutputOf(int32_t type, int32_t index, vokHandleType block) {
  const ModelBlock* b = FindBlock(block);
  if (b == nullptr || b->Type() != type || index < 0)
    return OutputView{};
  // Outputs receives this vector as working room and returns a reference, so room must live until
  // the chosen view has been copied out.
  std::vector<OutputView> room;
  const std::vector<OutputView>& outputs = b->Outputs(room);
  // The cast to an unsigned type relies on the negative indexes having been refused above; -1
  // would otherwise turn into a huge number.
  return static_cast<std::size_t>(index) < outputs.size() ? outputs[static_cast<std::size_t>(index)] : OutputView{};
}

} // namespace

VOK_EXPORT int32_t VOKAPI vokSDO(int32_t) { return kFailed; }

// Gives the offset that vokSDOGetSymbolPtr and vokSDOAllocateMem expect back together with the
// same type and name.
VOK_EXPORT int32_t VOKAPI vokSDOGetSymbolOffset(int32_t type, const char* symbolName) {
  return Guarded<int32_t>(kFailed, [&] {
    const BlockTypeDef* def = FindBlockType(type);
    return def != nullptr ? SymbolIndex(*def, symbolName) : kFailed;
  });
}

VOK_EXPORT int32_t VOKAPI vokSDOGetSymbolType(int32_t type, const char* symbolName) {
  return Guarded<int32_t>(kFailed, [&]() -> int32_t {
    const BlockTypeDef* def = FindBlockType(type);
    // An unknown type and an unknown symbol both end as a negative index, so index >= 0 below also
    // proves that def is not null.
    const int32_t index = def != nullptr ? SymbolIndex(*def, symbolName) : kFailed;
    return index >= 0 ? def->symbols[index].symbolType : kFailed;
  });
}

// The caller gets the address of the cell in the block's settings, or null when type, name, block
// and offset do not match.
VOK_EXPORT void* VOKAPI vokSDOGetSymbolPtr(int32_t type, const char* symbolName, vokHandleType block, int32_t offset) {
  return Guarded<void*>(nullptr, [&]() -> void* {
    ModelBlock* b = FindBlock(block);
    const int32_t index = SymbolAt(type, symbolName, b, offset);
    return index >= 0 ? b->Settings().Cell(static_cast<std::size_t>(index)) : nullptr;
  });
}

// Takes the same four matching arguments as vokSDOGetSymbolPtr, but has the settings allocate text
// for the symbol's index.
VOK_EXPORT char* VOKAPI vokSDOAllocateMem(int32_t type, const char* symbolName, vokHandleType block, int32_t offset) {
  return Guarded<char*>(nullptr, [&]() -> char* {
    ModelBlock* b = FindBlock(block);
    const int32_t index = SymbolAt(type, symbolName, b, offset);
    return index >= 0 ? b->Settings().AllocateText(static_cast<std::size_t>(index)) : nullptr;
  });
}

VOK_EXPORT const char* VOKAPI vokSDOGetOutputDataName(int32_t type, int32_t index, vokHandleType block) {
  return Guarded<const char*>(nullptr, [&]() -> const char* {
    const OutputView output = OutputOf(type, index, block);
    return output.name;
  });
}

// Three answers are possible: null when there is no such output, an empty text when the output
// leads to no block, and otherwise the name of the block it leads to.
VOK_EXPORT const char* VOKAPI vokSDOGetOutputDataConnection(int32_t type, int32_t index, vokHandleType block) {
  return Guarded<const char*>(nullptr, [&]() -> const char* {
    const OutputView output = OutputOf(type, index, block);
    if (output.name == nullptr)
      return nullptr;
    // The inner FindBlock needs no null test, because OutputOf returns a name only after finding
    // this same block.
    const ModelBlock* target = FindBlock(FindBlock(block)->ConnectionOf(output.name));
    return target != nullptr ? Intern(target->Name()) : "";
  });
}
