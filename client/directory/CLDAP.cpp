/*
 * Keeps a login to the directory through one COM component and sends searches, changes and locks
 * over it. Init fetches the suffix, logs in and stores the context id the component returns; later
 * operations send that id along. Add, Search, Modify and Delete run through WithRetry, which can
 * rebuild the component and log in again after a lost connection, while Lock and Unlock go out
 * once. Search leaves its results in the component for GetNext to fetch one by one. LogLastError
 * copies the component's errors into m_errors, where the two Find methods look them up.
 */
#include "CLDAP.h"

#include "Log.h"
#include "ServerHooks.h"
#include "SessionContext.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<CLDAP>& Holder() {
  static std::unique_ptr<CLDAP> instance;
  return instance;
}

// An empty factory means the registered COM component; a factory that has been set takes its place
// in CreateBean.
CLDAP::BeanFactory& Factory() {
  static CLDAP::BeanFactory factory;
  return factory;
}

// A hook that is set replaces the matching built-in step: the suffix fetch in Init, or the ping or
// relogin in WithRetry.
CLDAP::Hooks& HookSet() {
  static CLDAP::Hooks hooks;
  return hooks;
}

HRESULT CreateRealBean(ILDAPBean** bean) {
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(JX_PROGID_LDAP_BEAN, &clsid);
  if (FAILED(hr))
    return hr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ILDAPBean, reinterpret_cast<void**>(bean));
}

// A null value keeps the present text, which lets ReInit pass nulls and log in with the earlier
// settings. The old string is freed before the copy, so value must not point into field.
void Replace(BSTR& field, const wchar_t* value) {
  if (!value)
    return;
  SysFreeString(field);
  field = SysAllocString(value);
}

// The pointer is cleared as well, so a later free or test of the field does not meet a dead
// string.
void FreeText(BSTR& field) {
  SysFreeString(field);
  field = nullptr;
}

// A BSTR argument that is never null: a missing text passes as an empty one.
class Arg {
public:
  explicit Arg(const char* text) : m_text(NarrowToBstr(text ? text : "")) {}
  explicit Arg(const wchar_t* text) : m_text(SysAllocString(text ? text : L"")) {}
  ~Arg() { SysFreeString(m_text); }
  Arg(const Arg&) = delete;
  Arg& operator=(const Arg&) = delete;
  operator BSTR() const { return m_text; }

private:
  BSTR m_text;
};

// The folder of this library, with its closing backslash.
bool InstallationFolder(char* folder, DWORD size) {
  // Its address lies inside this module, so the lookup by address finds this library even when
  // another program has loaded it. The reference count stays unchanged, so the handle needs no
  // FreeLibrary.
  static const char marker = 0;
  HMODULE self = nullptr;
  char path[MAX_PATH] = {};
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          &marker, &self) ||
      !GetModuleFileNameA(self, path, MAX_PATH))
    return false;
  char* slash = strrchr(path, '\\');
  if (!slash)
    return false;
  // Cuts after the last backslash: C:\App\bin\x.dll becomes C:\App\bin\.
  slash[1] = '\0';
  lstrcpynA(folder, path, static_cast<int>(size));
  return true;
}

} // namespace

// The caller frees the result with SysFreeString. Text is read in the system's ANSI code page and
// must not be null. Text that cannot be converted gives an empty string.
BSTR NarrowToBstr(const char* text) {
  int count = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  // The length -1 makes the count include the closing null, which SysAllocStringLen adds by
  // itself. For "abc" count is 4, the string is allocated with 3 characters, and the second
  // conversion fills all 4 places.
  BSTR out = SysAllocStringLen(nullptr, count > 0 ? count - 1 : 0);
  if (out && count > 0)
    MultiByteToWideChar(CP_ACP, 0, text, -1, out, count);
  return out;
}

