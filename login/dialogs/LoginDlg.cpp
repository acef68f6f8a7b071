/*
 * Runs the full log-on dialog over the stored server systems. The selection in the system list
 * drives the rest: it decides whether the edit button adds or edits, whether delete and OK are
 * enabled, and which SSL line is shown. Handlers that change the list or its selection in code
 * call OnSystemChanged themselves to bring those controls up to date. Add, edit and delete go to a
 * CSystemsRepository and are written out there, while the list box holds only names. A log-on
 * looks the selected name up again, runs a CServerConnection and, on success, hands a filled
 * session to LaunchEditor.
 */
#include "LoginDlg.h"

#include "LaunchEditor.h"
#include "LoginApp.h"
#include "ServerConnection.h"
#include "SystemWizard.h"
#include "login_ids.h"

BEGIN_MESSAGE_MAP(CLoginDlg, CDialog)
ON_BN_CLICKED(IDC_LOGIN_OK, &CLoginDlg::OnLogin)
ON_BN_CLICKED(IDC_LOGIN_CANCEL, &CLoginDlg::OnCancelPressed)
ON_BN_CLICKED(IDC_LOGIN_HELP, &CLoginDlg::OnHelpPressed)
ON_COMMAND(ID_HELP, &CLoginDlg::OnHelpPressed)
ON_BN_CLICKED(IDC_ADD_EDIT_SYSTEM, &CLoginDlg::OnAddEditSystem)
ON_BN_CLICKED(IDC_DELETE_SYSTEM, &CLoginDlg::OnDeleteSystem)
ON_EN_CHANGE(IDC_USER_ID, &CLoginDlg::OnTextChanged)
ON_EN_CHANGE(IDC_PASSWORD, &CLoginDlg::OnTextChanged)
ON_CBN_SELCHANGE(IDC_SYSTEMS, &CLoginDlg::OnSystemChanged)
END_MESSAGE_MAP()

namespace {

constexpr int kHelpContext = 20000;

// Callback for ForEach; the list arrives as an untyped pointer and must be the combo box that
// FillList passes.
void AddName(void* list, const CSystemInfo& system) { static_cast<CComboBox*>(list)->AddString(system.m_name); }

// The wizard's accept test: a name that no other stored system has.
int AcceptName(void* context, const CSystemInfo& system) {
  // The context is the repository that EditSystem gives to the wizard, so the name is tested
  // against the same object that later stores it. 1 accepts the name, 0 refuses it after the
  // message.
  if (CSystemsRepository::IsNotExist(context, system))
    return 1;
  CString text;
  text.Format(LoginText(IDS_SYSTEM_NAME_TAKEN), static_cast<const char*>(system.m_name));
  AfxMessageBoxEx(nullptr, text, nullptr, MB_OK | MB_ICONINFORMATION);
  return 0;
}

} // namespace

// The text of the "new system" entry is loaded once and kept, because the list entry and the later
// comparisons must use the same string.
CLoginDlg::CLoginDlg(CWnd* parent)
    : CDialog(IDD_LOGIN, parent), m_newSystem(LoginText(IDS_NEW_SYSTEM)),
      m_icon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME))) {}

void CLoginDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_ADD_EDIT_SYSTEM, m_addEdit);
  DDX_Control(dx, IDC_SYSTEMS, m_systems);
  DDX_Text(dx, IDC_PASSWORD, m_password);
  // Each length check directly follows its field's transfer, since a failed check puts the focus
  // on the control transferred last.
  DDV_MaxChars(dx, m_password, 20);
  DDX_Text(dx, IDC_USER_ID, m_userID);
  DDV_MaxChars(dx, m_userID, 20);
  DDX_Text(dx, IDC_VERSION_LINE, m_versionLine);
  DDX_Text(dx, IDC_LOCATION, m_location);
  DDV_MaxChars(dx, m_location, 30);
}

BOOL CLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  EnableToolTips(TRUE);
  SetIcon(m_icon, TRUE);
  SetIcon(m_icon, FALSE);
  UpdateOkButton();
  CString version;
  CLoginApp::GetCadenzoVersion(version);
  m_versionLine.Format(LoginText(IDS_BUILD_VERSION), static_cast<const char*>(version));
  CSystemsRepository repository(CSystemInfo::appsCadenzo);
  FillList(repository);
  UpdateData(FALSE);
  // With this entry the list has at least one line, so selecting index 0 works even when no system
  // is stored.
  EnsureNewSystemEntry();
  m_systems.SetCurSel(0);
  // Selecting an entry in code sends no selection-change notification, so the dependent controls
  // are updated by hand.
  OnSystemChanged();
  return TRUE;
}

