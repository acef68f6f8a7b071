#pragma once

// Stand-in for the information structures of the login libraries: the stored
// server systems and the data of one log-on.

#include <CString.h>

#include <cstdint>
#include <vector>

void InitJXInfoStructs();

class CSystemInfo {
public:
  enum TApps { appsNone = 0, appsCadenzo = 1 };
  enum : int32_t { kLocalNetwork = 1, kDialUp = 2 };

  // A new system: nothing filled, reached over the local network, no SSL.
  bool IsEmpty() const;
  bool operator==(const CSystemInfo& other) const;
  bool operator!=(const CSystemInfo& other) const { return !(*this == other); }

  CString m_name;
  CString m_serverAddress;
  int32_t m_connectionType = kLocalNetwork;
  CString m_contactName;
  CString m_location;
  CString m_comments;
  CString m_dialUpEntry;
  CString m_dialUpPassword;
  CString m_dialUpUser;
  int32_t m_sslLevel = 0;
  int32_t m_sslPort = 636;
};

class CLoginData {
public:
  CLoginData() = default;
  CLoginData(const char* userID, const char* password, const char* locationName)
      : m_userID(userID), m_password(password), m_locationName(locationName) {}

  CString m_userID;
  CString m_password;
  CString m_locationName;
};

// The stored systems, read at construction and written by Write. They lie in
// the file JX_SYSTEMS_FILE names, else "Systems.ini" of the user's
// application data; the dial-up password only as a blob of the system's data
// protection.
class CSystemsRepository {
public:
  using Callback = void (*)(void* context, const CSystemInfo& system);

  explicit CSystemsRepository(int apps);

  void ForEach(void* context, Callback callback) const;
  int GetByName(const char* name, CSystemInfo& system) const;
  // Adds a new name, replaces an existing one.
  int Set(const CSystemInfo& system);
  int DeleteByName(const char* name);
  int Write();
  CString GetLastErrorText() const { return m_error; }

  // While a system is edited, its own name is not a clash.
  void SetEditedName(const char* name) { m_editedName = name ? name : ""; }
  // The accept test of the wizard: non-zero when no other stored system has the name.
  static int IsNotExist(void* repository, const CSystemInfo& system);

  static CString FilePath();

private:
  int Find(const char* name) const;
  std::vector<CSystemInfo> m_systems;
  CString m_error;
  CString m_editedName;
};