// Writes at most size - 1 characters and a closing null, so "abcdef" with size 4 leaves "abc". A
// null text gives an empty string, and a size of zero or less touches nothing.
void BstrToNarrow(const wchar_t* text, char* out, int size) {
  if (size <= 0)
    return;
  out[0] = '\0';
  if (!text)
    return;
  CString narrow(text);
  lstrcpynA(out, narrow, size);
}

CString BstrToCString(const wchar_t* text) { return text ? CString(text) : CString(); }

CLDAP& CLDAP::Instance() {
  if (!Holder())
    Holder().reset(new CLDAP());
  return *Holder();
}

bool CLDAP::HasInstance() { return Holder() != nullptr; }

void CLDAP::DeleteInstance() { Holder().reset(); }

// Set it before the first call of Instance, because the constructor already creates the component;
// a later change takes effect at the next ReInit.
void CLDAP::SetBeanFactory(BeanFactory factory) { Factory() = std::move(factory); }

void CLDAP::SetHooks(Hooks hooks) { HookSet() = std::move(hooks); }

// A failed creation is not reported to the caller: it shows as a null m_bean, which the public
// operations test before they use it.
CLDAP::CLDAP() {
  // Local mode uses no COM: the lists are the built-in ones.
  if (IsLocalMode())
    return;
  try {
    CreateBean();
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "Failed to instantiate CLDAP object, hr = %x", static_cast<unsigned>(E_FAIL));
    m_bean = nullptr;
  }
}

// The logout needs both the component and the context id, so it comes before either is given up.
// Exceptions stop here, since one that left a destructor would end the program.
CLDAP::~CLDAP() {
  if (m_bean && m_contextID) {
    try {
      m_bean->Logout(m_contextID);
    } catch (...) {
    }
  }
  ReleaseBean();
  for (BSTR* text : {&m_contextID, &m_suffix, &m_server, &m_user, &m_location, &m_version, &m_clientAddress})
    FreeText(*text);
  m_errors.RemoveAll();
}

// Overwrites m_bean without releasing it, so an existing component must go through ReleaseBean
// first.
HRESULT CLDAP::CreateBean() {
  ILDAPBean* bean = nullptr;
  HRESULT hr = Factory() ? Factory()(&bean) : CreateRealBean(&bean);
  m_bean = SUCCEEDED(hr) ? bean : nullptr;
  return hr;
}

void CLDAP::ReleaseBean() {
  if (m_bean)
    m_bean->Release();
  m_bean = nullptr;
}

