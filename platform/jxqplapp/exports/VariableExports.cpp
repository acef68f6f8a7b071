// Exports: the pickers of the active program's variables and voice sentences.

#include "ExportGuard.h"
#include "ModelSession.h"
#include "SymbolPicker.h"
#include "jxqplapp_ids.h"

#include <vok/VokApi.h>

#include <cstring>

using namespace vokmodel;

// The model keeps no data types of its variables: every filter lists them all.
VOK_EXPORT vokHandleType VOKAPI vokSelectVariable(int32_t, HWND owner) {
  return Guarded<vokHandleType>(nullptr, [&]() -> vokHandleType {
    const ModelProgram* program = Session().Active();
    return program != nullptr ? PickSymbol(owner, *program, vok::kSymbolVariable, IDS_PICK_VARIABLE_CAPTION, nullptr)
                              : nullptr;
  });
}

// A name that does not fit is not cut: a cut one would name another variable.
VOK_EXPORT int32_t VOKAPI vokGetVariableInfo(vokHandleType variable, char* name, int32_t capacity) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    if (name == nullptr || capacity <= 0)
      return vok::kErrInvalidArgument;
    name[0] = '\0';
    const Symbol* symbol = FindSymbol(variable);
    if (symbol == nullptr || symbol->Type != vok::kSymbolVariable)
      return vok::kErrInvalidHandle;
    const std::size_t length = std::strlen(symbol->Name);
    if (length >= static_cast<std::size_t>(capacity))
      return vok::kErrInvalidArgument;
    std::memcpy(name, symbol->Name, length + 1);
    return vok::kOk;
  });
}

VOK_EXPORT vokHandleType VOKAPI vokPickVoiceSentence(const char* initialName, HWND owner) {
  return Guarded<vokHandleType>(nullptr, [&]() -> vokHandleType {
    const ModelProgram* program = Session().Active();
    return program != nullptr
               ? PickSymbol(owner, *program, vok::kSymbolVoiceSentence, IDS_PICK_SENTENCE_CAPTION, initialName)
               : nullptr;
  });
}
