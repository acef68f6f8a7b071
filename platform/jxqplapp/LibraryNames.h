#pragma once

// Which library an import request names. Imported applications are named
// "NAME.ID"; SuperBlock libraries are files "NAME.RLL" in the program
// folder's "Export\" (or the current folder), whose header gives the ID.

#include <string>

namespace vokmodel {

// The library's name as the library list keeps it ("NAME.ID" in upper
// case), or empty when the request names no library that can be attached.
std::string ResolveLibraryName(const char* request);

} // namespace vokmodel