// Null arguments keep the values of an earlier call. The order matters: the old context is logged
// out while its id is still known, and SSL and suffix are settled before the login that uses them.
// Success means that the login worked and the component also returned its context id.
HRESULT CLDAP::Init(const wchar_t* contextID, const wchar_t* server, const wchar_t* user, const wchar_t* location,
                    const wchar_t* version, const wchar_t* clientAddress) {
  if (!m_bean) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Init, CLDAP object doesn't exist!\n");
    return E_FAIL;
  }
  if (contextID) {
    if (m_contextID)
      m_bean->Logout(m_contextID);
    Replace(m_contextID, contextID);
  }
  Replace(m_server, server);
  Replace(m_user, user);
  Replace(m_location, location);
  Replace(m_version, version);
  Replace(m_clientAddress, clientAddress);
  m_serverText = BstrToCString(m_server);
  // The context id stands for the user's login: it never goes to the log.

  const JXSessionSettings settings = CurrentSessionSettings();
  // Starts out empty because GetCertDBPath leaves the buffer alone when it finds no value, and the
  // test below relies on that.
  char certFolder[260] = {};
  if (settings.sslLevel > 0) {
    GetCertDBPath(certFolder);
    // Without its registry value the certificates are the installation's
    // own, beside this library, never those of the current folder.
    if (!certFolder[0] && !InstallationFolder(certFolder, sizeof certFolder)) {
      LogMessage(JX_LOG_ERRORS, "CLDAP::Init, BinDir registry entry not found!\n");
      return E_FAIL;
    }
    m_bean->SetSSL(1);
  }
  CString suffix;
  if ((HookSet().suffix ? HookSet().suffix(suffix) : FetchDirectorySuffix(suffix)) != JX_RC_OK) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Init to retrieve LDAP suffix from ZEV\n");
    return E_FAIL;
  }
  // The suffix is fetched again on each Init, so the one from the previous login is dropped here.
  FreeText(m_suffix);
  m_suffix = NarrowToBstr(suffix);

  HRESULT hr = S_OK;
  if (!m_contextID) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Init No Context ID specified!\n");
    hr = E_FAIL;
  } else {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Init Login Info: SSL Port: %d, SSL Level: %d, CertDBPath: %s\n", settings.sslPort,
               settings.sslLevel, certFolder);
    try {
      Arg certs(certFolder), password(" ");
      Arg empty(L"");
      // 389 is the standard LDAP port; the SSL port goes beside it. Members that are still null
      // are sent as empty text.
      hr = m_bean->Login(1, m_server ? m_server : (BSTR)empty, 389, settings.sslPort, certs, m_suffix,
                         m_user ? m_user : (BSTR)empty, m_location ? m_location : (BSTR)empty, password, m_contextID, 1,
                         m_version ? m_version : (BSTR)empty, m_clientAddress ? m_clientAddress : (BSTR)empty);
      if (FAILED(hr))
        LogMessage(JX_LOG_ERRORS, "CLDAP::Init failed, hr=%x\n", static_cast<unsigned>(hr));
    } catch (...) {
      LogMessage(JX_LOG_ERRORS, "CLDAP::Init, CLDAP COM threw exception!\n");
      hr = E_FAIL;
    }
    if (SUCCEEDED(hr)) {
      // The id given to Init served for the login; from now on the component's own id counts. The
      // old string is freed first because GetContextID writes a new pointer over it.
      FreeText(m_contextID);
      try {
        hr = m_bean->GetContextID(&m_contextID);
        if (FAILED(hr))
          LogMessage(JX_LOG_ERRORS, "CLDAP::Init failed to get context ID from LDAP COM, hr=%x\n",
                     static_cast<unsigned>(hr));
      } catch (...) {
        LogMessage(JX_LOG_ERRORS, "CLDAP::GetContextID, CLDAP COM threw exception!\n");
        hr = E_FAIL;
      }
    }
  }
  // Level 1 keeps SSL on after the login. A level of 2 sends SetSSL(1) before the login and
  // SetSSL(0) after it, and level 0 sends just the SetSSL(0).
  if (settings.sslLevel != 1)
    m_bean->SetSSL(0);
  return hr;
}

