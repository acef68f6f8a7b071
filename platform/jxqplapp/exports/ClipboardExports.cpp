// Exports: the model clipboard, and the symbol and block operations that
// copying and pasting reach.

#include "ExportGuard.h"
#include "ModelClipboard.h"
#include "ModelNames.h"
#include "ModelSession.h"
#include "Notifier.h"

#include <vok/VokApi.h>

#include <cstring>

using namespace vokmodel;

namespace {

// The program the copy comes from: the active one, never the clipboard.
ModelProgram* CopySource() {
  // Null when nothing is active or the clipboard itself is active, so no operation has the
  // clipboard as both ends. The paste exports use it for their target as well.
  ModelProgram* active = Session().Active();
  return active != nullptr && active != Session().Clipboard() ? active : nullptr;
}

} // namespace

VOK_EXPORT int32_t VOKAPI vokEmptyClipboard() {
  return Guarded<int32_t>(vok::kErrInternal, [] {
    Clipboard().Empty(Session().Clipboard());
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokSetClipType(int32_t clipType) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    // Other values are refused before the clipboard's state is touched.
    if (clipType != ModelClipboard::kClipBlocks && clipType != ModelClipboard::kClipPage)
      return vok::kErrInvalidArgument;
    // The source may be null here and is passed on as it is, unlike in the copy calls, which
    // refuse to go on without one.
    Clipboard().SetClipType(clipType, CopySource());
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokCopyPowerblocks(const char* modelName) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* source = CopySource();
    ModelProgram* clipboard = Session().Clipboard();
    // A missing program is reported before a missing name, so a call with both gets
    // kErrNoActiveProgram.
    if (source == nullptr || clipboard == nullptr)
      return vok::kErrNoActiveProgram;
    if (modelName == nullptr)
      return vok::kErrInvalidArgument;
    return Clipboard().CopyBlock(*source, *clipboard, modelName);
  });
}

VOK_EXPORT int32_t VOKAPI vokPageToCopy(const char* pageName, int32_t mode) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* source = CopySource();
    if (source == nullptr)
      return vok::kErrNoActiveProgram;
    if (pageName == nullptr)
      return vok::kErrInvalidArgument;
    return Clipboard().PageToCopy(*source, pageName, mode);
  });
}

VOK_EXPORT int32_t VOKAPI vokSetupPasteSuperVerBlock(int32_t on) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    // Any nonzero value switches it on.
    Clipboard().SetPastePage(on != 0);
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokPastePowerblocks(int32_t pageMode, int32_t applicationId) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    // The active program is the receiving end here. Pasting while the clipboard is the active
    // program is refused with kErrNoActiveProgram.
    ModelProgram* target = CopySource();
    ModelProgram* clipboard = Session().Clipboard();
    if (target == nullptr || clipboard == nullptr)
      return vok::kErrNoActiveProgram;
    return Clipboard().Paste(*clipboard, *target, pageMode);
  });
}

VOK_EXPORT const char* VOKAPI vokCheckForSuperVerInCopy(const char* blockName, const char* pageName) {
  return Guarded<const char*>(nullptr, [&]() -> const char* {
    ModelProgram* source = CopySource();
    ModelProgram* clipboard = Session().Clipboard();
    // Null covers bad arguments and missing programs too, so the caller cannot tell these from
    // each other.
    if (source == nullptr || clipboard == nullptr || blockName == nullptr || pageName == nullptr)
      return nullptr;
    return Clipboard().PageNeededFor(*source, *clipboard, blockName, pageName);
  });
}

VOK_EXPORT int32_t VOKAPI vokCanIPaste(int32_t kind) {
  // A missing clipboard or an internal failure answers 0, the same as "cannot paste", so the
  // caller needs no error handling.
  return Guarded<int32_t>(0, [&] {
    const ModelProgram* clipboard = Session().Clipboard();
    return clipboard != nullptr && Clipboard().CanPaste(*clipboard, kind) ? 1 : 0;
  });
}

VOK_EXPORT int32_t VOKAPI vokIsSuperBeingPasted(const char* pageName) {
  return Guarded<int32_t>(0, [&] {
    ModelProgram* target = CopySource();
    const ModelProgram* clipboard = Session().Clipboard();
    // Missing programs or a null name count as "not being pasted" rather than as an error.
    if (target == nullptr || clipboard == nullptr || pageName == nullptr)
      return 0;
    return Clipboard().IsPageBeingPasted(*clipboard, *target, pageName) ? 1 : 0;
  });
}

