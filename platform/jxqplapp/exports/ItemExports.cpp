// Exports: the voice and fax item symbols of the active program.

#include "ExportGuard.h"
#include "ModelNames.h"
#include "ModelSession.h"

#include <vok/VokApi.h>

#include <algorithm>
#include <cstring>

using namespace vokmodel;

VOK_EXPORT int32_t VOKAPI vokRenameVoiceFaxItem(Symbol* symbol, const char* newName) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* program = Session().Active();
    if (program == nullptr)
      return vok::kErrNoActiveProgram;
    const std::vector<Symbol*> items = program->SymbolsOfType(vok::kSymbolVoiceFaxItem);
    // Only a symbol the program holds is written to.
    if (symbol == nullptr || std::find(items.begin(), items.end(), symbol) == items.end())
      return vok::kErrInvalidHandle;
    if (!IsValidSymbolName(newName, vok::kMaxSymbolName))
      return vok::kErrInvalidName;
    if (SameName(symbol->Name, newName))
      return vok::kOk;
    if (program->IsNameInUse(newName))
      return vok::kErrNameInUse;
    std::memset(symbol->Name, 0, sizeof symbol->Name);
    std::strncpy(symbol->Name, newName, vok::kMaxSymbolName);
    return vok::kOk;
  });
}
