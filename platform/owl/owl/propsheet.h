#pragma once

// A property sheet of the system's common controls, with its pages as child
// objects (the sheet deletes them with itself). Modal (Execute) or modeless
// (Create); the sheet window is bound and set up when the control reports it
// initialised, and a page when it is first shown. A modeless sheet destroys
// its window once OK or Cancel has ended it.

#include <owl/dialog.h>

#include <commctrl.h>
#include <prsht.h>

#include <vector>

namespace owl {

class TPropertySheet;

class TPropertyPage : public TDialog {
public:
  TPropertyPage(TPropertySheet* parent, TResId resId, const char* title = nullptr, TResId iconRes = TResId(),
                TModule* module = nullptr);
  ~TPropertyPage() override;

  // The page flags (PSP_*) the page is made with; PSP_DLGINDIRECT is not supported.
  DWORD GetFlags() const { return m_flags; }
  void SetFlags(DWORD flags) { m_flags = flags; }
  TPropertySheet* GetSheet() const;

  // A page is made and run by its sheet.
  int Execute() override { return -1; }
  bool Create() override { return false; }
  void Destroy(int retVal = 0) override {}
  void CloseWindow(int retVal = 0) override {}
  bool PreProcessMsg(MSG&) override { return false; }

  HPROPSHEETPAGE CreatePropertyPage();

private:
  static INT_PTR CALLBACK PageProc(HWND hWnd, UINT msg, WPARAM param1, LPARAM param2);

  DWORD m_flags = PSP_DEFAULT;
  TResId m_iconRes;
};

class TPropertySheet : public TWindow {
public:
  TPropertySheet(TWindow* parent, const char* title, unsigned startPage = 0, bool isWizard = false,
                 DWORD flags = PSH_DEFAULT, TModule* module = nullptr);
  ~TPropertySheet() override;

  // Runs the sheet modally and answers PropertySheet's result; -1 without pages or on failure.
  virtual int Execute();
  // Makes the modeless sheet.
  bool Create() override;
  void SetCaption(const char* title) override;
  TResult WindowProc(TMsgId msg, TParam1 param1, TParam2 param2) override;
  bool PreProcessMsg(MSG& msg) override;

  DWORD GetFlags() const { return m_flags; }
  void SetFlags(DWORD flags) { m_flags = flags; }
  unsigned GetPageCount() const { return static_cast<unsigned>(m_pages.size()); }
  TPropertyPage* GetPage(unsigned index) const { return index < m_pages.size() ? m_pages[index] : nullptr; }
  bool IsModal() const { return m_modal; }

  void AddPage(TPropertyPage& page);
  void RemovePage(TPropertyPage& page);

private:
  static int CALLBACK SheetCallback(HWND hWnd, UINT msg, LPARAM param);
  INT_PTR Run(bool modal);

  std::vector<TPropertyPage*> m_pages;
  unsigned m_startPage;
  DWORD m_flags;
  bool m_modal = false;
};

} // namespace owl
