#pragma once

// One log-on attempt of an administrator against one stored server system:
// COM and the directory component, dial-up where the system needs it, the
// anonymous and the user bind (over SSL with the server's certificate where
// the system asks for it), an expired password's change, the administrator
// check and the password's encoding.

#include <CString.h>
#include <JXInfoStructs.h>
#include <JXToolkit.h>
#include <jx/ServerComponents.h>

#include <cstdint>
#include <map>

struct LDAPErrorRecord {
  int32_t code;
  int32_t level;
  char attribute[64];
  char text1[256];
  char text2[256];
};

// Codes of the directory component that the log-on tests.
enum : int32_t {
  kLdapInvalidCredentials = 49,
  kLdapPasswordExpiring = 36110,
  kLdapLoginRefused = 54732,
  kLdapPasswordExpired = 54734,
  kLdapPasswordTrivial1 = 54736,
  kLdapPasswordTrivial2 = 54737,
  kLdapPasswordTrivial3 = 54738,
  kLdapPasswordTooShort = 54740,
  kLdapPasswordReused = 54742,
  kLdapVersionUnsupported = 60687,
};

class CServerConnection {
public:
  CServerConnection(const CSystemInfo& system, const CLoginData& login, const char* locationID);
  virtual ~CServerConnection();
  CServerConnection(const CServerConnection&) = delete;
  CServerConnection& operator=(const CServerConnection&) = delete;

  bool Initialize();
  bool Connect();
  bool Login();

  const CString& GetLastErrorText() const { return m_lastErrorText; }
  CString GetContextID() const;
  const CString& GetLocationID() const { return m_locationID; }
  const CString& GetEncodedPassword() const { return m_encodedPassword; }
  const CLoginData& GetLoginData() const { return m_login; }

  static bool LoginToServer(CServerConnection& connection, CString& contextID, CString& locationID,
                            CString& encodedPassword);

  // Steps of Login.
  bool CreateLDAPBean();
  bool GetLDAPSuffix();
  bool GetCadenzoVersion();
  bool GetClientIP();
  bool QueryLocationID();
  bool IsSpecialAdminstrator(const CString& mailboxID);
  bool EncodePassword(CString& text);
  BSTR GetApplicationID();
  void CollectLDAPErrors(const char* module);
  bool HasLDAPError(int32_t code) const;
  void LogZEVError(const char* module);

  // Certificates.
  bool CheckSSLCertificate(const CString& systemName, bool forced);
  bool IsNewerCertificate(const CString& systemName);
  bool RetrieveSSLCertificate(const CString& systemName);
  bool UpdateSSLDatabase(const CString& systemName);
  bool GenerateCertificatePath(const CString& systemName, CString& folder);
  bool GetCertificatePath(const CString& systemName, CString& path);

  // The expired password's change.
  virtual bool ChangeExpiredPassword();

  const std::map<int, LDAPErrorRecord>& ErrorTable() const { return m_errors; }

protected:
  // The new password the user chose in the password dialog; false after Cancel.
  virtual bool AskNewPassword(const CString& oldPassword, CString& newPassword);
  // Asks the administrator to trust the certificate with this fingerprint.
  virtual bool AcceptCertificate(const CString& systemName, const CString& fingerprint, bool changed);

  void SetError(unsigned id, ...);
  void SetErrorText(const CString& text, bool log);
  // A file-transfer object connected to the server, or null with the error text set.
  IAOSFileTransfer* ConnectFileTransfer(const char* operation);
  // Ends the directory session of a log-on that does not complete.
  void Abandon();

  CRAS* m_ras;
  ILDAPBean* m_bean = nullptr;
  CString m_lastErrorText;
  int32_t m_lastErrorCode = 0;
  int32_t m_connected = 0;
  int32_t m_loggedOn = 0;
  int32_t m_initialized = 0;
  CSystemInfo m_system;
  CLoginData m_login;
  BSTR m_contextID = nullptr;
  BSTR m_suffix = nullptr;
  BSTR m_applicationID = nullptr;
  CString m_clientVersion;
  CString m_clientAddress;
  CString m_locationID;
  CString m_encodedPassword;
  std::map<int, LDAPErrorRecord> m_errors;

private:
  bool m_comStarted = false;
  bool m_socketsStarted = false;
  bool m_dialled = false;
};

// RFC 4515: a value put into a search filter stands for itself only.
CString FilterValue(const char* value);
bool IsDigitsOnly(const char* text);
