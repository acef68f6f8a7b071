/*
 * Lets several dialog items act as one control, whose members are listed in the body of the
 * group's statement. The base class looks members up by position, enables or disables them
 * together and supplies the default message filter. The radio and up-down groups check their
 * template items in Create and move one field to and from the windows in Transfer. After showing a
 * field they post a notification for the affected member, so that reactions to it run as they
 * would after user input.
 */
#include "JXSoftGroupCtrl.h"

#include "JXNotification.h"
#include "JXSoftDlg.h"
#include "JXSoftPlainCtrl.h"

#include <JXAssert.h>
#include <JXDialogStatements.h>
#include <JXFieldValue.h>
#include <JXRecordsNew.h>
#include <definition_tokens.h>

#include <commctrl.h>

#include <cstdlib>
#include <vector>

namespace {

// The cast is unchecked, so a group control must be built with a group statement.
JXGroupCtrlStatement* Group(JXStatement* pS) { return static_cast<JXGroupCtrlStatement*>(pS); }

} // namespace

JXSoftGroupCtrl::JXSoftGroupCtrl(unsigned short groupId, JXSoftDlg* pSoftDlg, JXStatement* pStatement)
    : JXSoftCtrl(groupId, pSoftDlg, pStatement) {}

// Counts the SD_SUBCTRL statements, while GetSubCtrlID takes the i-th statement of the body
// whatever its type. Loops from 0 to this count reach the members just when they stand first in
// the body.
int JXSoftGroupCtrl::GetSubCtrlCount() const { return Group(m_pStatement)->CountWithToken(JXSLK_BODY, SD_SUBCTRL); }

// 0 means that there is no such member; callers test for it before they look up a window.
unsigned short JXSoftGroupCtrl::GetSubCtrlID(int i) const {
  JXStatement* pS = Group(m_pStatement)->GetStatement(JXSLK_BODY, i);
  return pS ? pS->GetWord(0) : 0;
}

int JXSoftGroupCtrl::FilterMessage(unsigned short, int code, LPARAM) { return code == CBN_SELENDCANCEL ? 1 : 2; }

// Word 1 of the reaction selects the action; codes other than enable and disable are ignored.
void JXSoftGroupCtrl::React(JXSoftDlg* pSoftDlg, JXStatement* pReaction) {
  JX_ASSERT(pReaction->GetType() == SD_REACTION);
  const unsigned short code = pReaction->GetWord(1);
  if (code != SD_REACT_ENABLE && code != SD_REACT_DISABLE)
    return;
  for (int i = 0; i < GetSubCtrlCount(); ++i)
    ::EnableWindow(pSoftDlg->GetCtrlHWND(GetSubCtrlID(i)), code == SD_REACT_ENABLE);
}

// A plain group has no value of its own, so a group linked to a field needs an override.
void JXSoftGroupCtrl::Transfer(int) { JX_ASSERT(0); }

void JXSoftGroupRadio::Create() {
  int nFound = 0;
  for (int i = 0; i < GetSubCtrlCount(); ++i) {
    const unsigned short wSubCtrlID = GetSubCtrlID(i);
    JX_ASSERT(m_pSoftDlg->WinCtrlHasStyle(wSubCtrlID, 0x00000009L));
    // Windows uses WS_GROUP to mark where a set of automatic radio buttons begins. A second mark
    // among the members would split them into two sets, each with its own checked button.
    if (m_pSoftDlg->WinCtrlHasStyle(wSubCtrlID, WS_GROUP))
      ++nFound;
  }
  JX_ASSERT(nFound == 1);
}

void JXSoftGroupRadio::Transfer(int direction) {
  JXFieldValue field(GetFieldID(), m_pSoftDlg->GetRecord());
  const int count = GetSubCtrlCount();
  if (direction == JXSoftIntrfc::FieldToCtrl) {
    const int i = field.GetInt16();
    // The field's value is a member position: with three members, 2 checks the last one, while 3
    // or -1 gives ID 0, hence no button, and leaves the windows unchanged.
    const unsigned short wSubCtrlID = (i >= 0 && i < count) ? GetSubCtrlID(i) : 0;
    HWND hButton = wSubCtrlID ? ::GetDlgItem(m_pSoftDlg->GetHWND(), wSubCtrlID) : nullptr;
    JX_ASSERT(hButton != 0);
    if (!hButton)
      return;
    ::SendMessageA(hButton, BM_SETCHECK, BST_CHECKED, 0);
    // Checking a button by message sends no click to the dialog, so the click is posted for the
    // reactions that depend on it.
    m_pSoftDlg->PostNotification(JX_NEW(0, JXNotification, wSubCtrlID, NOTIF_CLICKED, nullptr));
    return;
  }
  for (int i = 0; i < count; ++i) {
    if (::SendMessageA(m_pSoftDlg->GetCtrlHWND(GetSubCtrlID(i)), BM_GETCHECK, 0, 0) != 0) {
      field.SetInt16(static_cast<int16_t>(i));
      return;
    }
  }
  // No button checked: the field keeps the index it holds.
}

