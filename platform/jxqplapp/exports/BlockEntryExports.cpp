// The blocks of a program read from a file.

#include "ExportGuard.h"
#include "ModelBlock.h"
#include "ModelSession.h"

#include <vok/VokApi.h>

using namespace vokmodel;

// A block's outputs follow the model as it stands (a SuperBlock reference's
// are those of the page it refers to), so there is nothing to bring up to
// date; the answer says whether the block is known.
VOK_EXPORT int32_t VOKAPI vokVerifyPBEntries(vokHandleType block) {
  return Guarded<int32_t>(vok::kErrInvalidHandle,
                          [&]() -> int32_t { return FindBlock(block) != nullptr ? vok::kOk : vok::kErrInvalidHandle; });
}