BOOL CLoginDlg::OnToolTipText(UINT controlId, CString& text) {
  if (controlId != IDC_SYSTEMS && controlId != IDC_USER_ID && controlId != IDC_PASSWORD && controlId != IDC_LOCATION)
    return FALSE;
  // The control's id also serves as the id of its tool tip text; an empty text means no tip.
  text = LoginText(controlId);
  return !text.IsEmpty();
}

void CLoginDlg::FillList(const CSystemsRepository& repository) {
  m_systems.ResetContent();
  repository.ForEach(&m_systems, AddName);
}

// Keeps one entry for adding a system in the list. FillList clears the list, so this has to run
// again after each refill.
void CLoginDlg::EnsureNewSystemEntry() {
  if (m_systems.FindStringExact(-1, m_newSystem) < 0)
    m_systems.AddString(m_newSystem);
}

CString CLoginDlg::SelectedName() const {
  CString name;
  int selected = m_systems.GetCurSel();
  if (selected >= 0)
    m_systems.GetLBText(selected, name);
  return name;
}

// Both an empty selection and the "new system" entry count as not stored. Log-on, delete and the
// choice between add and edit rely on this test.
bool CLoginDlg::IsStoredSystemSelected() const { return m_systems.GetCurSel() >= 0 && SelectedName() != m_newSystem; }

// Reads the edit controls directly, because m_userID and m_password change only when UpdateData
// runs and would lag behind the typing.
void CLoginDlg::UpdateOkButton() {
  CString user, password;
  GetDlgItem(IDC_USER_ID)->GetWindowText(user);
  GetDlgItem(IDC_PASSWORD)->GetWindowText(password);
  GetDlgItem(IDC_LOGIN_OK)->EnableWindow(!user.IsEmpty() && !password.IsEmpty() && IsStoredSystemSelected());
}

void CLoginDlg::OnTextChanged() { UpdateOkButton(); }

void CLoginDlg::OnSystemChanged() {
  bool stored = IsStoredSystemSelected();
  m_addEdit.SetWindowText(LoginText(stored ? IDS_EDIT_SYSTEM : IDS_ADD_SYSTEM));
  GetDlgItem(IDC_DELETE_SYSTEM)->EnableWindow(stored);
  UpdateOkButton();
  CWnd* line = GetDlgItem(IDC_SECURITY_LINE);
  if (!stored) {
    line->SetWindowText("");
    return;
  }
  CSystemsRepository repository(CSystemInfo::appsCadenzo);
  CSystemInfo system;
  if (!repository.GetByName(SelectedName(), system))
    return;
  // The level picks the text: 0 for disabled, 1 for all traffic, 2 for the log-on only. Another
  // value leaves the line blank.
  switch (system.m_sslLevel) {
  case 0:
    line->SetWindowText(LoginText(IDS_SSL_DISABLED));
    break;
  case 1:
    line->SetWindowText(LoginText(IDS_SSL_ALL));
    break;
  case 2:
    line->SetWindowText(LoginText(IDS_SSL_LOGIN_ONLY));
    break;
  default:
    line->SetWindowText("");
    break;
  }
}

int CLoginDlg::EditSystem(CSystemInfo& system, CSystemsRepository& repository) {
  CSystemWizard wizard;
  return wizard.Edit(system, AcceptName, &repository);
}

