/*
 * Declares the wizard's pages on one common base. The sheet calls Load on each page before adding
 * it, Activated marks a page as visited, and Save hands the values back when the user finishes.
 * Refuse reports bad input and records the field that the sheet focuses afterwards.
 */
#pragma once

// The four pages of the system wizard.

#include "WizardSheet.h"

class CWizardPropertyPage : public CPropertyPage, public CWizardPage {
public:
  CWizardPropertyPage(UINT templateId, UINT bannerFrame, int helpContext);

protected:
  // The cast is unchecked, so these pages may only be added to a CWizardSheet.
  CWizardSheet* Sheet() const { return static_cast<CWizardSheet*>(GetSheet()); }
  // Sets the wizard's buttons and the visited flag.
  void Activated(DWORD buttons);
  // Shows the message, focuses the field and fails.
  bool Refuse(UINT textId, int fieldId, UINT icon = 0);
  // False until the page's window has been created; reading or focusing controls has to wait for
  // that.
  bool HasWindow() const { return m_hWnd != nullptr; }
  BOOL OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) override;
  void OnHelpPressed();
  DECLARE_MESSAGE_MAP()

private:
  // Id of the control whose rectangle the banner is drawn into.
  UINT m_bannerFrame;
  int m_helpContext;
};

class CPage1 : public CWizardPropertyPage {
public:
  CPage1();
  void Load(const CSystemInfo& system) override;
  bool Save(CSystemInfo& system) override;
  bool Check();
  bool IsDialUp() const { return m_kind == 1; }

  int m_kind = 0;
  CComboBox m_entries;
  CString m_entryName;
  CString m_user;
  CString m_password;

protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnKindClicked();
  void OnNewEntry();
  void OnEntryProperties();
  DECLARE_MESSAGE_MAP()

private:
  void ApplyEnableRule();
  void FillEntries(bool reportFailures);
  void RefillAfterChange();
  std::vector<CString> EntryNames(bool reportFailures, bool& listed);
};

class CPage2 : public CWizardPropertyPage {
public:
  CPage2();
  void Load(const CSystemInfo& system) override;
  bool Save(CSystemInfo& system) override;
  bool Check();
  bool Verify();
  // Page three proposes this as the system's name when it has none.
  CString CurrentAddress() const;

  CString m_contact;
  CString m_address;
  CString m_location;
  CString m_result;

protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnAddressChanged();
  void OnVerifyPressed();
  DECLARE_MESSAGE_MAP()

private:
  void ApplyEnableRule();
  bool m_filling = false;
};

// Has no OnWizardNext of its own, so a bad name is refused in Save, when the user finishes.
class CPage3 : public CWizardPropertyPage {
public:
  CPage3();
  void Load(const CSystemInfo& system) override;
  bool Save(CSystemInfo& system) override;

  CString m_comments;
  CString m_name;

protected:
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* dx) override;
};

class CPage4 : public CWizardPropertyPage {
public:
  CPage4();
  void Load(const CSystemInfo& system) override;
  bool Save(CSystemInfo& system) override;
  bool Check();

  // Zero-based index of the chosen radio button; 0 disables the port field and skips its checks.
  int m_level = 0;
  // Kept as text so that Check can tell an empty or non-numeric entry from a number.
  CString m_portText;

protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnLevelClicked();
  DECLARE_MESSAGE_MAP()

private:
  void ApplyEnableRule();
};

// A dotted IPv4 address ("a.b.c.d").
bool IsDottedAddress(const char* text);
