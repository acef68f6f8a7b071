#pragma once

// Which blocks use the program's variables and voice sentences: a block uses
// one when a setting it holds as text names it.

#include "ModelBlock.h"

#include <vok/VokRecords.h>

#include <cstdint>

namespace vokmodel {

// The program's symbol of the name and type, or null.
Symbol* FindSymbolOfType(const ModelProgram& program, const char* name, int16_t type);
// The block's program has a symbol of the name and type, and one of the
// block's text settings holds exactly that name.
bool BlockUsesSymbol(const ModelBlock& block, const char* name, int16_t type);

} // namespace vokmodel
