#pragma once

// The client of the server's administration services and file transfer: one
// new component object per operation, connected, used once and released.

#include <CString.h>
#include <jx/JXResultCodes.h>
#include <jx/ServerComponents.h>

#include <cstdint>

class CAOS {
public:
  static CAOS& Instance();
  static bool HasInstance();
  static void DeleteInstance();
  virtual ~CAOS();

  JXResultCode Init(const wchar_t* contextID, const wchar_t* server, const wchar_t* user);
  const wchar_t* GetApplicationID();
  JXResultCode CleanUpDeleted();
  JXResultCode StartVersionManager();
  JXResultCode GetLdapSuffix(CString& suffix);
  JXResultCode GetUnusedAppID(int32_t count, int32_t* appID);
  JXResultCode GetSwitchType(int16_t* switchType);
  JXResultCode Ping();
  JXResultCode SendFileToServer(const char* key, const char* name, const char* serverPath, const char* extension);
  JXResultCode SendFileToClient(const char* key, const char* name, const char* serverPath, const char* extension);
  JXResultCode SendMMFSRecord(const char* localFile, const char* destination, int32_t mediaType, int32_t record);
  static void LogComError(const char* operation);

  const wchar_t* ServerAddress() const { return m_server; }

private:
  CAOS() = default;
  HRESULT CreateWizard(IAOSConfigWizard** wizard);
  JXResultCode ConnectedWizard(const char* operation, IAOSConfigWizard** wizard, bool emptyContext = false);
  JXResultCode Transfer(const char* operation, IAOSFileTransfer** transfer, const char* createFailure,
                        const char* connectFailure);

  BSTR m_server = nullptr;
  BSTR m_contextID = nullptr;
  BSTR m_user = nullptr;
  BSTR m_appID = nullptr;
};

// The file-transfer service account: its name, and its password kept with
// the system's data protection. False when no password has been stored.
bool ReadTransferAccount(CString& name, CString& password);
// Stores the password protected for this machine (an installation step).
bool StoreTransferPassword(const char* password);
// The certificate database's password, kept the same way; false when none is stored.
bool ReadCertDBPassword(CString& password);
bool StoreCertDBPassword(const char* password);

// A name that becomes a file in the program folder: no path characters,
// no "..", no device names, no trailing dot or blank.
bool IsSafeFileName(const char* name);
