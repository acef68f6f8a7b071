#pragma once

// Asks for a new password when the server says the old one has expired.

#include <MfcWnd.h>

class CPwdChgDialog : public CDialog {
public:
  CPwdChgDialog(const char* currentPassword, CWnd* parent);
  ~CPwdChgDialog() override;

  const CString& NewPassword() const { return m_newPassword; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;

private:
  // Shows a refusal and puts the focus on the field at fault.
  void Refuse(unsigned textId, int fieldId);
  CString m_newPassword;
  CString m_reentered;
  CString m_entered;
  CString m_current;
  CString m_known;
  HICON m_icon;
};
