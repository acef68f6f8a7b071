#pragma once

#include <jx/JXNameCompare.h>

// Names of pages, blocks, outputs, icons and groups compare case-sensitively
// by the system's locale; a missing name equals nothing.
inline bool SameName(const char* a, const char* b) { return a != nullptr && b != nullptr && JXSameLocaleName(a, b); }
