// Exports: gotos between blocks and the flags of outputs.

#include "BlockCatalogue.h"
#include "CatalogueLists.h"
#include "ExportGuard.h"
#include "ModelEdits.h"
#include "ModelNames.h"
#include "ModelSession.h"

#include <vok/VokApi.h>

using namespace vokmodel;

namespace {

// The flags a type gives an output when no block is named.
uint32_t TypeOutputFlags(int32_t type, const char* outputName) {
  // An unknown type and an output the type does not list both give 0.
  const BlockTypeDef* def = FindBlockType(type);
  if (def == nullptr)
    return 0;
  for (const OutputDef& output : def->outputs) {
    // The applies flag is set for every output found, so a required output is still
    // distinguishable from one that does not exist.
    if (SameName(output.name, outputName))
      return vok::kOutputApplies | (output.optional ? vok::kOutputOptional : 0);
  }
  return 0;
}

} // namespace

VOK_EXPORT int32_t VOKAPI vokCreateGoto(vokHandleType source, vokHandleType target, int32_t outputIndex) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelBlock* from = FindBlock(source);
    ModelBlock* to = FindBlock(target);
    if (from == nullptr || to == nullptr)
      return vok::kErrInvalidHandle;
    // The index is handed on unchecked; the result of Connect is the caller's answer.
    return Connect(*from, *to, outputIndex);
  });
}

VOK_EXPORT int32_t VOKAPI vokDeleteGoto(vokHandleType source, const char* outputName) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelBlock* from = FindBlock(source);
    return from != nullptr ? Disconnect(*from, outputName) : vok::kErrInvalidHandle;
  });
}

VOK_EXPORT vokHandleType VOKAPI vokGetGotoConnection(vokHandleType block, int32_t outputIndex) {
  return Guarded<vokHandleType>(nullptr, [&]() -> vokHandleType {
    const ModelBlock* b = FindBlock(block);
    if (b == nullptr)
      return nullptr;
    // Working space for ModelOutputs. It must live as long as the outputs reference, which may
    // refer to it.
    std::vector<const char*> room;
    const std::vector<const char*>& outputs = b->ModelOutputs(room);
    if (outputIndex < 0 || outputIndex >= static_cast<int32_t>(outputs.size()))
      return nullptr;
    const vokHandleType target = b->ConnectionOf(outputs[static_cast<std::size_t>(outputIndex)]);
    // The connection is kept as a handle, so it is looked up again; one that no longer names a
    // block counts as not connected.
    return FindBlock(target) != nullptr ? target : nullptr;
  });
}

VOK_EXPORT uint32_t VOKAPI vokSDOIsOutputOptionalApplicable(int32_t type, vokHandleType block, const char* outputName) {
  return Guarded<uint32_t>(0, [&]() -> uint32_t {
    if (outputName == nullptr)
      return 0;
    // Without a block the type alone decides. With one, the type argument is ignored and the
    // block's own flags are used; an unknown block gives 0.
    if (block == nullptr)
      return TypeOutputFlags(type, outputName);
    const ModelBlock* b = FindBlock(block);
    return b != nullptr ? b->OutputFlags(outputName) : 0;
  });
}
