// The installation's secrets: the file-transfer service account (its name a
// setting with a default, its password without one) and the certificate
// database's password, each kept only as a blob of the system's data
// protection, so that none lies in the clear on the machine.

#include "CAOS.h"

#include "ProgDir.h"

#include <windows.h>
#include <wincrypt.h>

#include <vector>

namespace {
const char* const kAccountValue = "TransferAccount";
const char* const kSecretValue = "TransferSecret";
const char* const kDatabaseSecretValue = "CertDBPassword";
const char* const kDefaultAccount = "vlfilexfer";

bool StoreProtected(const char* name, const char* secret, const wchar_t* description) {
  DATA_BLOB in = {static_cast<DWORD>(lstrlenA(secret)), reinterpret_cast<BYTE*>(const_cast<char*>(secret))};
  DATA_BLOB out = {};
  if (!CryptProtectData(&in, description, nullptr, nullptr, nullptr,
                        CRYPTPROTECT_UI_FORBIDDEN | CRYPTPROTECT_LOCAL_MACHINE, &out))
    return false;
  HKEY key = nullptr;
  bool stored = false;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, JX_PRODUCT_KEY, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    stored = RegSetValueExA(key, name, 0, REG_BINARY, out.pbData, out.cbData) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
  LocalFree(out.pbData);
  return stored;
}

// The value's blob opened; type REG_SZ when an older installation left it in the clear.
bool ReadProtected(HKEY key, const char* name, CString& secret, DWORD& type) {
  std::vector<BYTE> blob(4096);
  DWORD size = static_cast<DWORD>(blob.size() - 1);
  type = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, blob.data(), &size) != ERROR_SUCCESS || size == 0)
    return false;
  if (type == REG_SZ) {
    blob[size] = 0;
    secret = reinterpret_cast<const char*>(blob.data());
    SecureZeroMemory(blob.data(), blob.size());
    return true;
  }
  if (type != REG_BINARY)
    return false;
  DATA_BLOB in = {size, blob.data()};
  DATA_BLOB out = {};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return false;
  secret = CString(reinterpret_cast<const char*>(out.pbData), static_cast<int>(out.cbData));
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return true;
}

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
  bool read = ReadProtected(key, kSecretValue, password, type) && type == REG_BINARY;
  RegCloseKey(key);
  return read && !password.IsEmpty();
}

bool StoreTransferPassword(const char* password) { return StoreProtected(kSecretValue, password, L"file transfer"); }

bool ReadCertDBPassword(CString& password) {
  password.Empty();
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, JX_PRODUCT_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  DWORD type = 0;
  bool read = ReadProtected(key, kDatabaseSecretValue, password, type);
  RegCloseKey(key);
  // A password an older installation left in the clear is protected from now on.
  if (read && type == REG_SZ)
    StoreCertDBPassword(password);
  return read;
}

bool StoreCertDBPassword(const char* password) {
  return StoreProtected(kDatabaseSecretValue, password, L"certificate database");
}
