/*
 * Logs a user on to the server through COM components and checks that the user may administer it.
 * LoginToServer runs the required order: Initialize starts COM and creates the LDAP bean, Connect
 * dials if the system needs it, and Login does the rest. Login works in two stages, an anonymous
 * log-on that can look up the location and then the user's own, followed by the rights check and
 * the encoding of the password. The methods share the bean, the context ID and the state flags,
 * and a failed step leaves its reason in m_lastErrorText or m_errors. Until m_loggedOn is set,
 * Abandon and the destructor undo what was opened.
 */
#include <winsock2.h>

#include "ServerConnection.h"

#include "ComText.h"

#include "LoginApp.h"
#include "login_ids.h"

#include <MfcApp.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The first mark stands between the values of different attributes in an entry, the second between
// several values of one attribute.
const char* const kSepValue = "~{value}~";
const char* const kSepMulti = "~{mv}~";

// A wide text for one call, freed at the end of the scope.
void CopyCut(char* target, size_t size, const wchar_t* text) {
  CString narrow = NarrowText(text);
  // A null text arrives here as an empty string. snprintf cuts a long text to size - 1 characters
  // and still writes the closing zero.
  snprintf(target, size, "%s", static_cast<const char*>(narrow));
}

// Keeps an unregistered ProgID apart from a failed creation through noClass, so a caller can show
// a different text for each. The out pointer is null unless creation succeeds.
template <class Interface> HRESULT CreateComponent(const wchar_t* progID, REFIID iid, Interface** out, bool& noClass) {
  *out = nullptr;
  CLSID clsid;
  noClass = FAILED(CLSIDFromProgID(progID, &clsid));
  if (noClass)
    return REGDB_E_CLASSNOTREG;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(out));
}

// The entry text up to the first value separator, and the rest after it.
void SplitFirstValue(const CString& entry, CString& first, CString& rest) {
  // With "1~{value}~77" the mark is found at 1, first becomes "1" and rest starts at 1 + 9 = 10,
  // giving "77". Without a mark the whole entry is first and rest is empty.
  int at = entry.Find(kSepValue);
  if (at < 0) {
    first = entry;
    rest.Empty();
    return;
  }
  first = entry.Left(at);
  rest = entry.Mid(at + static_cast<int>(strlen(kSepValue)));
}

} // namespace

// Escapes the characters that have a meaning in an LDAP filter as a backslash and two hex digits,
// so a value cannot alter the filter around it. "A*(1)" becomes "A\2a\281\29". Null gives an empty
// text.
CString FilterValue(const char* value) {
  CString out;
  // Room for the backslash, two hex digits and the closing zero.
  char escape[4];
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(value ? value : ""); *p; ++p) {
    if (*p == '\\' || *p == '*' || *p == '(' || *p == ')') {
      snprintf(escape, sizeof escape, "\\%02x", *p);
      out += escape;
    } else {
      out += static_cast<char>(*p);
    }
  }
  return out;
}

// Null and empty texts fail, and so do signs and spaces: "-1" and " 1" are refused.
bool IsDigitsOnly(const char* text) {
  if (!text || !*text)
    return false;
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '9')
      return false;
  return true;
}

CServerConnection::CServerConnection(const CSystemInfo& system, const CLoginData& login, const char* locationID)
    : m_ras(new CRAS), m_system(system), m_login(login), m_locationID(locationID ? locationID : "") {}

// The order matters: Abandon needs the bean, and the bean must be released before CoUninitialize
// ends COM for the thread. After a successful log-on the server session and the dialled link stay
// up, because the caller goes on using the context ID.
CServerConnection::~CServerConnection() {
  if (m_bean) {
    Abandon();
    m_bean->Release();
  }
  // A link dialled for a log-on that failed is not left up.
  if (m_dialled && !m_loggedOn)
    m_ras->HangUp();
  delete m_ras;
  SysFreeString(m_contextID);
  SysFreeString(m_suffix);
  SysFreeString(m_applicationID);
  SecureZeroMemory(m_login.m_password.GetBuffer(m_login.m_password.GetLength()),
                   static_cast<size_t>(m_login.m_password.GetLength()));
  if (m_socketsStarted)
    WSACleanup();
  if (m_comStarted)
    CoUninitialize();
}

