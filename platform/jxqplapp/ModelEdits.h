#pragma once

// Changes of the model that reach beyond one object: names that must stay
// unique, connections that follow deleted blocks, the "Rotary" outputs that
// the model connects itself, and SuperBlock references whose outputs follow
// the verification end blocks of their page. Each queues the notifications
// of what it changed besides the object it was asked about.

#include "ModelProgram.h"

namespace vokmodel {

// The new block, or null with error set (vok::kErrInvalidName or
// vok::kErrNameInUse for the name, vok::kErrInvalidArgument for the type).
ModelBlock* CreateBlock(ModelPage& page, int32_t type, const char* name, const char* typeName, int32_t& error);
void DeleteBlock(ModelBlock& block);
int32_t RenameBlock(ModelBlock& block, const char* name);

// The new page, or null with error set.
ModelPage* CreatePage(ModelProgram& program, const char* name, int32_t modelKind, int32_t flag, int32_t& error);
void RemovePage(ModelPage& page);
int32_t RenamePage(ModelPage& page, const char* name);

int32_t Connect(ModelBlock& source, ModelBlock& target, int32_t outputIndex);
int32_t Disconnect(ModelBlock& source, const char* outputName);

} // namespace vokmodel