// Builds a new component and logs in with the stored server, user and other texts. A null
// contextID also keeps the stored id and skips the logout in Init. If the creation fails, m_bean
// stays null.
HRESULT CLDAP::ReInit(const wchar_t* contextID) {
  LogMessage(JX_LOG_DETAILS, "CLDAP::ReInit\n");
  ReleaseBean();
  try {
    HRESULT hr = CreateBean();
    if (FAILED(hr))
      return hr;
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::ReInit Failed to instantiate CLDAP object, hr = %x",
               static_cast<unsigned>(E_FAIL));
    return E_FAIL;
  }
  return Init(contextID, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Tells a lost connection from a refusal by the component's error list. One code outside the four
// connection codes is enough to count as an answer: a timeout together with a refusal gives false,
// a timeout alone gives true. Entries that cannot be read are skipped, and an empty list gives
// true.
bool CLDAP::ConnectionLost() {
  ILDAPErrors* errors = nullptr;
  if (!m_bean || FAILED(m_bean->GetErrors(&errors)) || !errors)
    return true;
  LONG count = 0;
  bool answered = false;
  if (SUCCEEDED(errors->get_Count(&count))) {
    for (LONG i = 0; i < count && !answered; ++i) {
      ILDAPError* item = nullptr;
      if (FAILED(errors->get_Item(i, &item)) || !item)
        continue;
      LONG code = 0;
      if (SUCCEEDED(item->get_Code(&code)))
        answered = code != JX_ERR_SESSION_UNKNOWN && code != JX_ERR_SERVER_DOWN && code != JX_ERR_TIMEOUT &&
                   code != JX_ERR_CONNECT_ERROR;
      item->Release();
    }
  }
  errors->Release();
  // A failure the component cannot describe is taken for a lost connection.
  return !answered;
}

// Makes at most three attempts: the first, one after a ping and ReInit, and one after a relogin.
// With retry 0 there is a single attempt. The call may therefore run several times and must read
// the members afresh each time.
template <class Call> HRESULT CLDAP::WithRetry(int retry, Call&& call) {
  HRESULT hr = call();
  // A refusal is the server's answer: the caller maps it at once, and only a
  // lost connection or session is worth a reconnect and a new password.
  if (!retry || SUCCEEDED(hr) || !ConnectionLost())
    return hr;
  JXResultCode ping = HookSet().ping ? HookSet().ping() : PingServer();
  // If the server does not answer the ping, a rebuild would be pointless and the first error goes
  // back to the caller.
  if (ping != JX_RC_OK)
    return hr;
  if (SUCCEEDED(ReInit(nullptr))) {
    HRESULT again = call();
    if (SUCCEEDED(again) || !ConnectionLost())
      return again;
    // Kept so that a failed relogin reports the newer error. When ReInit itself fails, hr still
    // holds the first one, and the relogin is tried all the same.
    hr = again;
  }
  JXResultCode relogin = HookSet().relogin ? HookSet().relogin() : ReloginSession();
  if (relogin == JX_RC_OK)
    return call();
  return hr;
}

HRESULT CLDAP::Add(const char* dn, const char* attrValues, BSTR* result, int retry) {
  if (!m_bean) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Add, CLDAP object doesn't exist!");
    return E_FAIL;
  }
  try {
    return WithRetry(retry, [&] {
      // Tested again inside the call because a failed ReInit between two attempts leaves m_bean
      // null. The context id is read here for the same reason: Init may have replaced it.
      if (!m_bean)
        return E_FAIL;
      Arg name(dn), values(attrValues);
      return m_bean->Add(m_contextID, name, values, result);
    });
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Add, CLDAP COM threw exception!\n");
    return E_FAIL;
  }
}

// Success says that the search ran; the entries come from GetNext afterwards. After a retry they
// sit in the new component, so GetNext has to go through m_bean as it stands then.
HRESULT CLDAP::Search(const char* filter, const CAttrList& attributes, int retry, const char* sortAttribute,
                      int32_t scope, int16_t sizeLimit) {
  if (!m_bean) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Search, CLDAP object doesn't exist!\n");
    return E_FAIL;
  }
  try {
    return WithRetry(retry, [&] {
      if (!m_bean)
        return E_FAIL;
      Arg text(filter), names(attributes.Text()), sort(sortAttribute);
      // Built per attempt, since a ReInit fetches the suffix again and frees the old string.
      Arg base(m_suffix);
      return m_bean->Search(base, scope, text, names, sizeLimit, sort, 0, m_contextID);
    });
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Search, CLDAP COM threw exception!\n");
    return E_FAIL;
  }
}

// The caller owns *entry and releases it with free or FreeList. Success can come with a null
// *entry, when the component had no text to give, so test the pointer as well as the result.
HRESULT CLDAP::GetNext(char** entry) {
  if (!m_bean) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::GetNext, CLDAP object doesn't exist!");
    return E_FAIL;
  }
  try {
    *entry = nullptr;
    BSTR text = nullptr;
    HRESULT hr = m_bean->GetNext(&text);
    if (SUCCEEDED(hr) && text) {
      CString narrow(text);
      *entry = _strdup(narrow);
    }
    SysFreeString(text);
    return hr;
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::GetNext, CLDAP COM threw exception!\n");
    return E_FAIL;
  }
}

