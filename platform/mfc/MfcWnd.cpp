/*
 * Wraps Win32 windows and runs modal dialogs whose members are exchanged with their controls.
 * DialogBoxParamA hands the object to JXDialogProc, which binds it on WM_INITDIALOG and then
 * routes messages through OnMessage to OnCommand and the message maps. UpdateData builds a
 * CDataExchange and passes it to DoDataExchange, where the DDX and DDV functions share its
 * direction, last control and failure flag. Once one of them fails, the later text, radio and
 * length steps do nothing, so their order in DoDataExchange matters.
 */
#include "MfcWnd.h"

#include "MfcExtension.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Posted once a dialog is up, so that a watcher runs inside its modal loop.
constexpr UINT kShownMessage = WM_APP + 0x3A1;

// One watcher serves the whole process; setting another replaces it together with its context.
AfxDialogWatcher g_watcher = nullptr;
void* g_watcherContext = nullptr;

// Compares without regard to case. If the class name can't be read, the buffer stays empty and
// nothing matches.
bool IsClass(HWND window, const char* name) {
  char buffer[32] = {};
  GetClassNameA(window, buffer, sizeof buffer);
  return lstrcmpiA(buffer, name) == 0;
}

} // namespace

// A null handler ends an entry table and a null base ends the chain of maps; OnCommand relies on
// both to stop.
const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, nullptr}};
const AFX_MSGMAP CWnd::s_messageMap = {nullptr, kNoEntries};

void AfxSetDialogWatcher(AfxDialogWatcher watcher, void* context) {
  g_watcher = watcher;
  g_watcherContext = context;
}

void AfxNotifyDialogShown(HWND window, UINT templateId) {
  if (g_watcher)
    g_watcher(window, templateId, g_watcherContext);
}

// The reported length may exceed the real one, so ReleaseBuffer cuts the string at its terminator.
// The extra 1 in the call is room for that terminator.
void CWnd::GetWindowText(CString& text) const {
  int length = GetWindowTextLengthA(m_hWnd);
  char* buffer = text.GetBufferSetLength(length);
  ::GetWindowTextA(m_hWnd, buffer, length + 1);
  text.ReleaseBuffer();
}

// Wrappers are kept by id, so repeated calls return the same pointer, which lives as long as this
// window object. The handle is refreshed every time, in case the control was created anew.
CWnd* CWnd::GetDlgItem(int id) {
  HWND child = ::GetDlgItem(m_hWnd, id);
  if (!child)
    return nullptr;
  auto& slot = m_children[id];
  if (!slot)
    slot = std::make_unique<CWnd>();
  slot->m_hWnd = child;
  return slot.get();
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  return AfxMessageBoxEx(m_hWnd, text, caption, type);
}

// Searches the most derived map first, then its bases, and stops at the first match. An
// accelerator (code 1, lParam 0) thus finds an ON_COMMAND entry with code 0, while an EN_CHANGE
// from an edit control, whose lParam is its handle, needs an entry with that very code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  UINT code = HIWORD(wParam);
  // Menus and accelerators send code 0 or 1 without a control; buttons send BN_CLICKED (0).
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->base)
    for (const AFX_MSGMAP_ENTRY* entry = map->entries; entry->handler; ++entry)
      if (entry->id == id && (entry->code == code || (entry->code == 0 && lParam == 0))) {
        (this->*entry->handler)();
        return TRUE;
      }
  return FALSE;
}

void CComboBox::GetLBText(int index, CString& text) const {
  int length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, index));
  // An index out of range gives CB_ERR, which is -1, and must not reach the buffer call as a
  // length.
  if (length < 0) {
    text.Empty();
    return;
  }
  char* buffer = text.GetBufferSetLength(length);
  SendMessage(CB_GETLBTEXT, index, (LPARAM)buffer);
  text.ReleaseBuffer();
}

// The control is remembered for Fail, which focuses it, and for DDV_MaxChars, which must therefore
// directly follow the DDX call of its field.
HWND CDataExchange::PrepareCtrl(int id) {
  m_lastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  return m_lastControl;
}

void CDataExchange::Fail() {
  m_failed = true;
  if (m_lastControl)
    ::SetFocus(m_lastControl);
}

// After an earlier failure the member is left alone and the last control stays the one that was
// refused.
void DDX_Text(CDataExchange* dx, int id, CString& value) {
  if (dx->m_failed)
    return;
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    CWnd wrapper(control);
    wrapper.GetWindowText(value);
    wrapper.m_hWnd = nullptr;
  } else {
    SetWindowTextA(control, value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  if (dx->m_failed)
    return;
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    char buffer[32] = {};
    GetWindowTextA(control, buffer, sizeof buffer);
    char* end = nullptr;
    long number = strtol(buffer, &end, 10);
    // No digits were read, as with an empty field or "abc": the member keeps its old value. Text
    // after a number is ignored, so "12 px" gives 12.
    if (end == buffer) {
      AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
      dx->Fail();
      return;
    }
    value = static_cast<int>(number);
  } else {
    char buffer[32];
    snprintf(buffer, sizeof buffer, "%d", value);
    SetWindowTextA(control, buffer);
  }
}