VOK_EXPORT int32_t VOKAPI vokWhatIsNewName(const char* oldName, char* newName) {
  if (newName == nullptr)
    return vok::kErrInvalidArgument;
  // Cleared before the guarded part, so the caller finds an empty string, not old contents,
  // whenever a later step fails.
  newName[0] = '\0';
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    if (oldName == nullptr)
      return vok::kErrInvalidArgument;
    const std::string name = Clipboard().NewNameOf(oldName);
    // The caller's buffer must hold kNameBufferSize bytes whatever the name's length, because
    // strncpy fills the unused rest with zeros. A longer name is cut, and the line below ends it.
    std::strncpy(newName, name.c_str(), vok::kNameBufferSize - 1);
    newName[vok::kNameBufferSize - 1] = '\0';
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokGetAllNameConflicts(TClipInfo** list, int32_t capacity) {
  return Guarded<int32_t>(-1, [&] {
    ModelProgram* target = CopySource();
    const ModelProgram* clipboard = Session().Clipboard();
    // Failure is -1 because the other answers come from Conflicts, where 0 must stay free to mean
    // none.
    if (target == nullptr || clipboard == nullptr)
      return -1;
    return Clipboard().Conflicts(*clipboard, *target, list, capacity);
  });
}

VOK_EXPORT int32_t VOKAPI vokGetClipboardList(TClipInfo** list, int32_t capacity) {
  return Guarded<int32_t>(-1, [&] {
    const ModelProgram* clipboard = Session().Clipboard();
    // Needs only the clipboard, so it also answers when no program is active.
    return clipboard != nullptr ? Clipboard().Items(*clipboard, list, capacity) : -1;
  });
}

VOK_EXPORT int32_t VOKAPI vokAddSymToClipboard(const char* name) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* source = CopySource();
    ModelProgram* clipboard = Session().Clipboard();
    if (source == nullptr || clipboard == nullptr)
      return vok::kErrNoActiveProgram;
    if (name == nullptr)
      return vok::kErrInvalidArgument;
    return Clipboard().AddSymbol(*source, *clipboard, name);
  });
}

// Moves a symbol's reference count by delta, which may be negative. It works on the active program
// directly, without CopySource's test for the clipboard.
VOK_EXPORT int32_t VOKAPI vokReferenceVariable(const char* name, int32_t delta) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* program = Session().Active();
    if (program == nullptr)
      return vok::kErrNoActiveProgram;
    if (name == nullptr)
      return vok::kErrInvalidArgument;
    if (Symbol* symbol = program->FindSymbol(name)) {
      // Added in 32 bits and then clamped to the field's range: a count of 2 with delta -5 becomes
      // 0, and 32760 with delta 100 becomes 32767 instead of wrapping to a negative value.
      const int32_t count = symbol->RefCnt + delta;
      symbol->RefCnt = static_cast<int16_t>(count < 0 ? 0 : (count > INT16_MAX ? INT16_MAX : count));
      return vok::kOk;
    }
    // An imported application's block counts on its library.
    return program->FindLibrary(name) != nullptr ? vok::kOk : vok::kErrInvalidArgument;
  });
}

VOK_EXPORT int32_t VOKAPI vokItsAReservedPB(const char* name) {
  return Guarded<int32_t>(-1, [&] {
    // A null name is an error of its own, not a "not reserved".
    if (name == nullptr)
      return -1;
    return IsReservedBlockName(name) ? 1 : 0;
  });
}

VOK_EXPORT int32_t VOKAPI vokUpdatePBInfo(vokHandleType block) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    const ModelBlock* b = FindBlock(block);
    if (b == nullptr)
      return vok::kErrInvalidHandle;
    // The editor brings the block's gotos in line with its connections.
    const ModelProgram& program = b->Program();
    // Only queues a notification for the program's window. kOk means the request was queued, not
    // that the gotos have been updated yet.
    Notifications().QueueBlock(program.Window(), vok::kNotifyBlockOutputs, program.Handle(), b->Handle());
    return vok::kOk;
  });
}
