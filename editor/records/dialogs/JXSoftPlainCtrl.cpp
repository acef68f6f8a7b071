/*
 * Carries a field's value to and from an edit control or an automatic check box. The window class
 * name, looked up at run time, decides how Transfer, Validate and FilterMessage behave. Showing a
 * value also posts a notification, so the rest of the dialog can follow the change. JXSoftEdit
 * adds a length limit and a blank display for zero, and otherwise falls back on the plain
 * transfer.
 */
#include "JXSoftPlainCtrl.h"

#include "JXNotification.h"
#include "JXSoftDlg.h"

#include <JXAssert.h>
#include <JXDialogStatements.h>
#include <JXFieldValue.h>
#include <JXRecordsNew.h>
#include <JXSoftObj.h>
#include <definition_tokens.h>

#include <vector>

namespace {

CString WindowText(HWND hWnd) {
  const int length = ::GetWindowTextLengthA(hWnd);
  // One extra byte holds the terminating zero, so an empty window still has a valid buffer and
  // gives an empty string.
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  ::GetWindowTextA(hWnd, buffer.data(), length + 1);
  return CString(buffer.data());
}

// Button types are numbers in the low bits, not flags, so they are masked and compared whole:
// BS_AUTOCHECKBOX is 3 and BS_AUTO3STATE is 6.
bool IsAutoCheckBox(HWND hWnd) {
  const long type = ::GetWindowLongA(hWnd, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
}

} // namespace

JXSoftPlainCtrl::JXSoftPlainCtrl(unsigned short controlId, JXSoftDlg* pSoftDlg, JXStatement* pStatement)
    : JXSoftCtrl(controlId, pSoftDlg, pStatement) {}

HWND JXSoftPlainCtrl::GetHWND() const {
  // A group id has no window; an item without statement is never a group.
  if (m_pStatement)
    JX_ASSERT(m_pStatement->GetType() != SD_GROUPCTRL);
  HWND hWnd = m_pSoftDlg->GetCtrlHWND(GetCtrlID());
  JX_ASSERT(::IsWindow(hWnd));
  return hWnd;
}

JXDataLinkStatement* JXSoftPlainCtrl::GetDataLink() const { return m_pSoftDlg->GetDataLink(GetCtrlID()); }

// Returns 0 for a match, like a string comparison, and ignores case, so the system's "Edit"
// matches "edit".
int JXSoftPlainCtrl::CompareClassName(HWND hWnd, const char* name) {
  char className[100] = {};
  ::GetClassNameA(hWnd, className, 99);
  return lstrcmpiA(className, name);
}

int JXSoftPlainCtrl::FilterMessage(unsigned short, int code, LPARAM) {
  // Looks the window up directly because GetHWND asserts that it exists; here a missing dialog or
  // control just means the message is not taken.
  HWND hWnd = m_pSoftDlg->GetDialogHWND() ? ::GetDlgItem(m_pSoftDlg->GetDialogHWND(), GetCtrlID()) : nullptr;
  if (!hWnd)
    return 0;
  if (CompareClassName(hWnd, "edit") == 0)
    return code == EN_CHANGE ? 1 : 0;
  if (CompareClassName(hWnd, "button") == 0)
    return code == BN_CLICKED ? 1 : 0;
  return 0;
}

void JXSoftPlainCtrl::React(JXSoftDlg*, JXStatement* pReaction) {
  JX_ASSERT(pReaction->GetType() == SD_REACTION);
  HWND hWnd = GetHWND();
  switch (pReaction->GetWord(1)) {
  case SD_REACT_ENABLE:
    ::EnableWindow(hWnd, TRUE);
    break;
  case SD_REACT_DISABLE:
    ::EnableWindow(hWnd, FALSE);
    break;
  case SD_REACT_SETTEXT: {
    CString text;
    text.LoadString(JXSoftObj::GetInstance(), pReaction->GetOperandByKey(SDK_REACT_TEXT));
    ::SetWindowTextA(hWnd, text.c_str());
    break;
  }
  case SD_REACT_SETFOCUS:
    ::SetFocus(hWnd);
    break;
  }
}

void JXSoftPlainCtrl::ShowText(const char* text) {
  ::SetWindowTextA(GetHWND(), text);
  m_pSoftDlg->PostNotification(JX_NEW(0, JXNotification, GetCtrlID(), NOTIF_CHANGED, nullptr));
}

void JXSoftPlainCtrl::Transfer(int direction) {
  HWND hWnd = GetHWND();
  JXFieldValue field(GetFieldID(), m_pSoftDlg->GetRecord());
  if (CompareClassName(hWnd, "edit") == 0) {
    if (direction == JXSoftIntrfc::FieldToCtrl) {
      ShowText(field.GetText().c_str());
      return;
    }
    CString text = WindowText(hWnd);
    // Text that fails the check is stored as empty. The check gets 1 where Validate passes its
    // silent flag.
    if (!text.IsEmpty() && !field.CheckDateTimeText(text, 1))
      text = "";
    field.SetText(text);
    return;
  }
  if (CompareClassName(hWnd, "button") == 0) {
    if (!IsAutoCheckBox(hWnd)) {
      JX_ASSERT(0);
      return;
    }
    if (direction == JXSoftIntrfc::FieldToCtrl) {
      const bool checked = field.GetInt16() != 0;
      ::SendMessageA(hWnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
      // BM_SETCHECK causes no BN_CLICKED, so the new state is announced here.
      m_pSoftDlg->PostNotification(
          JX_NEW(0, JXNotification, GetCtrlID(), checked ? NOTIF_CHECKED : NOTIF_UNCHECKED, nullptr));
      return;
    }
    short value = static_cast<short>(::SendMessageA(hWnd, BM_GETCHECK, 0, 0));
    field.SetInt16(value);
    JXDataLinkStatement* pLink = GetDataLink();
    if (pLink && pLink->HasStyle(SDS(SDS_DATALINK_ROW)))
      m_pSoftDlg->SetParamField(GetCtrlID(), 1, value);
    return;
  }
  JX_ASSERT(0);
}

// Only text in an edit control is checked. Empty text passes, in line with Transfer, which stores
// it without a check.
int JXSoftPlainCtrl::Validate(int silent) {
  HWND hWnd = GetHWND();
  if (CompareClassName(hWnd, "edit") != 0)
    return 1;
  CString text = WindowText(hWnd);
  if (text.IsEmpty())
    return 1;
  return JXFieldValue(GetFieldID(), m_pSoftDlg->GetRecord()).CheckDateTimeText(text, silent);
}

// EM_LIMITTEXT restricts what the user types, not text set by the program, so a longer field value
// is still shown whole.
void JXSoftEdit::Create() {
  if (m_pStatement->HasStyle(SDS(SDS_CTRL_FIRST_OPERAND)))
    ::SendMessageA(GetHWND(), EM_LIMITTEXT, m_pStatement->GetOperand(0), 0);
}

void JXSoftEdit::Transfer(int direction) {
  if (direction == JXSoftIntrfc::FieldToCtrl && m_pStatement->HasStyle(SDS(SDS_CTRL_SHOW_ZERO_BLANK))) {
    CString text = JXFieldValue(GetFieldID(), m_pSoftDlg->GetRecord()).GetText();
    // Only the exact text "0" is blanked; a text such as "0.00" would still be shown.
    ShowText(text == "0" ? "" : text.c_str());
    return;
  }
  JXSoftPlainCtrl::Transfer(direction);
}
