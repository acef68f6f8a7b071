#pragma once

// The runtime file of a built program (".run"), which an exported
// application also serves as its library (".rll"). A text file of our own:
// a header naming the application, then its libraries, pages, blocks and
// gotos, one a line.

#include "ModelProgram.h"

#include <string>

namespace vokmodel {

struct RuntimeHeader {
  std::string application;
  int32_t customer = 0;
  int32_t applicationId = 0;
};

// The path with its extension (after the last "." of the file name) replaced.
std::string WithExtension(const std::string& path, const char* extension);
// The file name without folder and extension.
std::string BaseName(const std::string& path);

bool WriteRuntimeFile(const std::string& path, const ModelProgram& program, const RuntimeHeader& header);
// False when the file is missing or is not a runtime file.
bool ReadRuntimeHeader(const std::string& path, RuntimeHeader& header);

} // namespace vokmodel