void JXSoftGroupEditUpDown::Create() {
  JXStatement* pS = Group(m_pStatement)->GetStatement(JXSLK_BODY, 0);
  JX_ASSERT(pS && pS->GetType() == SD_SUBCTRL);
  if (!pS)
    return;
  HWND hUpDown = m_pSoftDlg->GetCtrlHWND(pS->GetWord(0));
  // Despite the names, operand 0 is the lower limit and operand 1 the upper one, as the assertion
  // sMax <= sMin shows. UDM_SETRANGE expects the upper limit in the low word, which is why sMin
  // goes first there: operands 0 and 100 give the range 0 to 100.
  const short sMax = static_cast<short>(m_pStatement->GetOperand(0));
  const short sMin = static_cast<short>(m_pStatement->GetOperand(1));
  JX_ASSERT(sMin >= (-0x7fff) && sMax >= (-0x7fff));
  JX_ASSERT(sMin <= 0x7fff && sMax <= 0x7fff);
  // The span is limited as well as the ends: -20000 to 20000 fits 16 bits at both ends but spans
  // 40000 and fails.
  JX_ASSERT(sMin - sMax < 0x7fff);
  JX_ASSERT(sMax <= sMin);
  JX_ASSERT(m_pSoftDlg->WinCtrlHasStyle(hUpDown, UDS_SETBUDDYINT | UDS_AUTOBUDDY));
  // With UDS_AUTOBUDDY the control takes the window before it in Z order as its buddy, so the edit
  // has to precede it in the template.
  HWND hBuddy = ::GetWindow(hUpDown, GW_HWNDPREV);
  JX_ASSERT(hBuddy && JXSoftPlainCtrl::CompareClassName(hBuddy, "edit") == 0);
  ::SendMessageA(hUpDown, UDM_SETRANGE, 0, MAKELPARAM(sMin, sMax));
}

void JXSoftGroupEditUpDown::Transfer(int direction) {
  HWND hUpDown = m_pSoftDlg->GetCtrlHWND(GetSubCtrlID(0));
  JXFieldValue field(GetFieldID(), m_pSoftDlg->GetRecord());
  if (direction == JXSoftIntrfc::FieldToCtrl) {
    // Range and value are signed numbers of 16 bits.
    const LRESULT range = ::SendMessageA(hUpDown, UDM_GETRANGE, 0, 0);
    const short a = static_cast<short>(LOWORD(range));
    const short b = static_cast<short>(HIWORD(range));
    const short lo = a < b ? a : b;
    const short hi = a < b ? b : a;
    short value = static_cast<short>(field.GetInt32() & 0xFFFF);
    // Both the full number and its low 16 bits are tested. In a range of 0 to 100 the field value
    // 65546 would pass as 10 if the cut value alone were checked; the full test sets it to 100.
    // The limit is written back to the field too.
    if (field.GetInt32() < lo || value < lo) {
      value = lo;
      field.SetInt32(lo);
    } else if (field.GetInt32() > hi || value > hi) {
      value = hi;
      field.SetInt32(hi);
    }
    ::SendMessageA(hUpDown, UDM_SETPOS, 0, MAKELPARAM(value, 0));
    JXStatement* pS = Group(m_pStatement)->GetStatement(JXSLK_BODY, 1);
    JX_ASSERT(pS && pS->GetType() == SD_SUBCTRL);
    if (pS)
      m_pSoftDlg->PostNotification(JX_NEW(0, JXNotification, pS->GetWord(0), NOTIF_CHANGED, nullptr));
    return;
  }
  // The number is taken from the buddy's text, where the user may have typed it; an empty text or
  // a missing buddy gives 0.
  HWND hBuddy = reinterpret_cast<HWND>(::SendMessageA(hUpDown, UDM_GETBUDDY, 0, 0));
  const int length = hBuddy ? ::GetWindowTextLengthA(hBuddy) : 0;
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  if (hBuddy)
    ::GetWindowTextA(hBuddy, text.data(), length + 1);
  field.SetInt32(std::atol(text.data()));
}
