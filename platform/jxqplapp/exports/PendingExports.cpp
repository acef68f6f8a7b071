// Exports whose calling parts of the editor are not built yet: each answers
// the failure value its declaration names and sets ERROR_CALL_NOT_IMPLEMENTED.

#include "ExportGuard.h"

#include <vok/VokApi.h>

using namespace vokmodel;

namespace {
constexpr int32_t kFailedCount = -1;
constexpr int32_t kFailedAnswer = -1;
} // namespace

VOK_EXPORT vokHandleType VOKAPI vokSelectVariable(int32_t, HWND) { return NotImplemented<vokHandleType>(nullptr); }
VOK_EXPORT int32_t VOKAPI vokGetVariableInfo(vokHandleType, char* name, int32_t capacity) {
  if (name != nullptr && capacity > 0)
    name[0] = '\0';
  return NotImplemented(vok::kErrNotImplemented);
}
VOK_EXPORT vokHandleType VOKAPI vokPickVoiceSentence(const char*, HWND) {
  return NotImplemented<vokHandleType>(nullptr);
}

// Queries of the find dialog.
