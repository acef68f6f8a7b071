#pragma once

// The one check of a name that becomes a file of the program folder, shared
// by every deliverable: names from a request, a server list, a command line or
// a recovery file pass it before they become a path or a delete match.

#include <cstddef>
#include <cstring>

// No folder parts or wildcards (\ / : * ? " < > |), no control characters,
// no "..", no trailing dot or blank, no device name (with or without an
// extension).
inline bool JXIsSafeName(const char* name) {
  if (!name || !*name)
    return false;
  const size_t length = std::strlen(name);
  for (const char* p = name; *p; ++p) {
    const unsigned char ch = static_cast<unsigned char>(*p);
    if (ch < 32 || ch == 127 || std::strchr("\\/:*?\"<>|", ch))
      return false;
  }
  if (std::strstr(name, ".."))
    return false;
  if (name[length - 1] == '.' || name[length - 1] == ' ')
    return false;
  static const char* const devices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1",   "COM2",   "COM3",   "COM4", "COM5",
                                        "COM6", "COM7", "COM8", "COM9", "LPT1",   "LPT2",   "LPT3",   "LPT4", "LPT5",
                                        "LPT6", "LPT7", "LPT8", "LPT9", "CLOCK$", "CONIN$", "CONOUT$"};
  size_t stem = std::strcspn(name, ".");
  while (stem > 0 && name[stem - 1] == ' ')
    --stem;
  for (const char* device : devices) {
    const size_t deviceLength = std::strlen(device);
    if (deviceLength != stem)
      continue;
    size_t i = 0;
    while (i < stem) {
      char ch = name[i];
      if (ch >= 'a' && ch <= 'z')
        ch = static_cast<char>(ch - 'a' + 'A');
      if (ch != device[i])
        break;
      ++i;
    }
    if (i == stem)
      return false;
  }
  return true;
}

// folder (ending with a backslash), name and extension (with its dot) joined
// into out (outSize bytes): false when the name fails the check or the path
// does not fit, so a path that is built always names a file of the folder.
inline bool JXBuildProgramPath(char* out, size_t outSize, const char* folder, const char* name, const char* extension) {
  if (!out || outSize == 0 || !folder || !extension || !JXIsSafeName(name))
    return false;
  const size_t a = std::strlen(folder), b = std::strlen(name), c = std::strlen(extension);
  if (a + b + c + 1 > outSize)
    return false;
  std::memcpy(out, folder, a);
  std::memcpy(out + a, name, b);
  std::memcpy(out + a + b, extension, c + 1);
  return true;
}