HRESULT CLDAP::Modify(const char* dn, const char* attrValues, int retry) {
  if (!m_bean) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Modify CLDAP object doesn't exist!");
    return E_FAIL;
  }
  try {
    return WithRetry(retry, [&] {
      if (!m_bean)
        return E_FAIL;
      Arg name(dn), values(attrValues);
      return m_bean->Modify(name, values, m_contextID);
    });
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Modify, CLDAP COM threw exception!\n");
    return E_FAIL;
  }
}

HRESULT CLDAP::Delete(const char* dn, int retry) {
  if (!m_bean) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Delete, CLDAP object doesn't exist!");
    return E_FAIL;
  }
  try {
    return WithRetry(retry, [&] {
      if (!m_bean)
        return E_FAIL;
      Arg name(dn);
      return m_bean->Delete(name, m_contextID);
    });
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Delete, CLDAP COM threw exception!\n");
    return E_FAIL;
  }
}

// Shared by Lock, which passes operation 0, and Unlock, which passes 1. It neither tests m_bean
// nor catches exceptions: both callers do that.
HRESULT CLDAP::LockEntry(int32_t customerID, int32_t appID, const char* filter, LONG operation) {
  Arg base(m_suffix), text(filter);
  return m_bean->LockEntry(base, 2, customerID, appID, text, operation, m_contextID);
}

// Takes the lock and then reads the server's reply, two paths in one text, through GetNext. Either
// output may be null if it is not wanted. A reply without an entry still counts as success and
// leaves both outputs untouched.
HRESULT CLDAP::Lock(int32_t customerID, int32_t appID, const char* filter, CString* newPath, CString* oldPath) {
  if (!m_bean) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Lock, CLDAP object doesn't exist!");
    return E_FAIL;
  }
  HRESULT hr;
  try {
    hr = LockEntry(customerID, appID, filter, 0);
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Lock, CLDAP COM threw exception!\n");
    return E_FAIL;
  }
  if (FAILED(hr))
    return hr;
  char* entry = nullptr;
  HRESULT next = GetNext(&entry);
  // Nothing to free on this path: entry starts as null and GetNext sets it only when it succeeds.
  if (FAILED(next)) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Lock, Could not retrieve NewEDPath + OldEDPath");
    return next;
  }
  if (!entry)
    return hr;
  LogMessage(JX_LOG_DETAILS, "CLDAP::Lock, Returned -> %s\n", entry);
  CString rest(entry);
  CString first, second;
  // The new path comes first, the old one second, and each step takes its value off the front of
  // rest. The outputs are written after both have been found, so a half-readable reply changes
  // neither.
  if (NextStringValue(rest, first, JX_SEP_VALUE) && NextStringValue(rest, second, JX_SEP_VALUE)) {
    if (newPath)
      *newPath = first;
    if (oldPath)
      *oldPath = second;
    LogMessage(JX_LOG_DETAILS, "CLDAP::Lock, Successfully parsed LDAP search results -> NewEDPath:%s  OldEDPath:%s",
               first.c_str(), second.c_str());
  } else {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Lock, Could not parse LDAP search results for NewEDPath + OldEDPath");
    hr = E_FAIL;
  }
  free(entry);
  return hr;
}

HRESULT CLDAP::Unlock(int32_t customerID, int32_t appID, const char* filter) {
  if (!m_bean) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Unlock, CLDAP object doesn't exist!");
    return E_FAIL;
  }
  try {
    return LockEntry(customerID, appID, filter, 1);
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::Unlock, CLDAP COM threw exception!\n");
    return E_FAIL;
  }
}

// The caller releases the list it receives. Inside this class the name hides the Windows function,
// which has to be written ::GetLastError there.
HRESULT CLDAP::GetLastError(ILDAPErrors** errors) {
  if (!m_bean) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::GetLastError, CLDAP object doesn't exist!");
    return E_FAIL;
  }
  try {
    return m_bean->GetErrors(errors);
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CLDAP::GetLastError, CLDAP COM threw exception!\n");
    return E_FAIL;
  }
}

