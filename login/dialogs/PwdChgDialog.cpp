/*
 * Collects the current password and a new one typed twice, and accepts them only after a chain of
 * checks in OnOK. A failed check shows its message through Refuse and leaves the dialog open.
 * NewPassword stays empty until every check has passed.
 */
#include "PwdChgDialog.h"

#include "LoginApp.h"
#include "ServerConnection.h"
#include "login_ids.h"

namespace {
void Wipe(CString& text) {
  // SecureZeroMemory is used because the compiler may drop an ordinary fill of memory that is not
  // read again.
  if (!text.IsEmpty())
    SecureZeroMemory(text.GetBuffer(text.GetLength()), static_cast<size_t>(text.GetLength()));
  text.Empty();
}
} // namespace

// A null password is kept as empty text. OnOK then accepts no entry, since it refuses an empty
// current password first and other text differs from the known one.
CPwdChgDialog::CPwdChgDialog(const char* currentPassword, CWnd* parent)
    : CDialog(IDD_PASSWORD_CHANGE, parent), m_known(currentPassword ? currentPassword : ""),
      m_icon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME))) {}

CPwdChgDialog::~CPwdChgDialog() {
  Wipe(m_reentered);
  Wipe(m_entered);
  Wipe(m_current);
  Wipe(m_known);
}

BOOL CPwdChgDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(m_icon, TRUE);
  SetIcon(m_icon, FALSE);
  return TRUE;
}

void CPwdChgDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_REENTERED_PASSWORD, m_reentered);
  DDX_Text(dx, IDC_NEW_PASSWORD, m_entered);
  DDX_Text(dx, IDC_CURRENT_PASSWORD, m_current);
}

void CPwdChgDialog::Refuse(unsigned textId, int fieldId) {
  AfxMessageBoxEx(m_hWnd, LoginText(textId), LoginText(IDS_PWD_CAPTION), MB_OK | MB_ICONWARNING);
  GotoDlgCtrl(GetDlgItem(fieldId));
}

void CPwdChgDialog::OnOK() {
  UpdateData(TRUE);
  if (m_current.IsEmpty())
    return Refuse(IDS_PWD_CURRENT_EMPTY, IDC_CURRENT_PASSWORD);
  if (m_current != m_known)
    return Refuse(IDS_PWD_OLD_WRONG, IDC_CURRENT_PASSWORD);
  if (m_entered.IsEmpty() || m_reentered.IsEmpty())
    return Refuse(IDS_PWD_NEW_EMPTY, IDC_REENTERED_PASSWORD);
  if (m_entered != m_reentered)
    return Refuse(IDS_PWD_MISMATCH, IDC_REENTERED_PASSWORD);
  // Tested after the two new entries are known to match, so one comparison covers both: 1234 as
  // current and twice as new is refused here.
  if (m_entered == m_current)
    return Refuse(IDS_PWD_SAME, IDC_NEW_PASSWORD);
  // The fields take digits only as typed; a paste gets past that.
  if (!IsDigitsOnly(m_entered))
    return Refuse(IDS_PWD_NOT_DIGITS, IDC_NEW_PASSWORD);
  m_newPassword = m_reentered;
  EndDialog(IDOK);
}
