#pragma once

// Property sheets and their pages, tabbed or as a wizard, over comctl32.

#include "MfcWnd.h"

#include <vector>

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
  explicit CPropertyPage(UINT templateId);

  virtual BOOL OnSetActive() { return TRUE; }
  virtual BOOL OnKillActive() { return UpdateData(TRUE); }
  // 0 goes on to the next page, -1 stays.
  virtual LRESULT OnWizardNext() { return 0; }
  virtual LRESULT OnWizardBack() { return 0; }
  CPropertySheet* GetSheet() const { return m_sheet; }
  // The page answers the sheet's Help button (PSN_HELP); the sheet shows the
  // button when any of its pages does.
  bool m_hasHelp = false;

protected:
  BOOL OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) override;

private:
  friend class CPropertySheet;
  friend INT_PTR CALLBACK JXPageProc(HWND, UINT, WPARAM, LPARAM);
  CPropertySheet* m_sheet = nullptr;
};

class CPropertySheet : public CWnd {
public:
  explicit CPropertySheet(const char* caption, CWnd* parent = nullptr);

  void AddPage(CPropertyPage* page);
  void SetWizardMode() { m_wizard = true; }
  bool IsWizard() const { return m_wizard; }
  // IDOK after OK or Finish, IDCANCEL after Cancel.
  virtual INT_PTR DoModal();
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);
  void SetWizardButtons(DWORD flags);
  CPropertyPage* GetActivePage() const;
  int GetPageIndex(const CPropertyPage* page) const;
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const { return m_pages[index]; }

protected:
  // Commands of the sheet's own buttons; true swallows the command.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override { return FALSE; }

private:
  friend LRESULT CALLBACK JXSheetProc(HWND, UINT, WPARAM, LPARAM);
  friend int CALLBACK JXSheetCallback(HWND, UINT, LPARAM);
  CString m_caption;
  CWnd* m_parent;
  bool m_wizard = false;
  std::vector<CPropertyPage*> m_pages;
  WNDPROC m_original = nullptr;
};
