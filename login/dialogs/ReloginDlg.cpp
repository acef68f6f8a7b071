/*
 * Logs a running session on again with only the password left to enter. The constructor builds the
 * system record from the caller's values, and OnLogin passes it to a CServerConnection. A success
 * ends the dialog with the results ready for the accessors; a failure keeps it open for another
 * try.
 */
#include "ReloginDlg.h"

#include "ServerConnection.h"
#include "login_ids.h"

BEGIN_MESSAGE_MAP(CReloginDlg, CDialog)
ON_BN_CLICKED(IDC_RELOGIN_OK, &CReloginDlg::OnLogin)
ON_BN_CLICKED(IDC_RELOGIN_CANCEL, &CReloginDlg::OnCancelPressed)
ON_EN_CHANGE(IDC_RELOGIN_PASSWORD, &CReloginDlg::OnPasswordChanged)
END_MESSAGE_MAP()

CReloginDlg::CReloginDlg(const char* userID, const char* customerID, const char* systemName, const char* serverAddress,
                         const char* locationID, int sslLevel, int sslPort, CWnd* parent)
    : CDialog(IDD_RELOGIN, parent), m_userID(userID), m_customerID(customerID), m_locationID(locationID),
      m_icon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME))) {
  // The record is filled from the arguments and not looked up among the stored systems; only name,
  // address and the two SSL values are set here.
  m_system.m_name = systemName;
  m_system.m_serverAddress = serverAddress;
  m_system.m_sslLevel = sslLevel;
  m_system.m_sslPort = sslPort;
}

CReloginDlg::~CReloginDlg() {
  if (!m_password.IsEmpty())
    SecureZeroMemory(m_password.GetBuffer(m_password.GetLength()), static_cast<size_t>(m_password.GetLength()));
}

void CReloginDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_RELOGIN_PASSWORD, m_password);
  DDV_MaxChars(dx, m_password, 20);
}

BOOL CReloginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(m_icon, TRUE);
  SetIcon(m_icon, FALSE);
  // The user id is only displayed; OnLogin uses the member, not this control.
  GetDlgItem(IDC_RELOGIN_USER)->SetWindowText(m_userID);
  UpdateOkButton();
  return TRUE;
}

void CReloginDlg::UpdateOkButton() {
  CString password;
  // Reads the control itself, since m_password changes only when UpdateData runs.
  GetDlgItem(IDC_RELOGIN_PASSWORD)->GetWindowText(password);
  GetDlgItem(IDC_RELOGIN_OK)->EnableWindow(!password.IsEmpty());
}

void CReloginDlg::OnPasswordChanged() { UpdateOkButton(); }

void CReloginDlg::OnLogin() {
  if (!UpdateData(TRUE))
    return;
  // The location is left empty here, because the session already has a location id, which goes to
  // the connection instead.
  CLoginData login(m_userID, m_password, "");
  bool done;
  {
    CServerConnection connection(m_system, login, m_locationID);
    CWaitCursor wait;
    // m_locationID serves as input to the connection above and as output here.
    done = CServerConnection::LoginToServer(connection, m_contextID, m_locationID, m_encodedPassword);
  }
  if (done) {
    EndDialog(IDOK);
    return;
  }
  // The location id passed in stays for the next try.
  m_password.Empty();
  UpdateData(FALSE);
  GetDlgItem(IDC_RELOGIN_OK)->EnableWindow(FALSE);
  // Clears what the failed attempt may have filled in, so the accessors do not return results
  // without a log-on.
  m_contextID.Empty();
  m_encodedPassword.Empty();
}

void CReloginDlg::OnCancelPressed() { EndDialog(IDCANCEL); }
