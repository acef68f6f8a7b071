/*
 * Chooses between the local network and a dial-up connection, with its phone-book entry, user and
 * password. Load sets the members, the data exchange moves all but the entry's name, and Check
 * reads that name from the list before Save writes everything to the system. Each task that needs
 * the phone book makes its own CRAS object, initializes it first and drops it on return. After an
 * entry is created or edited, the list is read again and the fields are enabled anew.
 */
#include "WizardPages.h"

#include "SystemWizard.h"
#include "wizard_ids.h"

#include <JXToolkit.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

BEGIN_MESSAGE_MAP(CPage1, CWizardPropertyPage)
ON_BN_CLICKED(IDC_LAN, &CPage1::OnKindClicked)
ON_BN_CLICKED(IDC_DIALUP, &CPage1::OnKindClicked)
ON_BN_CLICKED(IDC_NEW_ENTRY, &CPage1::OnNewEntry)
ON_BN_CLICKED(IDC_ENTRY_PROPERTIES, &CPage1::OnEntryProperties)
END_MESSAGE_MAP()

namespace {
constexpr int kHelpContext = 20001;

int ErrorBox(const CString& text, UINT icon) {
  return AfxMessageBoxEx(nullptr, text, WizardText(IDS_WIZARD_CAPTION), MB_OK | icon);
}

// The one place where the factory is kept, shared by all pages; as a local static it is ready at
// its first use.
CSystemWizard::DialUpFactory& Factory() {
  static CSystemWizard::DialUpFactory factory = nullptr;
  return factory;
}

// A new dial-up object for one handler, the seam's when one is set.
std::unique_ptr<CRAS> NewDialUp() { return std::unique_ptr<CRAS>(Factory() ? Factory()() : new CRAS); }
} // namespace

void CSystemWizard::SetDialUpFactory(DialUpFactory factory) { Factory() = factory; }

CPage1::CPage1() : CWizardPropertyPage(IDD_PAGE_CONNECTION, IDC_BANNER_1, kHelpContext) {}

void CPage1::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_ENTRIES, m_entries);
  DDX_Radio(dx, IDC_LAN, m_kind);
  DDX_Text(dx, IDC_DIAL_USER, m_user);
  DDV_MaxChars(dx, m_user, 20);
  DDX_Text(dx, IDC_DIAL_PASSWORD, m_password);
  DDV_MaxChars(dx, m_password, 20);
}

void CPage1::Load(const CSystemInfo& system) {
  // The number is the radio button's place in its group: 0 for the network, 1 for dial-up, which
  // also stands for every other stored type.
  m_kind = system.m_connectionType == CSystemInfo::kLocalNetwork ? 0 : 1;
  m_entryName = system.m_dialUpEntry;
  m_user = system.m_dialUpUser;
  m_password = system.m_dialUpPassword;
}

void CPage1::ApplyEnableRule() {
  CString entry;
  if (m_entries.m_hWnd)
    m_entries.GetWindowText(entry);
  GetDlgItem(IDC_ENTRIES)->EnableWindow(IsDialUp());
  GetDlgItem(IDC_NEW_ENTRY)->EnableWindow(IsDialUp());
  // Properties need an entry to show, so the button also depends on the list's text.
  GetDlgItem(IDC_ENTRY_PROPERTIES)->EnableWindow(IsDialUp() && !entry.IsEmpty());
  GetDlgItem(IDC_DIAL_USER)->EnableWindow(IsDialUp());
  GetDlgItem(IDC_DIAL_PASSWORD)->EnableWindow(IsDialUp());
}

// Sets listed only when the phone book could be read, which tells an empty phone book from a
// failed call. Messages appear only if the caller asks for them.
std::vector<CString> CPage1::EntryNames(bool reportFailures, bool& listed) {
  std::vector<CString> names;
  listed = false;
  std::unique_ptr<CRAS> ras = NewDialUp();
  if (!ras->Initialize()) {
    if (reportFailures)
      ErrorBox(ras->GetLatestErrorText(), MB_ICONERROR);
    return names;
  }
  void* buffer = nullptr;
  DWORD size = 0, count = 0;
  if (!ras->EnumEntries(buffer, size, count)) {
    if (reportFailures)
      ErrorBox(ras->GetLatestErrorText(), MB_ICONINFORMATION);
    // The buffer may have been allocated although the call failed; free accepts null as well.
    free(buffer);
    return names;
  }
  for (DWORD i = 0; i < count; ++i) {
    // Records have a fixed size, and the name starts behind a four-byte field: with i = 1 it is
    // read at kEntryNameRecordSize + 4.
    const char* record = static_cast<const char*>(buffer) + i * CRAS::kEntryNameRecordSize;
    names.push_back(CString(record + 4));
  }
  free(buffer);
  listed = true;
  return names;
}

