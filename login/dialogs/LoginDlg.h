#pragma once

// The full log-on: pick a stored server system (add, edit and delete them
// through the system wizard), give user id, password and location; OK logs
// on and starts the editor.

#include <JXInfoStructs.h>
#include <MfcWnd.h>

class CLoginDlg : public CDialog {
public:
  explicit CLoginDlg(CWnd* parent);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnToolTipText(UINT controlId, CString& text) override;
  // Runs the wizard on the system; 1 after OK or Finish.
  virtual int EditSystem(CSystemInfo& system, CSystemsRepository& repository);

  void OnLogin();
  void OnCancelPressed();
  void OnHelpPressed();
  void OnAddEditSystem();
  void OnDeleteSystem();
  void OnTextChanged();
  void OnSystemChanged();
  DECLARE_MESSAGE_MAP()

private:
  void UpdateOkButton();
  void FillList(const CSystemsRepository& repository);
  void EnsureNewSystemEntry();
  CString SelectedName() const;
  bool IsStoredSystemSelected() const;

  CButton m_addEdit;
  CComboBox m_systems;
  CString m_password;
  CString m_userID;
  CString m_versionLine;
  CString m_location;
  CString m_newSystem;
  HICON m_icon;
};
