// Exports: the export flag of SuperBlock pages, the blocks that refer to a
// page, and the names of a program's pages.

#include "ExportGuard.h"
#include "ModelNames.h"
#include "ModelSession.h"

#include <vok/VokApi.h>

using namespace vokmodel;

namespace {

constexpr int32_t kFailed = -1;

// Null stands for an unknown program, a null name and a missing page alike; a caller that must
// tell them apart has to look up the program itself.
ModelPage* PageOf(vokHandleType program, const char* pageName) {
  ModelProgram* p = FindProgram(program);
  return p != nullptr && pageName != nullptr ? p->FindPage(pageName) : nullptr;
}

} // namespace

// Answers 1 for an exported page, 0 for one that is not, and kFailed when the page cannot be
// found.
VOK_EXPORT int32_t VOKAPI vokGetPageType(vokHandleType program, const char* pageName) {
  return Guarded<int32_t>(kFailed, [&] {
    ModelPage* page = PageOf(program, pageName);
    if (page == nullptr)
      return kFailed;
    return page->IsExported() ? 1 : 0;
  });
}

VOK_EXPORT int32_t VOKAPI vokSetPageType(vokHandleType program, const char* pageName, int32_t exported) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    // Looked up separately because PageOf would fold a bad program handle into the kErrInvalidName
    // given for a missing page.
    if (FindProgram(program) == nullptr)
      return vok::kErrInvalidHandle;
    ModelPage* page = PageOf(program, pageName);
    if (page == nullptr)
      return vok::kErrInvalidName;
    // Only SuperBlocks are exported with the library.
    if (page->IsMain() || page->ModelKind() != vok::kPageKindMainOrSuper)
      return vok::kErrInvalidArgument;
    page->SetExported(exported != 0);
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokPageInUse(vokHandleType page) {
  return Guarded<int32_t>(kFailed, [&] {
    ModelPage* p = FindPage(page);
    if (p == nullptr)
      return kFailed;
    // A reference holds no pointer to the page, only its name as the block's custom type name. The
    // search covers the page's own program; blocks of other programs are not looked at.
    for (ModelBlock* block : p->Program().AllBlocks())
      if (block->Type() == vok::kBlockSuperBlockReference && SameName(block->CustomTypeName(), p->Name()))
        return 1;
    return 0;
  });
}
