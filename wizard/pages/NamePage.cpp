/*
 * Edits a system's name and comments. Load fills the members, OnSetActive proposes a name when
 * there is none, and Save checks the name before either value reaches the CSystemInfo.
 */
#include "WizardPages.h"

#include "wizard_ids.h"

bool IsSafeFileName(const char* name);

namespace {
constexpr int kHelpContext = 20003;
} // namespace

CPage3::CPage3() : CWizardPropertyPage(IDD_PAGE_NAME, IDC_BANNER_3, kHelpContext) {}

void CPage3::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_COMMENTS, m_comments);
  DDV_MaxChars(dx, m_comments, 512);
  DDX_Text(dx, IDC_SYSTEM_NAME, m_name);
  DDV_MaxChars(dx, m_name, 32);
}

void CPage3::Load(const CSystemInfo& system) {
  m_name = system.m_name;
  m_comments = system.m_comments;
}

BOOL CPage3::OnSetActive() {
  Activated(PSWIZB_BACK | PSWIZB_NEXT);
  // The address from page two serves as the proposed name; a loaded name is kept.
  if (m_name.IsEmpty()) {
    m_name = Sheet()->m_page2->CurrentAddress();
    GetDlgItem(IDC_SYSTEM_NAME)->SetWindowText(m_name);
  }
  return TRUE;
}

bool CPage3::Save(CSystemInfo& system) {
  // A page that was never opened leaves the system as it was, even with an empty name.
  if (!m_visited)
    return true;
  if (HasWindow())
    UpdateData(TRUE);
  if (m_name.IsEmpty())
    return Refuse(IDS_EMPTY_NAME, IDC_SYSTEM_NAME);
  if (m_name.FindOneOf("\\/:*?\"<>|") >= 0)
    return Refuse(IDS_NAME_CHARACTERS, IDC_SYSTEM_NAME);
  // The name becomes a folder and a certificate nickname.
  if (!IsSafeFileName(m_name))
    return Refuse(IDS_NAME_RESERVED, IDC_SYSTEM_NAME);
  system.m_name = m_name;
  system.m_comments = m_comments;
  return true;
}
