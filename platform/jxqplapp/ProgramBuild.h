#pragma once

// The build of a program's runtime file, with its progress shown in the
// frame's status line (busy, progress, outcome, idle) and written to the
// caller's log.

#include "ModelProgram.h"

namespace vokmodel {

int32_t BuildProgram(ModelProgram* program, const char* programPath, int32_t customer, int32_t applicationId,
                     vokLineStream* log);

} // namespace vokmodel
