// Exports: what the find dialog asks about one block.

#include "ExportGuard.h"
#include "HandleRegistry.h"
#include "ModelBlock.h"
#include "ModelPage.h"

#include <vok/VokApi.h>

#include <string>

using namespace vokmodel;

namespace {

ModelBlock* BlockOf(vokHandleType block) { return Handles().Find<ModelBlock>(block, ObjectKind::Block); }

// The text of the last answer; valid until the next call.
std::string& SymbolNameBuffer() {
  static std::string buffer;
  return buffer;
}

} // namespace

VOK_EXPORT const char* VOKAPI vokGetSymbolName(vokHandleType object) {
  return Guarded<const char*>(nullptr, [&]() -> const char* {
    ModelBlock* block = BlockOf(object);
    if (block == nullptr)
      return nullptr;
    SymbolNameBuffer() = block->Page().Name() + "$" + block->Name();
    return SymbolNameBuffer().c_str();
  });
}

VOK_EXPORT int32_t VOKAPI vokIsPBInPage(vokHandleType block, const char* pageName) {
  return Guarded<int32_t>(-1, [&] {
    ModelBlock* found = BlockOf(block);
    if (found == nullptr || pageName == nullptr)
      return -1;
    return lstrcmpA(found->Page().Name().c_str(), pageName) == 0 ? 1 : 0;
  });
}

VOK_EXPORT const char* VOKAPI vokGetSBName(vokHandleType block) {
  return Guarded<const char*>(nullptr, [&]() -> const char* {
    ModelBlock* found = BlockOf(block);
    if (found == nullptr || found->Type() != vok::kBlockSuperBlockReference || found->CustomTypeName().empty())
      return nullptr;
    return found->CustomTypeName().c_str();
  });
}
