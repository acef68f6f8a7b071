/*
 * Edits the SSL level and its port. Load turns the port into text, the radio buttons decide
 * through ApplyEnableRule whether it can be edited, and Check judges it for both OnWizardNext and
 * Save. Save writes nothing until Check passes.
 */
#include "WizardPages.h"

#include "wizard_ids.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CPage4, CWizardPropertyPage)
ON_BN_CLICKED(IDC_SSL_NEVER, &CPage4::OnLevelClicked)
ON_BN_CLICKED(IDC_SSL_SESSION, &CPage4::OnLevelClicked)
ON_BN_CLICKED(IDC_SSL_LOGIN, &CPage4::OnLevelClicked)
END_MESSAGE_MAP()

namespace {
constexpr int kHelpContext = 20001;

// Accepts digits only, from 1 to 65535: "443" passes, while "0", "-1" and "80a" do not.
bool IsPortNumber(const CString& text) {
  if (text.IsEmpty())
    return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9')
      return false;
  long value = strtol(text, nullptr, 10);
  return value >= 1 && value <= 65535;
}
} // namespace

CPage4::CPage4() : CWizardPropertyPage(IDD_PAGE_SSL, IDC_BANNER_1, kHelpContext) {}

void CPage4::DoDataExchange(CDataExchange* dx) {
  DDX_Radio(dx, IDC_SSL_NEVER, m_level);
  DDX_Text(dx, IDC_SSL_PORT, m_portText);
  DDV_MaxChars(dx, m_portText, 5);
}

void CPage4::Load(const CSystemInfo& system) {
  m_level = system.m_sslLevel;
  m_portText.Format("%d", static_cast<int>(system.m_sslPort));
}

void CPage4::ApplyEnableRule() { GetDlgItem(IDC_SSL_PORT)->EnableWindow(m_level != 0); }

BOOL CPage4::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ApplyEnableRule();
  return TRUE;
}

BOOL CPage4::OnSetActive() {
  Activated(PSWIZB_BACK | PSWIZB_FINISH);
  return TRUE;
}

void CPage4::OnLevelClicked() {
  // m_level holds the previous choice until the controls are read, and the enable rule looks only
  // at m_level.
  UpdateData(TRUE);
  ApplyEnableRule();
}

bool CPage4::Check() {
  if (!m_visited)
    return true;
  if (HasWindow())
    UpdateData(TRUE);
  if (m_level == 0)
    return true;
  if (m_portText.IsEmpty())
    return Refuse(IDS_PORT_EMPTY, IDC_SSL_PORT);
  // atol stops at the first character that is no digit: "80a" gives 80 and passes this range, so
  // the stricter test below is still needed. That test also refuses "0".
  long value = atol(m_portText);
  if (value < 0 || value > 65535)
    return Refuse(IDS_PORT_RANGE, IDC_SSL_PORT);
  // Letters read as port 0, which no server listens on.
  if (!IsPortNumber(m_portText))
    return Refuse(IDS_PORT_NUMBER, IDC_SSL_PORT);
  return true;
}

LRESULT CPage4::OnWizardNext() { return Check() ? 0 : -1; }

bool CPage4::Save(CSystemInfo& system) {
  if (!Check())
    return false;
  system.m_sslLevel = m_level;
  system.m_sslPort = atoi(m_portText);
  return true;
}
