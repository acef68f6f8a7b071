#pragma once

// Numbers as the program file's model part writes them.

#include <jx/JXDecimal.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace vokmodel {

// A whole decimal number within [lowest, highest] and nothing else.
inline bool ParseWholeNumber(const std::string& text, long lowest, long highest, long& value) {
  if (text.empty() || text.size() > 12)
    return false;
  long number = 0;
  const char* stop = nullptr;
  if (JXReadShortDecimal(text.c_str(), number, stop)) {
    if (stop != text.c_str() + text.size() || number < lowest || number > highest)
      return false;
    value = number;
    return true;
  }
  errno = 0;
  char* end = nullptr;
  number = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size() || number < lowest || number > highest)
    return false;
  value = number;
  return true;
}

} // namespace vokmodel
