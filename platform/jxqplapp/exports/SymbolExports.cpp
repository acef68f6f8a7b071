// Exports: the symbols of the active program.

#include "ExportGuard.h"
#include "ModelNames.h"
#include "ModelSession.h"

#include <vok/VokApi.h>

using namespace vokmodel;

// Answers 1 when the symbol was added and 0 otherwise, not an error code. The symbol parameter is
// optional.
VOK_EXPORT int32_t VOKAPI vokAddSymbol(Symbol** symbol, const char* name, int32_t type, int32_t userDefined, int32_t id,
                                       int32_t global, int32_t hidden, void* variable) {
  // Done ahead of every check, so a failed call leaves null in the caller's pointer.
  if (symbol != nullptr)
    *symbol = nullptr;
  return Guarded<int32_t>(0, [&] {
    ModelProgram* program = Session().Active();
    // The validity test stands first, so IsNameInUse is asked only about names that passed it.
    if (program == nullptr || !IsValidSymbolName(name, vok::kMaxSymbolName) || program->IsNameInUse(name))
      return 0;
    // Type and id are narrowed to 16 bits, so larger values wrap: 65537 would be stored as 1.
    Symbol& added = program->AddSymbol(name, static_cast<int16_t>(type), static_cast<int16_t>(id), hidden, variable);
    // This is the address of the program's own symbol, not of a copy.
    if (symbol != nullptr)
      *symbol = &added;
    return 1;
  });
}

VOK_EXPORT int32_t VOKAPI vokDeleteSymbol(const char* name, int32_t type) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* program = Session().Active();
    if (program == nullptr)
      return vok::kErrNoActiveProgram;
    if (name == nullptr || !program->DeleteSymbol(name, static_cast<int16_t>(type)))
      return vok::kErrInvalidArgument;
    return vok::kOk;
  });
}

VOK_EXPORT Symbol* VOKAPI vokFindSymbol(const char* name) {
  return Guarded<Symbol*>(nullptr, [&]() -> Symbol* {
    ModelProgram* program = Session().Active();
    return program != nullptr && name != nullptr ? program->FindSymbol(name) : nullptr;
  });
}

// Answers 1 or 0, and -1 without an active program. A null name counts as not in use.
VOK_EXPORT int32_t VOKAPI vokIsNameInUse(const char* name) {
  return Guarded<int32_t>(-1, [&] {
    ModelProgram* program = Session().Active();
    if (program == nullptr)
      return -1;
    return name != nullptr && program->IsNameInUse(name) ? 1 : 0;
  });
}

// Gives the array size needed for vokGetATypeOfSymbols; no symbols may be added between the two
// calls.
VOK_EXPORT int32_t VOKAPI vokGetTreeSize(int32_t type) {
  return Guarded<int32_t>(-1, [&] {
    ModelProgram* program = Session().Active();
    if (program == nullptr)
      return -1;
    return static_cast<int32_t>(program->SymbolsOfType(static_cast<int16_t>(type)).size());
  });
}

VOK_EXPORT int32_t VOKAPI vokGetATypeOfSymbols(int32_t type, Symbol** symbols) {
  return Guarded<int32_t>(-1, [&] {
    ModelProgram* program = Session().Active();
    if (program == nullptr)
      return -1;
    const std::vector<Symbol*> found = program->SymbolsOfType(static_cast<int16_t>(type));
    // A null array is accepted when there is nothing to write. Otherwise it must hold every symbol
    // of the type, since the loop below writes them all and no capacity is passed.
    if (symbols == nullptr && !found.empty())
      return -1;
    for (std::size_t i = 0; i < found.size(); ++i)
      symbols[i] = found[i];
    return static_cast<int32_t>(found.size());
  });
}