// For texts without arguments. Callers pass false for log when a line of their own goes to the log
// or none is wanted.
void CServerConnection::SetErrorText(const CString& text, bool log) {
  m_lastErrorText = text;
  if (log)
    WriteLoginLog(text);
}

// Formats the text resource with the arguments that follow and logs the result. The arguments must
// match the placeholders in type and order, which is why callers cast CString values to const
// char* first.
void CServerConnection::SetError(unsigned id, ...) {
  CString format = LoginText(id);
  va_list args;
  va_start(args, id);
  m_lastErrorText.FormatV(format, args);
  va_end(args);
  WriteLoginLog(m_lastErrorText);
}

// Ends a server session that did not lead to a complete log-on. Clearing m_contextID makes a
// second call harmless, so a failing path can call it and the destructor can call it again.
void CServerConnection::Abandon() {
  if (m_bean && m_contextID && !m_loggedOn) {
    m_bean->Logout(m_contextID);
    SysFreeString(m_contextID);
    m_contextID = nullptr;
  }
}

CString CServerConnection::GetContextID() const { return NarrowText(m_contextID); }

// The three steps stop at the first failure, whose text is then shown. The output strings are
// written on success alone.
bool CServerConnection::LoginToServer(CServerConnection& connection, CString& contextID, CString& locationID,
                                      CString& encodedPassword) {
  if (!connection.Initialize() || !connection.Connect() || !connection.Login()) {
    AfxMessageBoxEx(nullptr, connection.GetLastErrorText(), nullptr, MB_OK | MB_ICONERROR);
    return false;
  }
  contextID = connection.GetContextID();
  locationID = connection.GetLocationID();
  encodedPassword = connection.GetEncodedPassword();
  return true;
}

// May be called again after a failure: the COM and socket flags keep parts that already started
// from being started twice.
bool CServerConnection::Initialize() {
  m_lastErrorText.Empty();
  if (m_initialized)
    return true;
  if (!m_comStarted) {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(hr)) {
      SetError(IDS_COM_INIT_FAILED, static_cast<unsigned>(hr));
      return false;
    }
    // S_FALSE also lands here. It means COM was already running on this thread, but the call still
    // has to be balanced by a CoUninitialize.
    m_comStarted = true;
    if (hr == S_OK) {
      hr = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_NONE, RPC_C_IMP_LEVEL_ANONYMOUS,
                                nullptr, EOAC_NONE, nullptr);
      // Security is set once for the whole process. RPC_E_TOO_LATE means that has already
      // happened, and the existing setting is accepted.
      if (FAILED(hr) && hr != RPC_E_TOO_LATE) {
        SetError(IDS_COM_SECURITY_FAILED, static_cast<unsigned>(hr));
        CoUninitialize();
        // Cleared so that the destructor does not balance the same start a second time.
        m_comStarted = false;
        return false;
      }
    }
  }
  if (!m_socketsStarted) {
    WSADATA data;
    // The result does not decide whether Initialize succeeds; it tells the destructor whether
    // WSACleanup is due.
    m_socketsStarted = WSAStartup(MAKEWORD(1, 1), &data) == 0;
  }
  if (CreateLDAPBean())
    m_initialized = 1;
  return m_initialized != 0;
}

// Also used by Login to swap the bean between the anonymous and the user log-on, so an existing
// bean is released first and its settings go with it.
bool CServerConnection::CreateLDAPBean() {
  WriteLoginLog("Creating LDAP Bean object");
  if (m_bean) {
    m_bean->Release();
    m_bean = nullptr;
  }
  try {
    bool noClass = false;
    HRESULT hr = CreateComponent(JX_PROGID_LDAP_BEAN, IID_ILDAPBean, &m_bean, noClass);
    if (noClass) {
      SetError(IDS_NO_LDAP_CLASS);
      return false;
    }
    if (FAILED(hr) || !m_bean) {
      m_bean = nullptr;
      SetError(IDS_NO_LDAP_OBJECT);
      return false;
    }
  } catch (...) {
    WriteLoginLog("Exception occurred while creating LDAP Bean object");
    return false;
  }
  WriteLoginLog("Created LDAP Bean object");
  return true;
}

