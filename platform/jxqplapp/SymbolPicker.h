#pragma once

// The small modal pickers of the program's variables and voice sentences.

#include "ModelProgram.h"

#include <windows.h>

namespace vokmodel {

// A list of the names of the program's symbols of the type, with OK and
// Cancel, captioned by the string captionId: the chosen symbol's handle, or
// null when cancelled, left without a choice, or when the dialog cannot be made.
vokHandleType PickSymbol(HWND owner, const ModelProgram& program, int16_t type, UINT captionId,
                         const char* initialName);

} // namespace vokmodel
