/*
 * Takes the server's address, contact and location, and looks the server up by name or by address.
 * Load fills the members, the data exchange moves them to and from the fields, and Save writes
 * them to the system once Check has passed. Check and Save leave a page alone that was never
 * visited. Whether a lookup is made, and which addresses are accepted, depends on the connection
 * page's choice of dial-up. winsock2.h comes first, because windows.h could otherwise bring in the
 * older winsock.h, which clashes with it.
 */
#include <winsock2.h>

#include "WizardPages.h"

#include "wizard_ids.h"

#include <cstring>
#include <jx/JXLaunchLine.h>

BEGIN_MESSAGE_MAP(CPage2, CWizardPropertyPage)
ON_EN_CHANGE(IDC_ADDRESS, &CPage2::OnAddressChanged)
ON_BN_CLICKED(IDC_VERIFY, &CPage2::OnVerifyPressed)
END_MESSAGE_MAP()

namespace {
constexpr int kHelpContext = 20002;

// The stored systems name a server on a port of its own as "host:port"; the
// host alone is looked up and checked.
struct ServerAddress {
  CString host;
  CString port; // ":389", or empty
};

ServerAddress SplitServerAddress(const CString& address) {
  const char* text = address;
  const char* colon = std::strrchr(text, ':');
  if (!colon || colon == text || !colon[1] || std::strspn(colon + 1, "0123456789") != std::strlen(colon + 1) ||
      std::strlen(colon + 1) > 5)
    return {address, CString()};
  const int at = static_cast<int>(colon - text);
  return {address.Left(at), address.Mid(at)};
}
} // namespace

CPage2::CPage2() : CWizardPropertyPage(IDD_PAGE_ADDRESS, IDC_BANNER_2, kHelpContext) {}

void CPage2::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_CONTACT, m_contact);
  DDV_MaxChars(dx, m_contact, 32);
  DDX_Text(dx, IDC_ADDRESS, m_address);
  DDV_MaxChars(dx, m_address, 64);
  DDX_Text(dx, IDC_LOCATION_FIELD, m_location);
  DDV_MaxChars(dx, m_location, 32);
  DDX_Text(dx, IDC_VERIFY_RESULT, m_result);
}

void CPage2::Load(const CSystemInfo& system) {
  m_address = system.m_serverAddress;
  m_contact = system.m_contactName;
  m_location = system.m_location;
}

// Reads the field itself, so the text is current even before a data exchange; without a window the
// loaded value serves.
CString CPage2::CurrentAddress() const {
  if (!m_hWnd)
    return m_address;
  CString text;
  CWnd field(::GetDlgItem(m_hWnd, IDC_ADDRESS));
  field.GetWindowText(text);
  return text;
}

void CPage2::ApplyEnableRule() {
  bool enable = !Sheet()->m_page1->IsDialUp() && !CurrentAddress().IsEmpty();
  GetDlgItem(IDC_VERIFY)->EnableWindow(enable);
  GetDlgItem(IDC_VERIFY_RESULT)->EnableWindow(enable);
}

BOOL CPage2::OnInitDialog() {
  // Filling the fields raises change notices as typing does. The flag makes OnAddressChanged
  // ignore them.
  m_filling = true;
  CPropertyPage::OnInitDialog();
  m_filling = false;
  GetDlgItem(IDC_VERIFY)->EnableWindow(FALSE);
  GetDlgItem(IDC_VERIFY_RESULT)->EnableWindow(FALSE);
  return TRUE;
}

BOOL CPage2::OnSetActive() {
  Activated(PSWIZB_BACK | PSWIZB_NEXT);
  ApplyEnableRule();
  return TRUE;
}

void CPage2::OnAddressChanged() {
  if (m_filling)
    return;
  m_filling = true;
  UpdateData(TRUE);
  // The old result belongs to the previous address. Save also takes an empty result as the sign
  // that a lookup is still due.
  m_result.Empty();
  ApplyEnableRule();
  // Only the result is pushed back: writing the address field under the
  // person's typing would move the caret to its start after every key.
  ::SetDlgItemTextA(m_hWnd, IDC_VERIFY_RESULT, "");
  m_filling = false;
}

void CPage2::OnVerifyPressed() { Verify(); }

// A dotted host is looked up for its name, a name for its first address; the port takes no part.
// The result is left empty when nothing is found.
bool CPage2::Verify() {
  CWaitCursor wait;
  if (HasWindow()) {
    m_filling = true;
    UpdateData(TRUE);
    m_filling = false;
  }
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 0), &data) != 0) {
    WizardMessage(IDS_NO_SOCKETS);
    return false;
  }
  const ServerAddress server = SplitServerAddress(m_address);
  bool dotted = IsDottedAddress(server.host);
  hostent* host = nullptr;
  if (dotted) {
    unsigned long address = inet_addr(server.host);
    host = gethostbyaddr(reinterpret_cast<const char*>(&address), sizeof address, AF_INET);
  } else {
    host = gethostbyname(server.host);
  }
  bool found = host && (dotted ? host->h_name != nullptr : host->h_addr_list && host->h_addr_list[0]);
  if (found) {
    if (dotted) {
      m_result = host->h_name;
    } else {
      // The bytes are in network order, so printing them one after another gives 127.0.0.1. They
      // are copied into m_result before WSACleanup.
      const unsigned char* b = reinterpret_cast<const unsigned char*>(host->h_addr_list[0]);
      m_result.Format("%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    }
  } else {
    m_result.Empty();
  }
  WSACleanup();
  if (HasWindow()) {
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
  }
  if (!found)
    WizardMessage(dotted ? IDS_ADDRESS_UNRESOLVED : IDS_NAME_UNRESOLVED);
  if (HasWindow())
    ::SetFocus(GetDlgItem(IDC_ADDRESS)->m_hWnd);
  return found;
}

bool CPage2::Check() {
  if (!m_visited)
    return true;
  if (HasWindow()) {
    m_filling = true;
    UpdateData(TRUE);
    m_filling = false;
  }
  if (m_address.IsEmpty())
    return Refuse(IDS_BAD_ADDRESS, IDC_ADDRESS);
  if (Sheet()->m_page1->IsDialUp() && !IsDottedAddress(SplitServerAddress(m_address).host))
    return Refuse(IDS_DIALUP_NEEDS_IP, IDC_ADDRESS);
  // The location travels to the editor as one piece of its command line.
  if (!JXLaunchPieceTravelsWhole(m_location.c_str()))
    return Refuse(IDS_LOCATION_SEPARATOR, IDC_LOCATION_FIELD);
  return true;
}

LRESULT CPage2::OnWizardNext() {
  m_filling = true;
  UpdateData(TRUE);
  m_filling = false;
  // A failed lookup shows its message but does not hold the page; only Check decides that.
  if (!Sheet()->m_page1->IsDialUp() && !m_address.IsEmpty())
    Verify();
  return Check() ? 0 : -1;
}

bool CPage2::Save(CSystemInfo& system) {
  if (!m_visited)
    return true;
  if (!Check())
    return false;
  if (!Sheet()->m_page1->IsDialUp()) {
    if (m_result.IsEmpty() && !m_address.IsEmpty())
      Verify();
    const ServerAddress server = SplitServerAddress(m_address);
    if (!IsDottedAddress(server.host) && IsDottedAddress(m_result))
      system.m_serverAddress = m_result + server.port;
    else
      system.m_serverAddress = m_address;
  } else {
    system.m_serverAddress = m_address;
  }
  system.m_contactName = m_contact;
  system.m_location = m_location;
  return true;
}