// Treats the radio buttons from firstId to the end of their group as one zero-based choice. With
// the second of three checked, saving gives 1; loading 1 checks the second and clears the others.
// -1 stands for none checked, in both directions.
void DDX_Radio(CDataExchange* dx, int firstId, int& value) {
  if (dx->m_failed)
    return;
  HWND button = dx->PrepareCtrl(firstId);
  if (dx->m_bSaveAndValidate)
    value = -1;
  for (int index = 0; button; ++index) {
    if (dx->m_bSaveAndValidate) {
      if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
        value = index;
    } else {
      SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    HWND next = GetWindow(button, GW_HWNDNEXT);
    // WS_GROUP on the next sibling means that another group starts there. The walk follows the
    // window order, so the group's buttons must be adjacent in the template.
    if (!next || (GetWindowLongA(next, GWL_STYLE) & WS_GROUP) || !IsClass(next, "Button"))
      break;
    // Push buttons, check boxes and group boxes share the "Button" class, so the style has to tell
    // them apart.
    LONG kind = GetWindowLongA(next, GWL_STYLE) & BS_TYPEMASK;
    if (kind != BS_AUTORADIOBUTTON && kind != BS_RADIOBUTTON)
      break;
    button = next;
  }
}

// Binds on the first exchange, whichever its direction, and then keeps the handle. It leaves the
// last control untouched.
void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (!control.m_hWnd)
    control.m_hWnd = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
}

// On loading, the limit is set in the control itself; on saving, the length is checked again. With
// a count of 8, 8 characters pass and 9 are refused, though by then DDX_Text has already stored
// them in the member.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  if (dx->m_failed || !dx->m_lastControl)
    return;
  if (dx->m_bSaveAndValidate) {
    if (value.GetLength() > count) {
      char text[96];
      snprintf(text, sizeof text, "Enter no more than %d characters.", count);
      AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
      dx->Fail();
    }
  } else {
    SendMessageA(dx->m_lastControl, IsClass(dx->m_lastControl, "ComboBox") ? CB_LIMITTEXT : EM_LIMITTEXT, count, 0);
  }
}

INT_PTR CALLBACK JXDialogProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  CDialog* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrA(window, DWLP_USER));
  if (message == WM_INITDIALOG) {
    dialog = reinterpret_cast<CDialog*>(l);
    SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    dialog->m_hWnd = window;
    BOOL focus = dialog->OnInitDialog();
    // The dialog isn't visible yet and its modal loop hasn't started; a posted message is handled
    // once that loop runs.
    PostMessageA(window, kShownMessage, 0, 0);
    return focus;
  }
  if (!dialog)
    return FALSE;
  if (message == kShownMessage) {
    AfxNotifyDialogShown(window, dialog->m_templateId);
    return TRUE;
  }
  LRESULT result = 0;
  if (dialog->OnMessage(message, w, l, result)) {
    // A dialog procedure's return value only says whether the message was handled; the actual
    // result travels through DWLP_MSGRESULT.
    SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
    return TRUE;
  }
  return FALSE;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
  if (m_tooltip)
    DestroyWindow(m_tooltip);
}

INT_PTR CDialog::DoModal() {
  LPCSTR name = MAKEINTRESOURCEA(m_templateId);
  HINSTANCE module = AfxFindResourceHandle(name, (LPCSTR)RT_DIALOG);
  INT_PTR result = DialogBoxParamA(module, name, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, JXDialogProc,
                                   reinterpret_cast<LPARAM>(this));
  // The dialog's window is gone, and its tooltip with it because the dialog owned it. Clearing
  // both lets the object run again and keeps the destructor from destroying a dead handle.
  m_hWnd = nullptr;
  m_tooltip = nullptr;
  return result;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::UpdateData(BOOL save) {
  CDataExchange exchange(this, save);
  DoDataExchange(&exchange);
  return !exchange.m_failed;
}

// WM_NEXTDLGCTL lets the dialog manager move the focus, so the default button's border and the
// selection of edit text follow; a bare SetFocus would skip that.
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control && control->m_hWnd)
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

HICON CDialog::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(
      ::SendMessageA(m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

// Needs the dialog's window and covers just the direct children present at the time, so
// OnInitDialog is the earliest place to call it.
BOOL CDialog::EnableToolTips(BOOL enable) {
  if (!enable || m_tooltip)
    return TRUE;
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);
  m_tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
  if (!m_tooltip)
    return FALSE;
  for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // The tooltip watches each child itself (TTF_SUBCLASS) and asks the dialog for text when a tip
    // is due, which arrives in OnMessage as TTN_GETDISPINFOA.
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(child);
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    ::SendMessageA(m_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
  return TRUE;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE))
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// The message map comes first, so a class can take over IDOK or IDCANCEL there; otherwise they
// reach the virtual OnOK and OnCancel.
BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam))
    return TRUE;
  if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
    if (LOWORD(wParam) == IDOK) {
      OnOK();
      return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      OnCancel();
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CDialog::OnMessage(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
  if (message == WM_COMMAND)
    return OnCommand(w, l);
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(l);
    if (header->code == TTN_GETDISPINFOA && m_tooltip) {
      auto* info = reinterpret_cast<NMTTDISPINFOA*>(l);
      // With TTF_IDISHWND, idFrom holds the control's window handle, not its id.
      UINT id = (info->uFlags & TTF_IDISHWND) ? GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))
                                              : static_cast<UINT>(header->idFrom);
      // Static because the tooltip reads the text after this call has returned; the next request
      // overwrites it.
      static CString tip;
      if (OnToolTipText(id, tip)) {
        info->lpszText = const_cast<char*>(static_cast<const char*>(tip));
      } else {
        info->szText[0] = '\0';
        info->lpszText = info->szText;
      }
      return TRUE;
    }
  }
  return FALSE;
}

// There is no main window to offer, so callers must accept null.
CWnd* AfxGetMainWnd() { return nullptr; }
