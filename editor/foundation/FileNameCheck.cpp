/*
 * Decides whether a string can serve as a file name by testing its characters, then its dots and
 * its ending, then the part before the first dot against the device names.
 */
#include "FileNameCheck.h"

#include <windows.h>

#include <cstring>

namespace {

const char* const kReservedCharacters = "\\/:*?\"<>|";
const char* const kDeviceNames[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                    "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                    "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
constexpr unsigned char kFirstPrintable = 32;

} // namespace

bool IsValidFileName(const char* name) {
  if (name == nullptr || *name == '\0')
    return false;
  for (const char* p = name; *p; ++p) {
    // Unsigned, so that bytes from 128 up do not turn negative and fall below 32.
    const auto c = static_cast<unsigned char>(*p);
    if (c < kFirstPrintable || std::strchr(kReservedCharacters, c) != nullptr)
      return false;
  }
  if (std::strstr(name, "..") != nullptr)
    return false;
  const size_t length = std::strlen(name);
  if (name[length - 1] == '.' || name[length - 1] == ' ')
    return false;
  // A device name stays one with an extension or with blanks before the dot.
  size_t stem = std::strcspn(name, ".");
  // In "con .txt" the first dot is at 4; dropping the blank gives a stem of 3, which matches CON.
  while (stem > 0 && name[stem - 1] == ' ')
    --stem;
  // The lengths must agree too, so "console" passes.
  for (const char* device : kDeviceNames)
    if (std::strlen(device) == stem && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name, static_cast<int>(stem),
                                                      device, static_cast<int>(stem)) == CSTR_EQUAL)
      return false;
  return true;
}