void CPage1::FillEntries(bool reportFailures) {
  m_entries.ResetContent();
  bool listed = false;
  for (const CString& name : EntryNames(reportFailures, listed))
    m_entries.AddString(name);
  if (m_entries.GetCount() > 0)
    m_entries.SetCurSel(0);
  // The first entry is selected as a fallback; the stored one takes its place if it is still in
  // the phone book under exactly that name.
  if (IsDialUp() && !m_entryName.IsEmpty()) {
    int found = m_entries.FindStringExact(-1, m_entryName);
    if (found >= 0)
      m_entries.SetCurSel(found);
  }
}

BOOL CPage1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ApplyEnableRule();
  // A system on the local network opens without messages about a missing dial-up service.
  FillEntries(IsDialUp());
  return TRUE;
}

BOOL CPage1::OnSetActive() {
  Activated(PSWIZB_NEXT);
  // Applied again because the list was filled after OnInitDialog's first pass, and the properties
  // button depends on it.
  ApplyEnableRule();
  return TRUE;
}

void CPage1::OnKindClicked() {
  UpdateData(TRUE);
  ApplyEnableRule();
}

// Selects the entry that is new since the last filling: with "Branch" before and "Branch" and
// "Office line" after, it is "Office line". A renamed entry is found in the same way. With no new
// name, the former position is selected again.
void CPage1::RefillAfterChange() {
  std::vector<CString> before;
  for (int i = 0; i < m_entries.GetCount(); ++i) {
    CString name;
    m_entries.GetLBText(i, name);
    before.push_back(name);
  }
  int selected = m_entries.GetCurSel();
  bool listed = false;
  std::vector<CString> after = EntryNames(true, listed);
  m_entries.ResetContent();
  for (const CString& name : after)
    m_entries.AddString(name);
  // The binary search below needs sorted names. Only the copies are sorted, so the position in the
  // list is looked up by name.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  for (const CString& name : after)
    if (!std::binary_search(before.begin(), before.end(), name)) {
      m_entries.SetCurSel(m_entries.FindStringExact(-1, name));
      return;
    }
  m_entries.SetCurSel(selected >= 0 ? selected : 0);
}

void CPage1::OnNewEntry() {
  std::unique_ptr<CRAS> ras = NewDialUp();
  if (!ras->Initialize()) {
    ErrorBox(ras->GetLatestErrorText(), MB_ICONERROR);
    return;
  }
  if (!ras->CreatePhonebookEntry(GetSheet()->m_hWnd)) {
    ErrorBox(ras->GetLatestErrorText(), MB_ICONINFORMATION);
    return;
  }
  UpdateData(FALSE);
  RefillAfterChange();
  ApplyEnableRule();
}

void CPage1::OnEntryProperties() {
  CString entry;
  m_entries.GetWindowText(entry);
  if (entry.IsEmpty()) {
    Refuse(IDS_BAD_DIALUP, IDC_ENTRIES, MB_ICONINFORMATION);
    return;
  }
  std::unique_ptr<CRAS> ras = NewDialUp();
  if (!ras->Initialize()) {
    ErrorBox(ras->GetLatestErrorText(), MB_ICONERROR);
    return;
  }
  if (!ras->EditPhonebookEntry(GetSheet()->m_hWnd, entry)) {
    ErrorBox(ras->GetLatestErrorText(), MB_ICONINFORMATION);
    return;
  }
  UpdateData(FALSE);
  RefillAfterChange();
  ApplyEnableRule();
}

// Even for the network the entry's name is taken over, as Save stores it either way. A dial-up
// entry must also still be known to the phone book, not just be selected.
bool CPage1::Check() {
  if (HasWindow()) {
    UpdateData(TRUE);
    m_entries.GetWindowText(m_entryName);
  }
  if (!IsDialUp())
    return true;
  if (m_entryName.IsEmpty())
    return Refuse(IDS_BAD_DIALUP, IDC_ENTRIES, MB_ICONINFORMATION);
  std::unique_ptr<CRAS> ras = NewDialUp();
  if (!ras->Initialize()) {
    ErrorBox(ras->GetLatestErrorText(), MB_ICONERROR);
    // The message here is the toolkit's own, so Refuse is not used and the field at fault is noted
    // by hand.
    m_failedField = IDC_ENTRIES;
    return false;
  }
  if (!ras->GetEntryProperties(m_entryName, nullptr)) {
    ErrorBox(ras->GetLatestErrorText(), MB_ICONINFORMATION);
    m_failedField = IDC_ENTRIES;
    return false;
  }
  return true;
}

// An answer of -1 keeps the wizard on this page, 0 lets it go on.
LRESULT CPage1::OnWizardNext() { return m_visited && !Check() ? -1 : 0; }

bool CPage1::Save(CSystemInfo& system) {
  // Check comes first because it also brings the members up to date from the fields; on a refusal
  // the system is left as it was.
  if (!Check())
    return false;
  system.m_connectionType = IsDialUp() ? CSystemInfo::kDialUp : CSystemInfo::kLocalNetwork;
  system.m_dialUpEntry = m_entryName;
  system.m_dialUpUser = m_user;
  system.m_dialUpPassword = m_password;
  return true;
}
