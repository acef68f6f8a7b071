/*
 * Writes or deletes one string value under the machine's registry root, creating the key if it is
 * absent, even for a deletion.
 */
#include "RegistryValues.h"

#include <windows.h>

#include <cstring>

bool SetMachineText(const char* key, const char* name, const char* value) {
  HKEY opened = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
      ERROR_SUCCESS)
    return false;
  LONG rc = value ? RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                   static_cast<DWORD>(strlen(value) + 1))
                  : RegDeleteValueA(opened, name);
  RegCloseKey(opened);
  // Removing a value that is not there counts as success.
  return rc == ERROR_SUCCESS || (!value && rc == ERROR_FILE_NOT_FOUND);
}
