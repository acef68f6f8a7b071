/*
 * Reads the server's settings from the INI file that JX_SERVER_CONFIG names, giving empty text or
 * 0 for missing keys, and splits addresses into host and port.
 */
#include "ServerConfig.h"

#include <windows.h>

namespace {

std::wstring Read(const wchar_t* file, const wchar_t* section, const wchar_t* key) {
  wchar_t value[1024] = {};
  GetPrivateProfileStringW(section, key, L"", value, 1024, file);
  return value;
}

} // namespace

ServerConfig LoadServerConfig() {
  ServerConfig config;
  wchar_t path[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"JX_SERVER_CONFIG", path, MAX_PATH))
    return config;
  config.adminDN = Read(path, L"directory", L"admin");
  config.adminSecret = Read(path, L"directory", L"secret");
  config.suffix = Read(path, L"directory", L"suffix");
  config.sizeLimit = _wtoi(Read(path, L"directory", L"sizelimit").c_str());
  config.fullCode = _wtoi(Read(path, L"rules", L"full").c_str());
  config.fileRoot = Read(path, L"files", L"root");
  config.transferAccount = Read(path, L"files", L"account");
  config.transferSecret = Read(path, L"files", L"secret");
  // Loaded means that an admin name was found; a file without one counts as not loaded, though the
  // other fields are filled.
  config.loaded = !config.adminDN.empty();
  return config;
}

void SplitAddress(const std::wstring& address, std::wstring& host, unsigned long& port) {
  size_t colon = address.rfind(L':');
  if (colon == std::wstring::npos) {
    host = address;
    return;
  }
  host = address.substr(0, colon);
  unsigned long value = wcstoul(address.c_str() + colon + 1, nullptr, 10);
  // Only 1 to 65535 replaces the caller's port. For "host:" or "host:70000" the host is still cut
  // off, but the port keeps its earlier value.
  if (value > 0 && value < 65536)
    port = value;
}
