#pragma once

// The user-defined multimedia sentence types of the preferences file.

#include <string>
#include <vector>

namespace vokmodel {

struct UserDefinedType {
  std::string media;
  std::string name;
  int languageTable;
};

// Reads section "User Defined Multimedia Sentence Types" of the profile file.
std::vector<UserDefinedType> ReadUserDefinedTypes(const char* profileFile);

extern const char* const kPreferencesFile;

} // namespace vokmodel
