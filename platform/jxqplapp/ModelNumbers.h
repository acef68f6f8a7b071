#pragma once

// Numbers as the program file's model part writes them.

#include <jx/JXDecimal.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace vokmodel {

// A whole decimal number within [lowest, highest] and nothing else; a zero
// byte follows the size bytes of the text.
inline bool ParseWholeNumber(const char* text, std::size_t size, long lowest, long highest, long& value) {
  if (size == 0 || size > 12)
    return false;
  long number = 0;
  const char* stop = nullptr;
  if (JXReadShortDecimal(text, number, stop)) {
    if (stop != text + size || number < lowest || number > highest)
      return false;
    value = number;
    return true;
  }
  errno = 0;
  char* end = nullptr;
  number = std::strtol(text, &end, 10);
  if (errno != 0 || end != text + size || number < lowest || number > highest)
    return false;
  value = number;
  return true;
}

inline bool ParseWholeNumber(const std::string& text, long lowest, long highest, long& value) {
  return ParseWholeNumber(text.c_str(), text.size(), lowest, highest, value);
}

} // namespace vokmodel
