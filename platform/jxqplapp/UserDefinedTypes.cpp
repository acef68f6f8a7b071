/*
 * Reads a counted list of numbered entries from one section of a profile file, through the Windows
 * profile functions.
 */
#include "UserDefinedTypes.h"

#include <windows.h>

#include <string>

namespace vokmodel {

const char* const kPreferencesFile = "MERANDOL.INI";

namespace {
const char* const kSection = "User Defined Multimedia Sentence Types";
const char* const kCountKey = "Number of User Defined Types";
constexpr int kMaxTypes = 100;
constexpr int kTextSize = 128;

std::string ReadText(const char* key, int index, const char* file) {
  const std::string numbered = std::string(key) + " " + std::to_string(index);
  // Holds 127 characters and the terminator; longer values are cut.
  char buffer[kTextSize] = {};
  GetPrivateProfileStringA(kSection, numbered.c_str(), "", buffer, kTextSize, file);
  return buffer;
}
} // namespace

std::vector<UserDefinedType> ReadUserDefinedTypes(const char* profileFile) {
  std::vector<UserDefinedType> types;
  // The function returns an unsigned value, so a negative count shows up only after the cast. A
  // count of -3 becomes 0 and 250 becomes 100.
  int count = static_cast<int>(GetPrivateProfileIntA(kSection, kCountKey, 0, profileFile));
  if (count < 0)
    count = 0;
  if (count > kMaxTypes)
    count = kMaxTypes;
  // Keys count from 1, as in "User Defined Media 1". A missing key gives an empty text or 0, and
  // the entry is still added, so positions match the numbers.
  for (int i = 1; i <= count; ++i) {
    UserDefinedType type;
    type.media = ReadText("User Defined Media", i, profileFile);
    type.name = ReadText("User Defined Name", i, profileFile);
    const std::string tableKey = "User Defined Language Table " + std::to_string(i);
    type.languageTable = static_cast<int>(GetPrivateProfileIntA(kSection, tableKey.c_str(), 0, profileFile));
    types.push_back(type);
  }
  return types;
}

} // namespace vokmodel