// For a system that is not dial-up this just sets the flag; the server is first contacted in
// Login.
bool CServerConnection::Connect() {
  m_lastErrorCode = 0;
  m_lastErrorText.Empty();
  if (m_connected)
    return true;
  if (m_system.m_connectionType == CSystemInfo::kDialUp) {
    WriteLoginLog("Starting PPP connection...");
    if (!m_ras->Initialize() ||
        !m_ras->Dial(m_system.m_dialUpEntry, m_system.m_dialUpUser, m_system.m_dialUpPassword)) {
      CString format = LoginText(IDS_ERROR_FORMAT);
      m_lastErrorText.Format(format, static_cast<const char*>(m_ras->GetLatestErrorText()));
      WriteLoginLog(m_lastErrorText);
      long code = m_ras->GetRetCode();
      // A positive RAS or Win32 code is turned into an HRESULT: 691 is 0x2B3 and becomes
      // 0x800702B3. Zero and negative codes are kept as they are.
      m_lastErrorCode = code > 0 ? static_cast<int32_t>(0x80070000u | (static_cast<uint32_t>(code) & 0xFFFF))
                                 : static_cast<int32_t>(code);
      // m_dialled is still false here, so the destructor would not hang up a half-open link.
      m_ras->HangUp();
      return false;
    }
    m_dialled = true;
  }
  m_connected = 1;
  return true;
}

// Asks the configuration component on the server for the LDAP suffix and keeps it in m_suffix, the
// base of every later search. Once it is known, further calls return at once.
bool CServerConnection::GetLDAPSuffix() {
  WriteLoginLog("CServerConnection::GetLDAPSuffix");
  if (m_suffix)
    return true;
  IAOSConfigWizard* wizard = nullptr;
  bool noClass = false;
  HRESULT hr = CreateComponent(JX_PROGID_CONFIG_WIZARD, IID_IAOSConfigWizard, &wizard, noClass);
  if (FAILED(hr) || !wizard) {
    SetError(IDS_NO_ZEV_OBJECT, static_cast<unsigned>(hr));
    return false;
  }
  bool done = false;
  WideText empty(""), server(m_system.m_serverAddress);
  if (FAILED(wizard->Connect(empty, GetApplicationID(), server))) {
    // Logged before anything else, since the thread's COM error object can be replaced by later
    // calls.
    LogZEVError("CAOS::GetLdapSuffix");
    SetErrorText(LoginText(IDS_NO_ZEV_CONNECT), false);
    WriteLoginLog("CAOS::GetLdapSuffix - config wiz client failed to connect to server");
  } else if (FAILED(wizard->GetLdapSuffix(&m_suffix)) || !m_suffix) {
    LogZEVError("CAOS::GetLdapSuffix");
    SysFreeString(m_suffix);
    // Must be null again, or the test at the top would take the failed value for a known suffix.
    m_suffix = nullptr;
    SetErrorText(LoginText(IDS_NO_SUFFIX), true);
  } else {
    done = true;
  }
  wizard->Release();
  return done;
}

bool CServerConnection::GetCadenzoVersion() {
  WriteLoginLog("CServerConnection::GetCadenzoVersion");
  if (!m_clientVersion.IsEmpty())
    return true;
  if (!CLoginApp::GetCadenzoVersion(m_clientVersion)) {
    SetError(IDS_NO_VERSION);
    return false;
  }
  WriteLoginLog("CServerConnection::GetCadenzoVersion. Successfully got Cadenzo version.");
  return true;
}

bool CServerConnection::GetClientIP() {
  WriteLoginLog("CServerConnection::GetClientIP");
  if (!m_clientAddress.IsEmpty())
    return true;
  if (!CLoginApp::GetClientIP(m_clientAddress)) {
    SetError(IDS_NO_CLIENT_IP);
    return false;
  }
  WriteLoginLog("CServerConnection::GetClientIP. Successfully got client IP address.");
  return true;
}