// Replaces the contents of m_errors, which is emptied even when the component has no list to give.
// The Find methods therefore answer for the latest call of this method, not for the latest failed
// operation.
void CLDAP::LogLastError(const char* operation) {
  m_errors.RemoveAll();
  ILDAPErrors* errors = nullptr;
  if (FAILED(GetLastError(&errors)) || !errors)
    return;
  LONG count = 0;
  if (SUCCEEDED(errors->get_Count(&count))) {
    for (LONG i = 0; i < count; ++i) {
      ILDAPError* item = nullptr;
      if (FAILED(errors->get_Item(i, &item)) || !item)
        continue;
      JXLDAPError record = {};
      LONG code = 0, level = 0;
      BSTR attribute = nullptr, text1 = nullptr, text2 = nullptr;
      // The results of these getters are not tested: the variables start as zero and null, so a
      // field that cannot be read appears as 0 or as empty text.
      item->get_Code(&code);
      item->get_Level(&level);
      item->get_Attribute(&attribute);
      item->get_Text1(&text1);
      item->get_Text2(&text2);
      CString a = BstrToCString(attribute), t1 = BstrToCString(text1), t2 = BstrToCString(text2);
      if (operation)
        LogMessage(JX_LOG_ERRORS, "Module: %s Code: %d, Level:%d, Attribute:%s, Text1:%s, Text2:%s.\n", operation,
                   static_cast<int>(code), static_cast<int>(level), a.c_str(), t1.c_str(), t2.c_str());
      else
        LogMessage(JX_LOG_ERRORS, "LDAP COM Error: Code: %d, Level:%d, Attribute:%s, Text1:%s, Text2:%s.\n",
                   static_cast<int>(code), static_cast<int>(level), a.c_str(), t1.c_str(), t2.c_str());
      record.code = code;
      record.level = level;
      // The record's fields are fixed arrays, so long texts are cut here, while the log line above
      // has them in full.
      BstrToNarrow(attribute, record.attribute, sizeof record.attribute);
      BstrToNarrow(text1, record.text1, sizeof record.text1);
      BstrToNarrow(text2, record.text2, sizeof record.text2);
      // The key is the position in the component's list; an entry that was skipped leaves a gap.
      m_errors.SetAt(i, record);
      SysFreeString(attribute);
      SysFreeString(text1);
      SysFreeString(text2);
      item->Release();
    }
  }
  errors->Release();
}

// Returns 1 with a copy of the first match, or 0 with *out unchanged. LogLastError must have run
// before, as it fills the list.
int CLDAP::FindErrorByCode(int32_t code, JXLDAPError* out) const {
  if (!out)
    return 0;
  for (const auto& item : m_errors)
    if (item.second.code == code) {
      *out = item.second;
      return 1;
    }
  return 0;
}

// Works like FindErrorByCode, but compares the attribute name exactly, upper and lower case
// included.
int CLDAP::FindErrorByAttribute(const char* attribute, JXLDAPError* out) const {
  if (!out || !attribute)
    return 0;
  for (const auto& item : m_errors)
    if (strcmp(item.second.attribute, attribute) == 0) {
      *out = item.second;
      return 1;
    }
  return 0;
}

// The buffer must hold 260 characters. It is written only when the value exists, is a plain string
// and fits; otherwise the caller's contents stay.
void CLDAP::GetCertDBPath(char* folder) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Kestrane\\Velmora\\Cadenzo", 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS)
    return;
  char value[260] = {};
  // One byte is held back because a registry string may be stored without its closing null; the
  // zeroed array then supplies it.
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  if (RegQueryValueExA(key, "BinDir", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
      type == REG_SZ)
    lstrcpynA(folder, value, 260);
  RegCloseKey(key);
}

// For memory from malloc or _strdup, such as the entries of GetNext. A null is allowed.
int CLDAP::FreeList(void* array) {
  free(array);
  return 0;
}
