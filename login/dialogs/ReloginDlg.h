#pragma once

// The short log-on of a running session: system and user are fixed, only the
// password is asked for; a success hands back a new context id and encoded password.

#include <JXInfoStructs.h>
#include <MfcWnd.h>

class CReloginDlg : public CDialog {
public:
  CReloginDlg(const char* userID, const char* customerID, const char* systemName, const char* serverAddress,
              const char* locationID, int sslLevel, int sslPort, CWnd* parent);
  ~CReloginDlg() override;

  const CString& ContextID() const { return m_contextID; }
  const CString& EncodedPassword() const { return m_encodedPassword; }
  const CString& LocationID() const { return m_locationID; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnLogin();
  void OnCancelPressed();
  void OnPasswordChanged();
  void UpdateOkButton();
  DECLARE_MESSAGE_MAP()

private:
  CString m_password;
  CSystemInfo m_system;
  CString m_userID;
  CString m_customerID;
  CString m_locationID;
  CString m_contextID;
  CString m_encodedPassword;
  HICON m_icon;
};
