/*
 * Points the machine-wide "ProgDir" value at a test's folder: the constructor saves the earlier
 * value before overwriting it, and the destructor writes it back.
 */
#pragma once

#include <ProgramFolders.h>
#include <RegistryValues.h>

#include <windows.h>

#include <string>

// The program folder of the test, recorded as "ProgDir" for as long as it lives.
class ProgramFolderValue {
public:
  explicit ProgramFolderValue(const std::string& folder) {
    char value[MAX_PATH] = "";
    DWORD size = sizeof value;
    m_had = RegGetValueA(HKEY_LOCAL_MACHINE, kProductRegistryKey, "ProgDir", RRF_RT_REG_SZ, nullptr, value, &size) ==
            ERROR_SUCCESS;
    m_previous = value;
    SetMachineText(kProductRegistryKey, "ProgDir", folder.c_str());
  }
  // If the constructor could not read a value, null is passed and m_previous is not used.
  ~ProgramFolderValue() { SetMachineText(kProductRegistryKey, "ProgDir", m_had ? m_previous.c_str() : nullptr); }
  ProgramFolderValue(const ProgramFolderValue&) = delete;
  ProgramFolderValue& operator=(const ProgramFolderValue&) = delete;

private:
  bool m_had = false;
  std::string m_previous;
};
