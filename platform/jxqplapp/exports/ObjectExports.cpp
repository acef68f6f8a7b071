// Exports: programs, pages and PowerBlocks.

#include "ExportGuard.h"
#include "ModelEdits.h"
#include "ModelNames.h"
#include "ModelSession.h"

#include <vok/VokApi.h>

using namespace vokmodel;

// Programs -------------------------------------------------------------------

VOK_EXPORT vokHandleType VOKAPI vokAddProgram(HWND window, int32_t kind) {
  return Guarded<vokHandleType>(nullptr, [&]() -> vokHandleType {
    // Another kind is turned away before the session is touched, so a null answer here leaves no
    // half-made program behind.
    if (kind != vok::kProgramForEditing && kind != vok::kProgramClipboard)
      return nullptr;
    return Session().AddProgram(window, kind).Handle();
  });
}

// Chooses the program for the exports that take no program handle, such as vokCreatePage,
// vokFindPage and vokCreatePowerBlock.
VOK_EXPORT int32_t VOKAPI vokActivateProgram(vokHandleType program) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* p = FindProgram(program);
    if (p == nullptr)
      return vok::kErrInvalidHandle;
    Session().Activate(*p);
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokRemoveProgram(vokHandleType program) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* p = FindProgram(program);
    if (p == nullptr)
      return vok::kErrInvalidHandle;
    Session().RemoveProgram(*p);
    return vok::kOk;
  });
}

// Pages ----------------------------------------------------------------------

VOK_EXPORT vokHandleType VOKAPI vokCreatePage(const char* name, int32_t modelKind, int32_t flag) {
  return Guarded<vokHandleType>(nullptr, [&]() -> vokHandleType {
    ModelProgram* program = Session().Active();
    if (program == nullptr)
      return nullptr;
    // CreatePage needs a place for its reason, but this export has no parameter to pass it on; its
    // caller sees just null.
    int32_t error = vok::kOk;
    ModelPage* page = CreatePage(*program, name, modelKind, flag, error);
    return page != nullptr ? page->Handle() : nullptr;
  });
}

VOK_EXPORT int32_t VOKAPI vokActivatePage(vokHandleType page) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelPage* p = FindPage(page);
    if (p == nullptr)
      return vok::kErrInvalidHandle;
    // Both steps are needed: the exports without a handle go from the active program to that
    // program's active page. Setting the page alone would leave them in the old program when the
    // page belongs to another one.
    Session().Activate(p->Program());
    p->Program().SetActivePage(p);
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokRemovePage(vokHandleType page, int32_t flag) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelPage* p = FindPage(page);
    if (p == nullptr)
      return vok::kErrInvalidHandle;
    RemovePage(*p);
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokRenamePage(vokHandleType page, const char* name, int32_t pageType, int32_t flag) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelPage* p = FindPage(page);
    if (p == nullptr)
      return vok::kErrInvalidHandle;
    // The answer is RenamePage's own code, whereas vokRemovePage reports kOk as soon as its handle
    // is found.
    return RenamePage(*p, name);
  });
}

// Searches the active program only. Null can mean no active program, a null name or no such page,
// and the caller cannot tell these apart.
VOK_EXPORT vokHandleType VOKAPI vokFindPage(const char* name) {
  return Guarded<vokHandleType>(nullptr, [&]() -> vokHandleType {
    ModelProgram* program = Session().Active();
    if (program == nullptr || name == nullptr)
      return nullptr;
    ModelPage* page = program->FindPage(name);
    return page != nullptr ? page->Handle() : nullptr;
  });
}

// PowerBlocks ----------------------------------------------------------------

VOK_EXPORT vokHandleType VOKAPI vokCreatePowerBlock(int32_t type, const char* name, int32_t* refused,
                                                    const char* typeName) {
  return Guarded<vokHandleType>(nullptr, [&]() -> vokHandleType {
    // Cleared before the first early return, so a value left from an earlier call is never taken
    // for the outcome of this one.
    if (refused != nullptr)
      *refused = 0;
    ModelProgram* program = Session().Active();
    // A missing program becomes a missing page here, so the one test below covers both cases.
    ModelPage* page = program != nullptr ? program->ActivePage() : nullptr;
    if (page == nullptr)
      return nullptr;
    int32_t error = vok::kOk;
    ModelBlock* block = CreateBlock(*page, type, name, typeName, error);
    // Only the two errors about the name itself reach the caller through refused. A null handle
    // with refused still 0 means that something else failed, such as a missing active page, and
    // that asking for another name is no remedy.
    if (block == nullptr && refused != nullptr && (error == vok::kErrInvalidName || error == vok::kErrNameInUse))
      *refused = error;
    return block != nullptr ? block->Handle() : nullptr;
  });
}

VOK_EXPORT int32_t VOKAPI vokDeletePowerBlock(vokHandleType block, int32_t flag) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelBlock* b = FindBlock(block);
    if (b == nullptr)
      return vok::kErrInvalidHandle;
    DeleteBlock(*b);
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokRenamePowerBlock(vokHandleType block, const char* name, int32_t* error) {
  // The result is taken outside the guard so that the return value and *error agree on every path,
  // including the kErrInternal handed to Guarded.
  const int32_t result = Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelBlock* b = FindBlock(block);
    return b != nullptr ? RenameBlock(*b, name) : vok::kErrInvalidHandle;
  });
  if (error != nullptr)
    *error = result;
  return result;
}

VOK_EXPORT vokHandleType VOKAPI vokFindPowerBlock(const char* name, int32_t fullName, int32_t inClipboard) {
  return Guarded<vokHandleType>(nullptr, [&]() -> vokHandleType {
    // A clipboard search also uses the clipboard program's own active page below, not the page
    // active in the edited program.
    ModelProgram* program = inClipboard != 0 ? Session().Clipboard() : Session().Active();
    if (program == nullptr || name == nullptr)
      return nullptr;
    std::string modelName = name;
    // FindBlockByModelName expects a full model name. A short name is completed from the active
    // page's name and its main flag, so it finds blocks of that page alone; a full name is used as
    // it stands and needs no active page.
    if (fullName == 0) {
      const ModelPage* page = program->ActivePage();
      if (page == nullptr)
        return nullptr;
      modelName = ModelNameOf(page->Name(), page->IsMain(), name);
    }
    ModelBlock* block = program->FindBlockByModelName(modelName);
    return block != nullptr ? block->Handle() : nullptr;
  });
}

VOK_EXPORT int32_t VOKAPI vokGetPowerBlockInfo(vokHandleType block, PowerBlockInfo* info) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    const ModelBlock* b = FindBlock(block);
    // The handle is judged before the info pointer: a bad handle together with a null info gives
    // kErrInvalidHandle.
    if (b == nullptr)
      return vok::kErrInvalidHandle;
    if (info == nullptr)
      return vok::kErrInvalidArgument;
    b->FillInfo(*info);
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokIsPowerBlockFinished(vokHandleType block) {
  return Guarded<int32_t>(0, [&] {
    const ModelBlock* b = FindBlock(block);
    // The && binds tighter than the ?:, so an unknown handle answers 0, the same as an unfinished
    // block, and not an error code.
    return b != nullptr && b->IsFinished() ? 1 : 0;
  });
}

VOK_EXPORT int32_t VOKAPI vokSDOSetIconFinished(vokHandleType block, int32_t finished) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelBlock* b = FindBlock(block);
    if (b == nullptr)
      return vok::kErrInvalidHandle;
    // Any non-zero value counts as finished.
    b->SetFinished(finished != 0);
    return vok::kOk;
  });
}