// The text is created on first use and belongs to this object, so callers must not free it.
BSTR CServerConnection::GetApplicationID() {
  if (!m_applicationID)
    m_applicationID = SysAllocString(L"32");
  return m_applicationID;
}

// Needs Initialize and Connect first, and returns true at once when already logged on. Values
// found on the way, such as the suffix and the location ID, are kept for a later attempt.
bool CServerConnection::Login() {
  WriteLoginLog("CServerConnection::Login");
  m_lastErrorCode = 0;
  m_lastErrorText.Empty();
  if (!m_initialized) {
    SetErrorText(LoginText(IDS_INIT_INCOMPLETE), false);
    return false;
  }
  if (m_loggedOn)
    return true;
  if (!m_connected) {
    SetErrorText(LoginText(IDS_NOT_CONNECTED), false);
    m_lastErrorCode = static_cast<int32_t>(E_FAIL);
    return false;
  }
  // The user id is the mailbox number; anything else would change the filters.
  if (!IsDigitsOnly(m_login.m_userID)) {
    SetError(IDS_USER_NOT_DIGITS);
    return false;
  }
  if (!GetLDAPSuffix() || !GetCadenzoVersion() || !GetClientIP())
    return false;

  // These wide texts serve both log-ons, as their values do not change between them. The anonymous
  // one passes an empty user and password.
  WideText empty(""), server(m_system.m_serverAddress), anonymousLocation("2");
  WideText version(m_clientVersion), address(m_clientAddress);
  WriteLoginLog("Start anonymous login.");
  if (FAILED(m_bean->Login(1, server, 389, 636, empty, m_suffix, empty, anonymousLocation, empty, empty, 1, version,
                           address))) {
    CollectLDAPErrors(nullptr);
    SetError(IDS_ANONYMOUS_FAILED, static_cast<const char*>(m_system.m_name),
             static_cast<const char*>(m_system.m_serverAddress));
    return false;
  }

  // A location ID given to the constructor wins, then a lookup by name, then "2". The lookup has
  // to happen here, while the bean holds the anonymous log-on and before it may be replaced below.
  if (m_locationID.IsEmpty()) {
    if (m_login.m_locationName.IsEmpty()) {
      m_locationID = "2";
    } else {
      WriteLoginLog("Retrieve location ID.");
      if (!QueryLocationID()) {
        SetError(IDS_NO_LOCATION_ID, static_cast<const char*>(m_login.m_locationName));
        return false;
      }
    }
  }

  // Stays empty without SSL; otherwise it becomes the product's bindir, which is handed to the
  // bean as the certificate folder.
  CString certificateFolder;
  if (m_system.m_sslLevel > 0) {
    WriteLoginLog("Checking for SSL Certificate.");
    if (!CheckSSLCertificate(m_system.m_name, false)) {
      SetErrorText(LoginText(IDS_SSL_FAILED), false);
      return false;
    }
    if (!ReadProductValue("bindir", certificateFolder)) {
      WriteLoginLog("CServerConnection::Login BinDir registry entry not found!");
      SetErrorText(LoginText(IDS_SSL_FAILED), false);
      return false;
    }
    // A new bean starts without the anonymous log-on, and SSL must be switched on before its Login
    // call.
    if (!CreateLDAPBean())
      return false;
    m_bean->SetSSL(1);
  }

  WriteLoginLog("Start actual login.");
  bool retried = false;
  // Success or a mere expiry warning leaves the loop. A changed password or the one certificate
  // retry runs it again, and every other error returns.
  for (;;) {
    // Built anew on each pass, because ChangeExpiredPassword may have replaced m_login.m_password.
    WideText certificates(certificateFolder), user(m_login.m_userID), location(m_locationID),
        password(m_login.m_password);
    HRESULT hr = m_bean->Login(1, server, 389, m_system.m_sslPort, certificates, m_suffix, user, location, password,
                               empty, 1, version, address);
    if (SUCCEEDED(hr))
      break;
    CollectLDAPErrors(nullptr);
    if (HasLDAPError(kLdapPasswordExpiring)) {
      WriteLoginLog("Ignoring user pwd expiring warning from LDAP (code #36110).");
      break;
    }
    if (HasLDAPError(kLdapPasswordExpired)) {
      // The change needs a context ID for its search and Modify, so it is fetched even though the
      // log-on failed. Abandon then logs that session out before the next attempt, whether or not
      // the change worked.
      SysFreeString(m_contextID);
      m_contextID = nullptr;
      m_bean->GetContextID(&m_contextID);
      bool changed = ChangeExpiredPassword();
      Abandon();
      if (!changed)
        return false;
      continue;
    }
    // This refusal and the unsupported version are final, so they are tested before the
    // certificate retry.
    if (HasLDAPError(kLdapLoginRefused)) {
      SetErrorText(LoginText(IDS_LOGIN_CONTACT_ADMIN), false);
      return false;
    }
    if (HasLDAPError(kLdapVersionUnsupported)) {
      SetError(IDS_VERSION_UNSUPPORTED);
      return false;
    }
    // With SSL the certificate check is repeated once with its second argument true. The retried
    // flag keeps a lasting failure from looping for ever.
    if (m_system.m_sslLevel >= 1 && !retried) {
      CheckSSLCertificate(m_system.m_name, true);
      retried = true;
      continue;
    }
    if (HasLDAPError(kLdapInvalidCredentials))
      WriteLoginLogF("The server refused the password of user %s.", static_cast<const char*>(m_login.m_userID));
    SetErrorText(LoginText(IDS_LOGIN_FAILED), false);
    return false;
  }

  // Level 1 alone keeps SSL on after the log-on. With level 2, for example, it covers the log-on
  // and is switched off for the searches below.
  if (m_system.m_sslLevel != 1)
    m_bean->SetSSL(0);
  WriteLoginLog("Successful login for user.");
  // Releases an old value before the pointer is overwritten; SysFreeString accepts null.
  SysFreeString(m_contextID);
  m_contextID = nullptr;
  HRESULT hr = m_bean->GetContextID(&m_contextID);
  if (FAILED(hr) || !m_contextID) {
    CollectLDAPErrors(nullptr);
    SetError(IDS_NO_CONTEXT_ID, static_cast<unsigned>(hr));
    return false;
  }
  WriteLoginLog("Retrieved context ID.");

  CString filter;
  filter.Format("(&(%s=%s)(%s=%s)(objectclass=%s))", "usermailboxnum",
                static_cast<const char*>(FilterValue(m_login.m_userID)), "locationid",
                static_cast<const char*>(FilterValue(m_locationID)), "VELMORAUSER");
  CString attributes;
  // The order counts: SplitFirstValue below takes the first value as the administrator flag and
  // the rest as the mailbox ID.
  attributes.Format("%s,%s", "isadministrator", "mailboxid");
  WideText wideFilter(filter), wideAttributes(attributes);
  if (FAILED(m_bean->Search(m_suffix, 2, wideFilter, wideAttributes, 0, nullptr, 0, m_contextID))) {
    CollectLDAPErrors(nullptr);
    SetError(IDS_ADMIN_CHECK_FAILED);
    Abandon();
    return false;
  }
  BSTR entry = nullptr;
  if (FAILED(m_bean->GetNext(&entry))) {
    WriteLoginLog("UserMailbox search could not getNext results.");
    SetErrorText(LoginText(IDS_ADMIN_CHECK_FAILED), false);
    Abandon();
    return false;
  }
  // The search worked but found no user with this mailbox number at this location, which is
  // treated as missing rights.
  if (!entry) {
    SetError(IDS_ACCESS_DENIED, static_cast<const char*>(m_login.m_userID));
    Abandon();
    return false;
  }
  CString flag, mailboxID;
  SplitFirstValue(NarrowText(entry), flag, mailboxID);
  SysFreeString(entry);
  // A flag of "1" is enough. With "0", or text that atoi reads as 0, the mailbox must be listed as
  // a special user for this application.
  if (atoi(flag) == 0 && !IsSpecialAdminstrator(mailboxID)) {
    SetError(IDS_ACCESS_DENIED, static_cast<const char*>(m_login.m_userID));
    Abandon();
    return false;
  }

  m_encodedPassword = m_login.m_password;
  if (!EncodePassword(m_encodedPassword)) {
    // The member still holds the plain password when encoding fails, so it is emptied.
    m_encodedPassword.Empty();
    Abandon();
    return false;
  }
  // Set last, since from here on Abandon and the destructor leave the session open.
  m_loggedOn = 1;
  return true;
}

