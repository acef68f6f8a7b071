#pragma once

// A dialog from a dialog template, modal (Execute) or modeless (Create). The
// dialog window is subclassed as soon as the dialog manager makes it, so its
// messages pass the response table like any window's; the default processing
// is the dialog manager's. Set-up (SetupWindow, then TransferData(tdSetData))
// runs on WM_INITDIALOG. OK asks CanClose, transfers the data back and ends
// the dialog; Cancel ends it without transfer.

#include <owl/window.h>

namespace owl {

class TDialog : public TWindow {
public:
  TDialog(TWindow* parent, TResId resId, TModule* module = nullptr);
  ~TDialog() override;

  // Runs the dialog modally and answers the id it was closed with; -1 when the
  // template is missing or the dialog could not be made.
  virtual int Execute();
  // Makes the modeless dialog; false when the template is missing.
  bool Create() override;
  void Destroy(int retVal = 0) override;
  void CloseWindow(int retVal = 0) override;
  void SetupWindow() override;
  void SetCaption(const char* title) override;

  // "BORDLG" while the application has BWCC enabled, else the system dialog
  // class "#32770"; registered from GetWindowClass only if nobody did before.
  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  // A modeless dialog takes its keyboard messages here (IsDialogMessage).
  bool PreProcessMsg(MSG& msg) override;
  virtual bool EvInitDialog(HWND hWndFocus);

  bool IsModal() const { return m_modal; }
  const TResId& GetResId() const { return m_resId; }
  // True when the dialog's module holds its template.
  bool HasTemplate() const;

  void CmOk();
  void CmCancel();

protected:
  static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT msg, WPARAM param1, LPARAM param2);
  // Binds the dialog window on its WM_INITDIALOG and sets it up.
  static INT_PTR BindOnInitDialog(TDialog* dialog, HWND hWnd, WPARAM focus, LPARAM param2);
  HWND OwnerWindow() const;

private:
  TResult EvInitDialogMessage(TParam1 focus, TParam2);
  void EnsureClassRegistered();

  TResId m_resId;
  bool m_modal = false;
  bool m_captionSet = false;

  DECLARE_RESPONSE_TABLE(TDialog);
};

} // namespace owl
