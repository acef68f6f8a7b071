#pragma once

// The program folder: the registry value "ProgDir" of the product's key under
// HKEY_LOCAL_MACHINE. The value ends with a backslash.

#include <jx/JXResultCodes.h>

constexpr int JX_PROGDIR_SIZE = 260;
extern const char* const JX_PRODUCT_KEY;

// 0; 49 when the key cannot be opened (folder untouched) or the value cannot be
// read (folder emptied). folder holds JX_PROGDIR_SIZE bytes.
JXResultCode ReadProgDir(char* folder, const char* keyPath);