// Turns the location name into its ID with the first entry the search returns. Login calls it on
// the anonymous bean and replaces its error text with one that names the location.
bool CServerConnection::QueryLocationID() {
  WriteLoginLog("CServerConnection::QueryLocationID");
  if (!m_initialized) {
    SetErrorText(LoginText(IDS_INIT_INCOMPLETE), false);
    return false;
  }
  CString filter;
  filter.Format("(&(%s=%s)(objectclass=%s))", "locationname",
                static_cast<const char*>(FilterValue(m_login.m_locationName)), "NETWLOCATION");
  WideText wideFilter(filter), attribute("locationid");
  if (FAILED(m_bean->Search(m_suffix, 2, wideFilter, attribute, 0, nullptr, 0, m_contextID))) {
    CollectLDAPErrors(nullptr);
    SetErrorText(LoginText(IDS_LOCATION_INVALID), false);
    return false;
  }
  BSTR entry = nullptr;
  if (FAILED(m_bean->GetNext(&entry))) {
    CollectLDAPErrors(nullptr);
    WriteLoginLog("Could not getNext for location IDs.");
    return false;
  }
  if (!entry) {
    WriteLoginLog("No location ID returned from LDAP search");
    return false;
  }
  m_locationID = NarrowText(entry);
  SysFreeString(entry);
  return true;
}

