#pragma once

// Numbers as the program file's model part writes them.

#include <cerrno>
#include <cstdlib>
#include <string>

namespace vokmodel {

// A whole decimal number within [lowest, highest] and nothing else.
inline bool ParseWholeNumber(const std::string& text, long lowest, long highest, long& value) {
  if (text.empty() || text.size() > 12)
    return false;
  errno = 0;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size() || number < lowest || number > highest)
    return false;
  value = number;
  return true;
}

} // namespace vokmodel
