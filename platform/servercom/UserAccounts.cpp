// Users who log on with their mailbox password, and the change of that
// password with the server's rules: length, history, trivial passwords.

#include "LDAPBean.h"

#include "ServerConfig.h"
#include "ServerTexts.h"

#include <algorithm>

namespace {

// Gives 32 hex digits from a new GUID, which fit the buffer of 40 with the terminator.
std::wstring NewToken() {
  GUID guid;
  CoCreateGuid(&guid);
  wchar_t text[40];
  swprintf(text, 40, L"%08lx%04x%04x%02x%02x%02x%02x%02x%02x%02x%02x", guid.Data1, guid.Data2, guid.Data3,
           guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6],
           guid.Data4[7]);
  return text;
}

// True for empty text as well, where front() is not reached. An empty new password is therefore
// refused by this rule even when no minimum length is set.
bool AllSame(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [&](wchar_t ch) { return ch == text.front(); });
}

// "1234" or "9876": each digit one more, or one less, than the one before.
bool IsRun(const std::wstring& text) {
  // Two characters are not yet a run: "12" passes, "123" does not. The step is fixed by the first
  // pair, so "1235" is no run, and neither is "8901", because 9 to 0 is a step of -9.
  if (text.size() < 3)
    return false;
  int step = text[1] - text[0];
  if (step != 1 && step != -1)
    return false;
  for (size_t i = 1; i < text.size(); ++i)
    if (text[i] - text[i - 1] != step)
      return false;
  return true;
}

} // namespace

// Checks the client version, then the user and password, then the account's state, and opens the
// session last. The expired and expiring states end in Fail although m_context is already set, so
// the recorded code matters as well as the result.
HRESULT LDAPBean::LoginUser(const std::wstring& user, const std::wstring& location, const std::wstring& password,
                            const std::wstring& clientVersion) {
  ServerConfig config = LoadServerConfig();
  wchar_t refused[64] = {};
  wchar_t file[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"JX_SERVER_CONFIG", file, MAX_PATH))
    GetPrivateProfileStringW(L"rules", L"unsupportedclient", L"", refused, 64, file);
  // An empty rule refuses nobody; otherwise the version must match the text exactly.
  if (refused[0] && clientVersion == refused)
    return Fail(SERVER_CLIENT_UNSUPPORTED, L"this client version is not supported");
  std::vector<DirectoryEntry> users;
  // Both values are escaped, so a "*" typed as the user is compared as a character and does not
  // match other mailboxes.
  std::wstring filter = L"(&(objectclass=VELMORAUSER)(usermailboxnum=" + FilterValue(user) + L")(locationid=" +
                        FilterValue(location) + L"))";
  m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE, filter, {}, 0, L"", users);
  // Exactly one entry must match. An unknown user, an ambiguous one, an empty password and a wrong
  // one all get the same answer.
  if (users.size() != 1 || password.empty() || users.front().First(L"usermailboxpsswd") != password)
    return Fail(LDAP_INVALID_CREDENTIALS, L"invalid credentials");
  const DirectoryEntry& entry = users.front();
  const std::wstring& state = entry.First(L"userpsswdstate");
  if (state == L"locked")
    return Fail(SERVER_LOGIN_REFUSED, L"the account is locked");
  std::wstring token = NewToken();
  // No session entry is written to the directory on this path. ChangePassword compares only
  // m_context, so the token is enough for it, and m_passwordOnlyDN ties the session to this one
  // entry.
  if (state == L"expired") {
    // Only the password may be changed in this session.
    m_anonymous = true;
    m_context = token;
    m_passwordOnlyDN = entry.dn;
    return Fail(SERVER_PWD_EXPIRED, L"the password has expired");
  }
  ULONG rc =
      m_directory.Add(L"contextid=" + DNValue(token) + L"," + m_suffix,
                      {{L"objectClass", {L"VELMORASESSION"}}, {L"contextid", {token}}, {L"sessionuser", {user}}});
  if (rc != LDAP_SUCCESS)
    return FailLdap(rc, L"the session cannot be opened");
  // Set only after the directory has accepted the session entry, so a failed Add leaves the
  // object's previous context and user in place.
  m_context = token;
  m_user = user;
  if (state == L"expiring")
    return Fail(SERVER_PWD_EXPIRING, L"the password expires soon");
  return S_OK;
}

