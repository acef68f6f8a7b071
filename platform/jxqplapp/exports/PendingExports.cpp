// Exports whose calling parts of the editor are not built yet: each answers
// the failure value its declaration names and sets ERROR_CALL_NOT_IMPLEMENTED.

#include "ExportGuard.h"

#include <vok/VokApi.h>

using namespace vokmodel;

namespace {
constexpr int32_t kFailedCount = -1;
constexpr int32_t kFailedAnswer = -1;
} // namespace

// Pages.
VOK_EXPORT int32_t VOKAPI vokGetPageType(vokHandleType, const char*) { return NotImplemented(kFailedAnswer); }
VOK_EXPORT int32_t VOKAPI vokSetPageType(vokHandleType, const char*, int32_t) {
  return NotImplemented(vok::kErrNotImplemented);
}
VOK_EXPORT int32_t VOKAPI vokPageInUse(vokHandleType) { return NotImplemented(kFailedAnswer); }
VOK_EXPORT int32_t VOKAPI vokGetAllPageNames(vokHandleType, const char**, int32_t) {
  return NotImplemented(kFailedCount);
}

// Blocks read from a file.
VOK_EXPORT const PowerBlockEntry* VOKAPI vokGetPowerBlockEntry(vokHandleType) {
  return NotImplemented<const PowerBlockEntry*>(nullptr);
}
VOK_EXPORT int32_t VOKAPI vokOpenCustomPB(const char*) { return NotImplemented(0); }

// Settings of a block.
VOK_EXPORT int32_t VOKAPI vokSDO(int32_t) { return NotImplemented(kFailedAnswer); }
VOK_EXPORT int32_t VOKAPI vokSDOGetSymbolOffset(int32_t, const char*) { return NotImplemented(kFailedAnswer); }
VOK_EXPORT void* VOKAPI vokSDOGetSymbolPtr(int32_t, const char*, vokHandleType, int32_t) {
  return NotImplemented<void*>(nullptr);
}
VOK_EXPORT char* VOKAPI vokSDOAllocateMem(int32_t, const char*, vokHandleType, int32_t) {
  return NotImplemented<char*>(nullptr);
}
VOK_EXPORT int32_t VOKAPI vokSDOGetSymbolType(int32_t, const char*) { return NotImplemented(kFailedAnswer); }
VOK_EXPORT const char* VOKAPI vokSDOGetOutputDataName(int32_t, int32_t, vokHandleType) {
  return NotImplemented<const char*>(nullptr);
}
VOK_EXPORT const char* VOKAPI vokSDOGetOutputDataConnection(int32_t, int32_t, vokHandleType) {
  return NotImplemented<const char*>(nullptr);
}

// Symbols and variables.
VOK_EXPORT int32_t VOKAPI vokRenameVoiceFaxItem(Symbol*, const char*) {
  return NotImplemented(vok::kErrNotImplemented);
}
VOK_EXPORT vokHandleType VOKAPI vokSelectVariable(int32_t, HWND) { return NotImplemented<vokHandleType>(nullptr); }
VOK_EXPORT int32_t VOKAPI vokGetVariableInfo(vokHandleType, char* name, int32_t capacity) {
  if (name != nullptr && capacity > 0)
    name[0] = '\0';
  return NotImplemented(vok::kErrNotImplemented);
}
VOK_EXPORT vokHandleType VOKAPI vokPickVoiceSentence(const char*, HWND) {
  return NotImplemented<vokHandleType>(nullptr);
}
VOK_EXPORT const char* VOKAPI vokGetSymbolName(vokHandleType) { return NotImplemented<const char*>(nullptr); }

// Queries of the find dialog.
VOK_EXPORT int32_t VOKAPI vokGetNumPBs(vokHandleType) { return NotImplemented(kFailedCount); }
VOK_EXPORT int32_t VOKAPI vokGetAllPBSymbols(vokHandleType, vokHandleType*, int32_t) {
  return NotImplemented(kFailedCount);
}
VOK_EXPORT int32_t VOKAPI vokIsPBComplete(vokHandleType) { return NotImplemented(kFailedAnswer); }
VOK_EXPORT int32_t VOKAPI vokGetPBType(vokHandleType) { return NotImplemented(vok::kNoBlockType); }
VOK_EXPORT const char* VOKAPI vokGetSBName(vokHandleType) { return NotImplemented<const char*>(nullptr); }
VOK_EXPORT int32_t VOKAPI vokIsPBUseVariable(vokHandleType, const char*) { return NotImplemented(kFailedAnswer); }
VOK_EXPORT int32_t VOKAPI vokIsPBUseVSentence(vokHandleType, const char*) { return NotImplemented(kFailedAnswer); }
VOK_EXPORT int32_t VOKAPI vokIsPBInPage(vokHandleType, const char*) { return NotImplemented(kFailedAnswer); }

// Library build.
VOK_EXPORT int32_t VOKAPI vokBuildLibrary(const char*, int32_t, vokLineStream*, int32_t, int32_t, int32_t) {
  return NotImplemented(vok::kErrNotImplemented);
}

// Commands and printing.
VOK_EXPORT int32_t VOKAPI vokDefineStructureCommand() { return NotImplemented(vok::kErrNotImplemented); }
VOK_EXPORT int32_t VOKAPI vokDefineDLLProtoCommand() { return NotImplemented(vok::kErrNotImplemented); }
VOK_EXPORT int32_t VOKAPI vokCustomPowerBlockCommand() { return NotImplemented(vok::kErrNotImplemented); }
