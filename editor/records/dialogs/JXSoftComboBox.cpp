/*
 * Fills a combo box from a data source and keeps its selection in step with a field. Create adds
 * the rows' texts, and Transfer moves the selection either way. By default the field holds the
 * list index; with SDS_CTRL_COMBO_VALUE it holds a number from the selected row, and the rows are
 * fetched again to convert between the two.
 */
#include "JXNotification.h"
#include "JXSoftDlg.h"
#include "JXSoftPlainCtrl.h"

#include <JXAssert.h>
#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXRecordsNew.h>
#include <JXSoftRec.h>
#include <JXStatement.h>
#include <JXTextNumbers.h>
#include <JXWinAppServices.h>
#include <definition_tokens.h>

#include <memory>

int JXSoftComboBox::FilterMessage(unsigned short, int code, LPARAM) { return code == CBN_SELCHANGE ? 1 : 0; }

bool JXSoftComboBox::GetRows(JXFieldValue& source) {
  JXWinAppServices* pApp = JXSoftObj::GetApplication();
  return pApp && pApp->GetDataSource(m_pStatement->GetOperand(0), source);
}

void JXSoftComboBox::Create() {
  HWND hWnd = GetHWND();
  JX_ASSERT(m_pSoftDlg->WinCtrlHasStyle(GetHWND(), 0x0003L));
  // Create runs at each NOTIF_INITIALIZED, also when a page is shown again.
  if (m_bFilled)
    return;
  ::SendMessageA(hWnd, CB_RESETCONTENT, 0, 0);
  JXFieldValue source;
  if (GetRows(source)) {
    JXRecArray rows(source.GetRecArray());
    const FieldId textField = m_pStatement->GetOperand(1);
    // Transfer takes the list index for the row index, so the box must keep the order in which the
    // texts are added.
    for (int r = 0; r < rows.GetSize(); ++r)
      ::SendMessageA(hWnd, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(JXFieldValue(textField, rows.GetAt(r)).GetText().c_str()));
  }
  m_bFilled = 1;
}

void JXSoftComboBox::Transfer(int direction) {
  HWND hWnd = GetHWND();
  JXFieldValue field(GetFieldID(), m_pSoftDlg->GetRecord());
  const bool selectFirst = m_pStatement->HasStyle(SDS(SDS_CTRL_COMBO_FIRST));
  if (!m_pStatement->HasStyle(SDS(SDS_CTRL_COMBO_VALUE))) {
    if (direction == JXSoftIntrfc::FieldToCtrl) {
      int index = field.GetInt16();
      if (index < 0)
        index = selectFirst ? 0 : -1;
      ::SendMessageA(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      // CB_SETCURSEL sends no CBN_SELCHANGE, so the change is announced by hand.
      m_pSoftDlg->PostNotification(JX_NEW(0, JXNotification, GetCtrlID(), NOTIF_CHANGED, nullptr));
    } else {
      field.SetInt16(static_cast<int16_t>(::SendMessageA(hWnd, CB_GETCURSEL, 0, 0)));
    }
    return;
  }
  JXFieldValue source;
  const bool hasRows = GetRows(source);
  JXRecArray none;
  std::unique_ptr<JXRecArray> pChild(hasRows ? new JXRecArray(source.GetRecArray()) : nullptr);
  JXRecArray* pRows = pChild ? pChild.get() : &none;
  const FieldId valueField = m_pStatement->GetOperand(2);
  if (direction == JXSoftIntrfc::FieldToCtrl) {
    // With row values 10, 20 and 30, a field of 20 selects index 1, and saving index 2 stores 30.
    // A negative answer selects row 0 under SDS_CTRL_COMBO_FIRST and otherwise clears the
    // selection.
    int index = FindRecordByInt32(valueField, field.GetInt32(), *pRows);
    if (index < 0)
      index = selectFirst ? 0 : -1;
    ::SendMessageA(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    m_pSoftDlg->PostNotification(JX_NEW(0, JXNotification, GetCtrlID(), NOTIF_CHANGED, nullptr));
  } else {
    const int index = static_cast<int>(::SendMessageA(hWnd, CB_GETCURSEL, 0, 0));
    int32_t value =
        index < 0 || index >= pRows->GetSize() ? -1 : JXFieldValue(valueField, pRows->GetAt(index)).GetInt32();
    // A server's row may hold a number that a 16-bit field cannot keep: the field stays unset.
    if (m_pSoftDlg->GetRecord()->GetNativeType(GetFieldID()) == SDT_INT16 && !JXFitsInt16(value))
      value = -1;
    field.SetInt32(value);
  }
}
