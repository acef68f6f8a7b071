#pragma once

#include <cstdint>

class PowerBlockIcon;
class Program;

// The palette icon that a message names by its address, when it is one of
// the live icons: the current block types' and the program's own groups.
// Null for any other value.
PowerBlockIcon* FindLivePowerBlockIcon(uintptr_t candidate, const Program* program);
