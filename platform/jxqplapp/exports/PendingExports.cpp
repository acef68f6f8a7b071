// Exports whose calling parts of the editor are not built yet: each answers
// the failure value its declaration names and sets ERROR_CALL_NOT_IMPLEMENTED.

#include "ExportGuard.h"

#include <vok/VokApi.h>

using namespace vokmodel;

namespace {
constexpr int32_t kFailedCount = -1;
constexpr int32_t kFailedAnswer = -1;
} // namespace


// Symbols and variables.
VOK_EXPORT int32_t VOKAPI vokAddSymToClipboard(const char*) { return NotImplemented(vok::kErrNotImplemented); }
VOK_EXPORT int32_t VOKAPI vokReferenceVariable(const char*, int32_t) { return NotImplemented(vok::kErrNotImplemented); }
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
VOK_EXPORT int32_t VOKAPI vokItsAReservedPB(const char*) { return NotImplemented(kFailedAnswer); }

// Model clipboard.
VOK_EXPORT int32_t VOKAPI vokEmptyClipboard() { return NotImplemented(vok::kErrNotImplemented); }
VOK_EXPORT int32_t VOKAPI vokSetClipType(int32_t) { return NotImplemented(vok::kErrNotImplemented); }
VOK_EXPORT int32_t VOKAPI vokCopyPowerblocks(const char*) { return NotImplemented(vok::kErrNotImplemented); }
VOK_EXPORT int32_t VOKAPI vokPageToCopy(const char*, int32_t) { return NotImplemented(vok::kErrNotImplemented); }
VOK_EXPORT int32_t VOKAPI vokSetupPasteSuperVerBlock(int32_t) { return NotImplemented(vok::kErrNotImplemented); }
VOK_EXPORT int32_t VOKAPI vokPastePowerblocks(int32_t, int32_t) { return NotImplemented(vok::kErrNotImplemented); }
VOK_EXPORT const char* VOKAPI vokCheckForSuperVerInCopy(const char*, const char*) {
  return NotImplemented<const char*>(nullptr);
}
VOK_EXPORT int32_t VOKAPI vokCanIPaste(int32_t) { return NotImplemented(0); }
VOK_EXPORT int32_t VOKAPI vokIsSuperBeingPasted(const char*) { return NotImplemented(0); }
VOK_EXPORT int32_t VOKAPI vokWhatIsNewName(const char*, char* newName) {
  if (newName != nullptr)
    newName[0] = '\0';
  return NotImplemented(vok::kErrNotImplemented);
}
VOK_EXPORT int32_t VOKAPI vokGetAllNameConflicts(TClipInfo**, int32_t) { return NotImplemented(kFailedCount); }
VOK_EXPORT int32_t VOKAPI vokGetClipboardList(TClipInfo**, int32_t) { return NotImplemented(kFailedCount); }
