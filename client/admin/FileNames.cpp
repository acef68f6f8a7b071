#include "CAOS.h"

#include <cctype>
#include <cstring>

bool IsSafeFileName(const char* name) {
  if (!name || !*name)
    return false;
  size_t length = strlen(name);
  for (const char* p = name; *p; ++p) {
    unsigned char ch = static_cast<unsigned char>(*p);
    if (ch < 32 || strchr("\\/:*?\"<>|", ch))
      return false;
  }
  if (strstr(name, ".."))
    return false;
  if (name[length - 1] == '.' || name[length - 1] == ' ')
    return false;
  // Device names, with or without an extension.
  static const char* const devices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                        "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                        "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  size_t stem = strcspn(name, ".");
  for (const char* device : devices)
    if (strlen(device) == stem && _strnicmp(name, device, stem) == 0)
      return false;
  return true;
}
