// The administration component: connected to the server with a session's
// context, it answers one question per object.

#include "ConfigWizard.h"

#include "Directory.h"
#include "LDAPBean.h"
#include "SecureChannel.h"
#include "ServerConfig.h"

namespace {

// Carries the switch type found in the directory back to the client as an object of its own,
// independent of the wizard that made it.
class Keycode : public DispatchObject<IAOSKeycode> {
public:
  explicit Keycode(SHORT switchType) : DispatchObject({IID_IAOSKeycode}), m_switchType(switchType) {}
  SERVER_RESERVED(7)
  SERVER_RESERVED(8)
  HRESULT STDMETHODCALLTYPE get_SwitchType(SHORT* switchType) override {
    if (!switchType)
      return E_POINTER;
    *switchType = m_switchType;
    return S_OK;
  }

private:
  SHORT m_switchType;
};

} // namespace

HRESULT ConfigWizard::Connect(BSTR contextID, BSTR, BSTR server) {
  // Both flags are cleared first, so a failed reconnect leaves the object unconnected even if an
  // earlier Connect succeeded.
  m_connected = false;
  m_suffixOnly = false;
  ServerConfig config = LoadServerConfig();
  if (!config.loaded)
    return FailWithDescription(1001, L"The server does not answer");
  m_suffix = config.suffix;
  std::wstring context = contextID ? contextID : L"";
  // Without a session only the suffix is asked, which needs no directory:
  // nothing travels before the session's channel is known.
  if (context.empty()) {
    m_suffixOnly = true;
    m_connected = true;
    return S_OK;
  }
  if (ConnectDirectory(m_directory, server ? server : L"", 389) != LDAP_SUCCESS)
    return FailWithDescription(1001, L"The server does not answer");
  // A session the server no longer knows still connects: the client pings
  // this way before it logs on again. Each operation checks the session.
  m_context = context;
  m_connected = true;
  return S_OK;
}

// The gate for the operations that need a session. The context must equal the one given to Connect
// and is looked up in the directory on every call, so a session that ends in between is noticed.
// On failure the description is already set; callers just return E_ACCESSDENIED.
bool ConfigWizard::Ready(BSTR contextID) {
  if (!m_connected || m_suffixOnly || !contextID || m_context != contextID) {
    FailWithDescription(1002, L"Unknown session");
    return false;
  }
  std::wstring user;
  if (!LookUpSession(m_directory, m_suffix, m_context, user)) {
    FailWithDescription(1002, L"Unknown session");
    return false;
  }
  return true;
}

HRESULT ConfigWizard::GetUnusedAppID(BSTR contextID, BSTR, LONG count, LONG* appID) {
  if (!appID)
    return E_POINTER;
  if (!Ready(contextID))
    return E_ACCESSDENIED;
  if (count < 1)
    return FailWithDescription(1003, L"Bad count");
  std::vector<DirectoryEntry> entries;
  if (m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE, L"(objectclass=APPLICATION)", {L"appid"}, 0, L"", entries) !=
      LDAP_SUCCESS)
    return FailWithDescription(1004, L"The directory cannot be read");
  // Starting at 999 makes 1000 the first number in an empty directory. With the ids 1000 and 1007
  // the answer is 1008; gaps are not filled, and an entry without an id counts as 0.
  LONG highest = 999;
  for (const auto& entry : entries) {
    LONG id = _wtol(entry.First(L"appid").c_str());
    if (id > highest)
      highest = id;
  }
  *appID = highest + 1;
  return S_OK;
}

HRESULT ConfigWizard::GetKeycode(BSTR contextID, BSTR, IAOSKeycode** keycode) {
  if (!keycode)
    return E_POINTER;
  *keycode = nullptr;
  if (!Ready(contextID))
    return E_ACCESSDENIED;
  std::vector<DirectoryEntry> entries;
  if (m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE, L"(objectclass=SYSTEMKEYCODE)", {L"switchtype"}, 0, L"",
                         entries) != LDAP_SUCCESS ||
      entries.empty())
    return FailWithDescription(1005, L"No keycode");
  *keycode = new Keycode(static_cast<SHORT>(_wtoi(entries.front().First(L"switchtype").c_str())));
  return S_OK;
}

HRESULT ConfigWizard::StartVersionManager(BSTR contextID, BSTR, LONG, LONG) {
  return Ready(contextID) ? S_OK : E_ACCESSDENIED;
}

HRESULT ConfigWizard::CleanUpDeleted(BSTR contextID, BSTR, LONG) { return Ready(contextID) ? S_OK : E_ACCESSDENIED; }

// Checks only the connection, not the session, so it also answers after a Connect without a
// context. The caller frees the returned string.
HRESULT ConfigWizard::GetLdapSuffix(BSTR* suffix) {
  if (!suffix)
    return E_POINTER;
  *suffix = nullptr;
  if (!m_connected)
    return FailWithDescription(1000, L"Not connected");
  *suffix = SysAllocString(m_suffix.c_str());
  return S_OK;
}

// The text reaches the caller through the thread's error object, and the code also forms the low
// half of the result: 1002 gives "1002#Unknown session" and 0x800403EA. If no error object can be
// created, the result is still returned.
HRESULT FailWithDescription(long code, const wchar_t* text) {
  ICreateErrorInfo* create = nullptr;
  if (SUCCEEDED(CreateErrorInfo(&create))) {
    std::wstring description = std::to_wstring(code) + L"#" + text;
    create->SetDescription(const_cast<LPOLESTR>(description.c_str()));
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
      SetErrorInfo(0, info);
      info->Release();
    }
    create->Release();
  }
  return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, code & 0xFFFF);
}
