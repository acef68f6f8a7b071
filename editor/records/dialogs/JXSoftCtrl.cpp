/*
 * Gives soft controls their common link to a record field and the way back into it; FilterMessage,
 * React and Transfer assert unless a subclass overrides them.
 */
#include "JXSoftCtrl.h"

#include "JXSoftDlg.h"

#include <JXAssert.h>

JXSoftCtrl::JXSoftCtrl(unsigned short controlId, JXSoftDlg* pSoftDlg, JXStatement* pStatement)
    : m_pStatement(pStatement), m_pSoftDlg(pSoftDlg), m_wCtrlId(controlId) {}

FieldId JXSoftCtrl::GetFieldID() {
  // Only a found id is cached; 0 is looked up again at the next call.
  if (m_wFieldId == 0)
    m_wFieldId = m_pSoftDlg->GetFieldID(m_wCtrlId);
  return m_wFieldId;
}

void JXSoftCtrl::TransferToField() {
  if (HasDataLink()) {
    Transfer(JXSoftIntrfc::CtrlToField);
    return;
  }
  JXSoftCtrl* pGroup = m_pSoftDlg->GetGroupCtrl(m_wCtrlId);
  if (pGroup && pGroup->HasDataLink())
    pGroup->Transfer(JXSoftIntrfc::CtrlToField);
}

int JXSoftCtrl::FilterMessage(unsigned short, int, LPARAM) {
  JX_ASSERT(0);
  return 0;
}

void JXSoftCtrl::React(JXSoftDlg*, JXStatement*) { JX_ASSERT(0); }

void JXSoftCtrl::Transfer(int) { JX_ASSERT(0); }