// Checks the session, the entry, its ownership and the old password before the rules for the new
// one. The first rule broken decides the code: with a minimum of 4, "11" is reported as too short,
// not as repeating.
HRESULT LDAPBean::ChangePassword(const std::wstring& dn, const std::wstring& values, BSTR contextID) {
  std::wstring context = contextID ? contextID : L"";
  if (m_context.empty() || context != m_context)
    return Fail(SERVER_ERR_NO_SESSION, L"unknown session");
  DirectoryEntry entry;
  if (!m_directory.Read(dn, entry))
    return Fail(LDAP_NO_SUCH_OBJECT, L"no such user");
  // After an expired log-on m_user was not set by it, so the entry's name is compared instead of
  // the mailbox number.
  bool own = m_passwordOnlyDN.empty() ? (!m_anonymous && entry.First(L"usermailboxnum") == m_user)
                                      : _wcsicmp(m_passwordOnlyDN.c_str(), entry.dn.c_str()) == 0;
  if (!own)
    return Fail(SERVER_ERR_NO_RIGHT, L"a password is changed by its own user");
  std::wstring value = ParseAttrValues(values).front().second;
  // The value holds the new password first, then the old one. The mark is 6 characters long: in
  // "abc~{mv}~xyz" it stands at 3, and the old password starts at 9.
  size_t mv = value.find(L"~{mv}~");
  if (mv == std::wstring::npos)
    return Fail(LDAP_PARAM_ERROR, L"the old password is missing");
  std::wstring newPassword = value.substr(0, mv);
  std::wstring oldPassword = value.substr(mv + 6);
  if (oldPassword != entry.First(L"usermailboxpsswd"))
    return Fail(LDAP_INVALID_CREDENTIALS, L"the old password is wrong");
  // This is a copy; a user without a history gets an empty list.
  auto history = entry.values[L"userpsswdhistory"];
  if (newPassword == oldPassword || std::find(history.begin(), history.end(), newPassword) != history.end())
    return Fail(SERVER_PWD_REUSED, L"the password was used before");
  std::vector<DirectoryEntry> profiles;
  m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE, L"(objectclass=SECURITYPROF)", {L"minpsswdlen"}, 0, L"", profiles);
  // Only the first profile found counts. With no profile, or a length that is not a number, the
  // minimum is 0 and the length test passes.
  size_t minimum = profiles.empty() ? 0 : static_cast<size_t>(_wtoi(profiles.front().First(L"minpsswdlen").c_str()));
  if (newPassword.size() < minimum)
    return Fail(SERVER_PWD_TOO_SHORT, L"the password is too short");
  if (AllSame(newPassword))
    return Fail(SERVER_PWD_ALL_SAME, L"the password repeats one digit");
  if (IsRun(newPassword))
    return Fail(SERVER_PWD_SEQUENCE, L"the password is a run of digits");
  if (newPassword == entry.First(L"usermailboxnum"))
    return Fail(SERVER_PWD_MAILBOX, L"the password is the mailbox number");
  // The old password joins the history in the same Modify that stores the new one, so the reuse
  // test will find it next time.
  history.push_back(oldPassword);
  ULONG rc = m_directory.Modify(
      entry.dn, {{L"usermailboxpsswd", {newPassword}}, {L"userpsswdhistory", history}, {L"userpsswdstate", {}}});
  if (rc != LDAP_SUCCESS)
    return FailLdap(rc, L"the password cannot be changed");
  return S_OK;
}
