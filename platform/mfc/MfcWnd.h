#pragma once

// Windows, controls, message maps, data exchange and modal dialogs of the
// client libraries' framework, over the real Win32 windows.

#include "MfcApp.h"

#include <CString.h>

#include <windows.h>

#include <map>
#include <memory>

class CWnd;

// One line of a message map: a notification code of a control, or a command.
struct AFX_MSGMAP_ENTRY {
  UINT code;
  UINT id;
  void (CWnd::*handler)();
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* base;
  const AFX_MSGMAP_ENTRY* entries;
};

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
  const AFX_MSGMAP* GetMessageMap() const override;                                                                    \
  static const AFX_MSGMAP_ENTRY s_messageEntries[];                                                                    \
  static const AFX_MSGMAP s_messageMap;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return &theClass::s_messageMap; }                                \
  const AFX_MSGMAP theClass::s_messageMap = {&baseClass::s_messageMap, &theClass::s_messageEntries[0]};                \
  const AFX_MSGMAP_ENTRY theClass::s_messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                              \
  { 0, 0, nullptr }                                                                                                    \
  }                                                                                                                    \
  ;

#define JX_MAP_HANDLER(fn) static_cast<void (CWnd::*)()>(fn)
#define ON_BN_CLICKED(id, fn) {BN_CLICKED, id, JX_MAP_HANDLER(fn)},
#define ON_EN_CHANGE(id, fn) {EN_CHANGE, id, JX_MAP_HANDLER(fn)},
#define ON_CBN_SELCHANGE(id, fn) {CBN_SELCHANGE, id, JX_MAP_HANDLER(fn)},
// A command from a menu, an accelerator or a button.
#define ON_COMMAND(id, fn) {0, id, JX_MAP_HANDLER(fn)},

constexpr UINT ID_HELP = 0xE146;
constexpr UINT ID_WIZFINISH = 0x3025;

class CWnd : public CObject {
public:
  CWnd() = default;
  explicit CWnd(HWND window) : m_hWnd(window) {}
  ~CWnd() override = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return this ? m_hWnd : nullptr; }
  operator HWND() const { return m_hWnd; }

  void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text ? text : ""); }
  void GetWindowText(CString& text) const;
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  HWND SetFocus() { return ::SetFocus(m_hWnd); }
  LRESULT SendMessage(UINT message, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, message, w, l); }
  // A wrapper of the child, owned by this window.
  CWnd* GetDlgItem(int id);
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

  HWND m_hWnd = nullptr;

protected:
  // Dispatches a command or control notification through the message map.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual const AFX_MSGMAP* GetMessageMap() const { return &s_messageMap; }
  static const AFX_MSGMAP s_messageMap;

private:
  std::map<int, std::unique_ptr<CWnd>> m_children;
};

class CButton : public CWnd {};

class CComboBox : public CWnd {
public:
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int AddString(const char* text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, (LPARAM)text)); }
  int DeleteString(int index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
  int FindStringExact(int start, const char* text) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, start, (LPARAM)text));
  }
  void GetLBText(int index, CString& text) const;
};

// Carries values between a dialog's members and its controls.
class CDataExchange {
public:
  CDataExchange(CWnd* dialog, BOOL save) : m_pDlgWnd(dialog), m_bSaveAndValidate(save) {}
  HWND PrepareCtrl(int id);
  // A value refused: the exchange stops with the focus on the last control.
  void Fail();

  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;
  HWND m_lastControl = nullptr;
  bool m_failed = false;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int firstId, int& value);
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);

class CDialog : public CWnd {
public:
  CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  void EndDialog(int result);
  BOOL UpdateData(BOOL save = TRUE);
  void GotoDlgCtrl(CWnd* control);
  HICON SetIcon(HICON icon, BOOL big);
  BOOL EnableToolTips(BOOL enable = TRUE);
  UINT TemplateId() const { return m_templateId; }

protected:
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange*) {}
  // The tip of a control, when tooltips are on; false shows none.
  virtual BOOL OnToolTipText(UINT controlId, CString& text) { return FALSE; }
  virtual BOOL OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  UINT m_templateId;
  CWnd* m_pParentWnd;

  friend INT_PTR CALLBACK JXDialogProc(HWND, UINT, WPARAM, LPARAM);
  friend class CPropertyPage;

private:
  HWND m_tooltip = nullptr;
};

class CWaitCursor {
public:
  CWaitCursor() : m_previous(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~CWaitCursor() { SetCursor(m_previous ? m_previous : LoadCursor(nullptr, IDC_ARROW)); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
  HCURSOR m_previous;
};

CWnd* AfxGetMainWnd();

// Tests see each dialog and property sheet once it is up, inside its modal
// loop, and drive it through its controls. Null ends the watching.
using AfxDialogWatcher = void (*)(HWND window, UINT templateId, void* context);
void AfxSetDialogWatcher(AfxDialogWatcher watcher, void* context);
void AfxNotifyDialogShown(HWND window, UINT templateId);