// True when the special user entry for this mailbox lists our application ID. A failed search or a
// missing entry counts as no.
bool CServerConnection::IsSpecialAdminstrator(const CString& mailboxID) {
  WriteLoginLog("CServerConnection::IsSpecialAdminstrator");
  if (!m_initialized) {
    SetErrorText(LoginText(IDS_INIT_INCOMPLETE), false);
    return false;
  }
  CString filter;
  filter.Format("(&(objectclass=%s)(%s=%s))", "VLMSPECIALUSER", "specialuserid",
                static_cast<const char*>(FilterValue(mailboxID)));
  WideText wideFilter(filter), attribute("vlmappid");
  if (FAILED(m_bean->Search(m_suffix, 2, wideFilter, attribute, 0, nullptr, 0, m_contextID))) {
    CollectLDAPErrors(nullptr);
    return false;
  }
  BSTR entry = nullptr;
  if (FAILED(m_bean->GetNext(&entry))) {
    CollectLDAPErrors(nullptr);
    WriteLoginLog("Could not getNext for special user data.");
    return false;
  }
  if (!entry) {
    WriteLoginLogF("The mailbox: %s does not have special admin priviledges",
                   static_cast<const char*>(m_login.m_userID));
    return false;
  }
  CString ids = NarrowText(entry);
  SysFreeString(entry);
  CString applicationID = NarrowText(GetApplicationID());
  int start = 0;
  // Compares whole IDs, so "132" does not match "32". For "7~{mv}~32" the first pass reads "7",
  // start moves to 1 + 6 = 7, and the second pass reads "32", the last ID, and matches.
  for (;;) {
    int at = ids.Find(kSepMulti, start);
    CString id = at < 0 ? ids.Mid(start) : ids.Mid(start, at - start);
    if (id == applicationID)
      return true;
    if (at < 0)
      return false;
    start = at + static_cast<int>(strlen(kSepMulti));
  }
}

