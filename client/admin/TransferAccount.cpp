// The file-transfer service account. Its name is a setting with a default; its
// password has none and is kept only as a blob of the system's data
// protection, so it never lies in the clear on the machine.

#include "CAOS.h"

#include "ProgDir.h"

#include <windows.h>
#include <wincrypt.h>

#include <vector>

namespace {
const char* const kAccountValue = "TransferAccount";
const char* const kSecretValue = "TransferSecret";
const char* const kDefaultAccount = "vlfilexfer";
} // namespace

bool ReadTransferAccount(CString& name, CString& password) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, JX_PRODUCT_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  char account[128] = {};
  DWORD size = sizeof account - 1;
  DWORD type = 0;
  if (RegQueryValueExA(key, kAccountValue, nullptr, &type, reinterpret_cast<BYTE*>(account), &size) == ERROR_SUCCESS &&
      type == REG_SZ && account[0])
    name = account;
  else
    name = kDefaultAccount;

  std::vector<BYTE> blob(4096);
  size = static_cast<DWORD>(blob.size());
  LONG rc = RegQueryValueExA(key, kSecretValue, nullptr, &type, blob.data(), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_BINARY || size == 0)
    return false;
  DATA_BLOB in = {size, blob.data()};
  DATA_BLOB out = {};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return false;
  password = CString(reinterpret_cast<const char*>(out.pbData), static_cast<int>(out.cbData));
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return !password.IsEmpty();
}

bool StoreTransferPassword(const char* password) {
  DATA_BLOB in = {static_cast<DWORD>(lstrlenA(password)), reinterpret_cast<BYTE*>(const_cast<char*>(password))};
  DATA_BLOB out = {};
  if (!CryptProtectData(&in, L"file transfer", nullptr, nullptr, nullptr,
                        CRYPTPROTECT_UI_FORBIDDEN | CRYPTPROTECT_LOCAL_MACHINE, &out))
    return false;
  HKEY key = nullptr;
  bool stored = false;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, JX_PRODUCT_KEY, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    stored = RegSetValueExA(key, kSecretValue, 0, REG_BINARY, out.pbData, out.cbData) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
  LocalFree(out.pbData);
  return stored;
}
