#pragma once

#include <ProgramFolders.h>

#include <windows.h>

#include <string>

// The program folder of the test, recorded as "ProgDir" for as long as it lives.
class ProgramFolderValue {
public:
  explicit ProgramFolderValue(const std::string& folder) {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    char value[MAX_PATH] = "";
    DWORD size = sizeof value - 1, type = 0;
    m_had = RegQueryValueExA(key, "ProgDir", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS;
    m_previous = value;
    Set(key, folder);
    RegCloseKey(key);
  }
  ~ProgramFolderValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
      return;
    if (m_had)
      Set(key, m_previous);
    else
      RegDeleteValueA(key, "ProgDir");
    RegCloseKey(key);
  }

private:
  static void Set(HKEY key, const std::string& value) {
    RegSetValueExA(key, "ProgDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  }
  bool m_had = false;
  std::string m_previous;
};
