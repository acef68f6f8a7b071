// The change of an expired password, inside the log-on.

#include "ServerConnection.h"

#include "ComText.h"

#include "LoginApp.h"
#include "PwdChgDialog.h"
#include "login_ids.h"

#include <MfcApp.h>

bool IsDigitsOnly(const char* text);

// Shows the dialog with the old password and fills newPassword on OK; on any other result
// newPassword stays as it was.
bool CServerConnection::AskNewPassword(const CString& oldPassword, CString& newPassword) {
  CPwdChgDialog dialog(oldPassword, nullptr);
  if (dialog.DoModal() != IDOK)
    return false;
  newPassword = dialog.NewPassword();
  return true;
}

// Runs inside Login's retry loop, with the context ID that Login fetched after the refusal. It
// finds the user's directory ID by search, then replaces the password in that entry. True means
// m_login.m_password holds the new password, which Login's next attempt picks up.
bool CServerConnection::ChangeExpiredPassword() {
  CString oldPassword = m_login.m_password;
  CString directoryID;
  // TLS stays as the log-on has it: on for every system whose level asks for it.
  if (m_system.m_sslLevel > 0)
    m_bean->SetSSL(1);
  // A new pass starts after a refusal the user can cure: a password that is reused, too short or
  // trivial. Every other outcome returns.
  for (;;) {
    CString newPassword;
    if (!AskNewPassword(oldPassword, newPassword)) {
      SetErrorText(LoginText(IDS_PWD_CANCELLED), false);
      return false;
    }
    CString filter;
    filter.Format("(&(%s=%s)(%s=%s)(objectclass=%s))", "locationid",
                  static_cast<const char*>(FilterValue(m_locationID)), "usermailboxnum",
                  static_cast<const char*>(FilterValue(m_login.m_userID)), "VELMORAUSER");
    WideText wideFilter(filter), attribute("userid");
    if (FAILED(m_bean->Search(m_suffix, 2, wideFilter, attribute, 0, nullptr, 0, m_contextID))) {
      CollectLDAPErrors("Change Password");
      SetError(IDS_USER_SEARCH_FAILED);
      return false;
    }
    BSTR entry = nullptr;
    if (FAILED(m_bean->GetNext(&entry))) {
      WriteLoginLog("Could not getNext for User ID search.");
      SetErrorText(LoginText(IDS_USER_SEARCH_FAILED), false);
      return false;
    }
    if (entry) {
      int length = WideCharToMultiByte(CP_ACP, 0, entry, -1, nullptr, 0, nullptr, nullptr);
      // The length counts the closing zero, so a three-letter ID gives 4 and the buffer is set to
      // 3.
      char* buffer = directoryID.GetBufferSetLength(length > 0 ? length - 1 : 0);
      WideCharToMultiByte(CP_ACP, 0, entry, -1, buffer, length, nullptr, nullptr);
      directoryID.ReleaseBuffer();
      SysFreeString(entry);
    }
    if (directoryID.IsEmpty()) {
      SetError(IDS_USER_SEARCH_FAILED);
      return false;
    }
    CString change;
    // The new value goes before the old one: usermailboxpsswd~{value}~new~{mv}~old.
    change.Format("%s~{value}~%s~{mv}~%s", "usermailboxpsswd", static_cast<const char*>(newPassword),
                  static_cast<const char*>(oldPassword));
    CString name;
    // The suffix is a wide BSTR, hence %S among the narrow %s.
    name.Format("%s=%s,%S", "userid", static_cast<const char*>(directoryID), m_suffix);
    WideText wideName(name), wideChange(change);
    // The joined text holds both passwords, so it is wiped once the wide copy exists.
    SecureZeroMemory(change.GetBuffer(change.GetLength()), static_cast<size_t>(change.GetLength()));
    if (SUCCEEDED(m_bean->Modify(wideName, wideChange, m_contextID))) {
      m_login.m_password = newPassword;
      return true;
    }
    SetErrorText(LoginText(IDS_PWD_NOT_CHANGED), false);
    WriteLoginLog("Could not modify user password..");
    // Fills the error list that the HasLDAPError tests below read.
    CollectLDAPErrors("Change Password");
    unsigned retryText = 0;
    if (HasLDAPError(kLdapPasswordReused))
      retryText = IDS_PWD_REUSED;
    else if (HasLDAPError(kLdapPasswordTooShort))
      retryText = IDS_PWD_TOO_SHORT;
    else if (HasLDAPError(kLdapPasswordTrivial1) || HasLDAPError(kLdapPasswordTrivial2) ||
             HasLDAPError(kLdapPasswordTrivial3))
      retryText = IDS_PWD_TRIVIAL;
    // Zero means no reason the user can cure, so the general text set above stands.
    if (!retryText)
      return false;
    AfxMessageBoxEx(nullptr, LoginText(retryText), LoginText(IDS_PWD_CAPTION), MB_OK | MB_ICONWARNING);
  }
}