// Replaces text with its encoded form. On failure text is left as it was, still plain, and the
// caller has to clear it.
bool CServerConnection::EncodePassword(CString& text) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(JX_PROGID_PWD_ENCODER, &clsid))) {
    SetError(IDS_NO_PWD_CLASS);
    return false;
  }
  IPwdEncoder* encoder = nullptr;
  try {
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPwdEncoder,
                                reinterpret_cast<void**>(&encoder))) ||
        !encoder) {
      SetError(IDS_NO_PWD_OBJECT);
      return false;
    }
  } catch (...) {
    WriteLoginLog("COM threw exception creating Password COM object");
    return false;
  }
  WideText plain(text);
  BSTR encoded = nullptr;
  HRESULT hr = encoder->Encode(plain, &encoded);
  bool done = SUCCEEDED(hr) && encoded;
  if (done) {
    text = NarrowText(encoded);
    WriteLoginLog("Password successfully encoded!");
  } else {
    SetError(IDS_PWD_ENCODE_FAILED, static_cast<unsigned>(hr));
  }
  // Null when nothing was encoded, which SysFreeString accepts.
  SysFreeString(encoded);
  encoder->Release();
  return done;
}

// Replaces m_errors with what the bean reports now, so it must run after the failing call and
// before HasLDAPError. If the bean gives no list, m_errors stays empty and the code tests all
// answer false. The module name just changes the log line.
void CServerConnection::CollectLDAPErrors(const char* module) {
  m_errors.clear();
  ILDAPErrors* errors = nullptr;
  if (!m_bean || FAILED(m_bean->GetErrors(&errors)) || !errors)
    return;
  LONG count = 0;
  errors->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    ILDAPError* item = nullptr;
    if (FAILED(errors->get_Item(i, &item)) || !item)
      continue;
    LDAPErrorRecord record = {};
    LONG code = 0, level = 0;
    BSTR attribute = nullptr, text1 = nullptr, text2 = nullptr;
    item->get_Code(&code);
    item->get_Level(&level);
    item->get_Attribute(&attribute);
    item->get_Text1(&text1);
    item->get_Text2(&text2);
    record.code = code;
    record.level = level;
    // The record keeps texts cut to its fixed fields, while the log line below gets them in full.
    CopyCut(record.attribute, sizeof record.attribute, attribute);
    CopyCut(record.text1, sizeof record.text1, text1);
    CopyCut(record.text2, sizeof record.text2, text2);
    const wchar_t* none = L"";
    if (module)
      WriteLoginLogF("Module: %s Code: %d, Level:%d, Attribute:%S, Text1:%S, Text2:%S.", module, static_cast<int>(code),
                     static_cast<int>(level), attribute ? attribute : none, text1 ? text1 : none, text2 ? text2 : none);
    else
      WriteLoginLogF("LDAP COM Error: Code: %d, Level:%d, Attribute:%S, Text1:%S, Text2:%S.", static_cast<int>(code),
                     static_cast<int>(level), attribute ? attribute : none, text1 ? text1 : none, text2 ? text2 : none);
    // The key is the position in the bean's list; an item that could not be read leaves a gap.
    m_errors[static_cast<int>(i)] = record;
    SysFreeString(attribute);
    SysFreeString(text1);
    SysFreeString(text2);
    item->Release();
  }
  errors->Release();
}

bool CServerConnection::HasLDAPError(int32_t code) const {
  for (const auto& entry : m_errors)
    if (entry.second.code == code)
      return true;
  return false;
}

// Logs the thread's COM error description, which the component writes as code#message: "12#No
// server" gives code "12" and text "No server". Without a # the whole description appears as both.
void CServerConnection::LogZEVError(const char* module) {
  IErrorInfo* info = nullptr;
  // GetErrorInfo returns S_FALSE, which is no failure code, when there is no error object; hence
  // the test against S_OK. Reading the object also clears it for the thread.
  if (GetErrorInfo(0, &info) != S_OK || !info)
    return;
  BSTR description = nullptr;
  info->GetDescription(&description);
  std::wstring text = description ? description : L"";
  size_t hash = text.find(L'#');
  std::wstring code = hash == std::wstring::npos ? text : text.substr(0, hash);
  std::wstring message = hash == std::wstring::npos ? text : text.substr(hash + 1);
  if (module)
    WriteLoginLogF("Module: %s Code: %S, Text:%S\n", module, code.c_str(), message.c_str());
  else
    WriteLoginLogF("ZEV COM Error: Code: %S, Text:%S\n", code.c_str(), message.c_str());
  SysFreeString(description);
  info->Release();
}
