/*
 * Shows a reader or writer message as a dialog and lets its check box switch further questions off
 * through the caller's state, which may be null.
 */
#include "TLSMsg.h"

#include "LSReportError.h"
#include "ProgramFileServices.h"

#include <bwcc/bwcc.h>
#include <diagram_ids.h>

DEFINE_RESPONSE_TABLE1(TLSMsg, TDialog)
EV_BN_CLICKED(IDC_LS_NO_WARNINGS, EvNoWarningsClicked), EV_COMMAND(IDHELP, CmHelp), END_RESPONSE_TABLE;

TLSMsg::TLSMsg(TWindow* owner, uint16_t* state, const char* message)
    : TDialog(owner, IDD_LS_MSG), m_state(state), m_message(message != nullptr ? message : "") {
  // The template is made of the BWCC classes.
  BWCCRegister(::GetModuleHandleA(nullptr));
  if (m_state != nullptr)
    *m_state = kLSAsk;
}

void TLSMsg::SetupWindow() {
  TDialog::SetupWindow();
  SetDlgItemText(IDC_LS_MESSAGE, m_message.c_str());
  CheckDlgButton(IDC_LS_NO_WARNINGS, BST_UNCHECKED);
}

// Flips the state rather than reading the box; both agree because the constructor sets kLSAsk and
// SetupWindow unchecks the box.
void TLSMsg::EvNoWarningsClicked() {
  if (m_state != nullptr)
    *m_state = *m_state != kLSGoOn ? kLSGoOn : kLSAsk;
}

void TLSMsg::CmHelp() {
  char title[256] = {};
  ::GetWindowTextA(HWindow, title, sizeof title);
  GetProgramFileServices().ShowDialogHelp(title);
}