void CLoginDlg::OnAddEditSystem() {
  int position = m_systems.GetCurSel();
  // Fetches what the user has typed so far; the UpdateData(FALSE) further down writes these
  // members back to the fields and would otherwise overwrite them with older values.
  UpdateData(TRUE);
  if (position < 0)
    return;
  CSystemsRepository repository(CSystemInfo::appsCadenzo);
  CSystemInfo system;
  if (IsStoredSystemSelected()) {
    WriteLoginLog("Modifying system");
    CString oldName = SelectedName();
    if (!repository.GetByName(oldName, system))
      return;
    CSystemInfo original = system;
    // The old name is set before the wizard starts, because AcceptName questions this same
    // repository while the wizard is open.
    repository.SetEditedName(oldName);
    if (EditSystem(system, repository)) {
      if (!repository.Set(system)) {
        WriteLoginLog(repository.GetLastErrorText());
        return;
      }
      // A rename leaves the entry under the old name behind, so that one is deleted once the new
      // one is stored. Renaming "Alpha" to "Beta" deletes "Alpha"; renaming it to "ALPHA" differs
      // in case only and deletes nothing.
      if (system != original && system.m_name.CompareNoCase(original.m_name) != 0)
        repository.DeleteByName(original.m_name);
    }
  } else {
    WriteLoginLog("Adding system");
    if (!EditSystem(system, repository))
      return;
    if (!repository.Set(system)) {
      WriteLoginLog(repository.GetLastErrorText());
      return;
    }
  }
  if (!repository.Write())
    WriteLoginLog(repository.GetLastErrorText());
  FillList(repository);
  UpdateData(FALSE);
  // Refilling the list lost the selection. The system's name is looked up afresh, and if it is not
  // in the list the former index is used: with position 2 and no match, entry 2 is selected.
  int found = system.m_name.IsEmpty() ? -1 : m_systems.FindStringExact(-1, system.m_name);
  m_systems.SetCurSel(found >= 0 ? found : position);
  EnsureNewSystemEntry();
  UpdateOkButton();
  OnSystemChanged();
}

void CLoginDlg::OnDeleteSystem() {
  UpdateData(TRUE);
  if (!IsStoredSystemSelected())
    return;
  CString name = SelectedName();
  WriteLoginLog("Deleting system");
  CString question;
  question.Format(LoginText(IDS_CONFIRM_DELETE), static_cast<const char*>(name));
  CWnd* main = AfxGetMainWnd();
  if (AfxMessageBoxEx(main ? main->m_hWnd : nullptr, question, LoginText(IDS_CONFIRM_DELETE_CAPTION),
                      MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  CSystemsRepository repository(CSystemInfo::appsCadenzo);
  // The name leaves the list box only after the repository has both deleted it and written the
  // change, so a failure keeps it visible.
  if (!repository.DeleteByName(name) || !repository.Write())
    return;
  m_systems.DeleteString(m_systems.GetCurSel());
  UpdateData(FALSE);
  EnsureNewSystemEntry();
  // Deleting the selected line leaves nothing selected; the "new system" entry takes over, which
  // also disables OK and delete.
  m_systems.SetCurSel(m_systems.FindStringExact(-1, m_newSystem));
  UpdateOkButton();
  OnSystemChanged();
}

void CLoginDlg::OnLogin() {
  if (!IsStoredSystemSelected())
    return;
  CString name = SelectedName();
  CSystemsRepository repository(CSystemInfo::appsCadenzo);
  CSystemInfo system;
  if (!repository.GetByName(name, system))
    return;
  // Transfers the fields and applies the length limits; an entry that is too long stops the log-on
  // before a connection is built.
  if (!UpdateData(TRUE))
    return;
  CLoginData login(m_userID, m_password, m_location);
  JXLaunchSession session;
  bool done;
  {
    // The inner block destroys the wait cursor and the connection before the result is handled, so
    // neither is still alive when the editor starts. The location typed by the user travels in the
    // login data; the location id starts empty and is filled in by the log-on.
    CServerConnection connection(system, login, "");
    CWaitCursor wait;
    done = CServerConnection::LoginToServer(connection, session.contextID, session.locationID, session.encodedPassword);
  }
  if (!done) {
    // After a failure only the password is cleared. User id and location stay for the next try,
    // and OK stays disabled until a password is typed.
    m_password.Empty();
    UpdateData(FALSE);
    GetDlgItem(IDC_LOGIN_OK)->EnableWindow(FALSE);
    return;
  }
  // EndDialog only marks the dialog as finished; the handler runs on, and the members read below
  // are still valid.
  EndDialog(IDOK);
  session.systemLocation = system.m_location;
  session.systemName = name;
  session.serverAddress = system.m_serverAddress;
  session.userID = m_userID;
  session.customerID = "1";
  session.sslLevel = system.m_sslLevel;
  session.sslPort = system.m_sslPort;
  LaunchEditor(session);
}

void CLoginDlg::OnCancelPressed() { EndDialog(IDCANCEL); }

void CLoginDlg::OnHelpPressed() {
  CString helpDir;
  if (!ReadProductValue("HelpDir", helpDir))
    return;
  WinHelpA(nullptr, helpDir + "jxqplui.hlp>proc4", HELP_CONTEXT, kHelpContext);
}
