/*
 * Reads the program folder from the registry into the caller's buffer and accepts only the two
 * string types.
 */
#include "ProgDir.h"

#include <windows.h>

const char* const JX_PRODUCT_KEY = "SOFTWARE\\Kestrane\\Velmora\\Cadenzo";

JXResultCode ReadProgDir(char* folder, const char* keyPath) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return JX_RC_NO_PROGDIR;
  DWORD type = 0;
  // One byte is held back for the zero set below, because the registry can return text that has
  // none.
  DWORD size = JX_PROGDIR_SIZE - 1;
  char value[JX_PROGDIR_SIZE] = {};
  LONG rc = RegQueryValueExA(key, "ProgDir", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    folder[0] = '\0';
    return JX_RC_NO_PROGDIR;
  }
  value[JX_PROGDIR_SIZE - 1] = '\0';
  lstrcpynA(folder, value, JX_PROGDIR_SIZE);
  return JX_RC_OK;
}
