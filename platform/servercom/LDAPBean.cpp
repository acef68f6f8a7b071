/*
 * Serves a client's calls to log on, search, add, modify, delete and lock by turning them into
 * operations on one directory connection. Login comes first: it connects, sets m_suffix, under
 * which entry names are built, and sets m_context, which CheckSession compares with the context ID
 * passed to the calls that read or change entries. Search leaves its rows in m_results for GetNext
 * to hand out, while failures, and also the results of creating, committing or locking an
 * application, wait in m_errors for GetErrors. An application is one APPLICATION entry, holding
 * the lock and the file paths, plus one APPPROFILE entry per version, and the methods here keep
 * the two in step.
 */
#include "LDAPBean.h"

#include "CertificateCheck.h"
#include "SecureChannel.h"
#include "ServerConfig.h"
#include "ServerTexts.h"

#include <ctime>
#include <set>

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// Keeps the low 16 bits of the code in an interface-specific error: LDAP code 49 (0x31) becomes
// 0x80040031.
HRESULT Failure(LONG code) { return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, code & 0xFFFF); }

std::wstring Number(long long value) { return std::to_wstring(value); }

// Ignores case, as user names and directory suffixes may come back in another spelling than the
// client sent.
bool SameText(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// A set drops order and repeats, so ClassOf can recognise a name whichever way its parts are
// ordered.
std::set<std::wstring> Names(const Pairs& pairs) {
  std::set<std::wstring> names;
  for (const auto& pair : pairs)
    names.insert(pair.first);
  return names;
}

// The entry's class, told by the attributes of its name.
std::wstring ClassOf(const Pairs& rdn) {
  std::set<std::wstring> names = Names(rdn);
  // The two sets must be equal: one attribute more or less is no match. The comparison minds case,
  // so attribute names have to arrive in lower case. A name with appvernum, customerid and
  // appprofid, in whatever order, is an APPPROFILE.
  auto is = [&](std::initializer_list<const wchar_t*> expected) {
    std::set<std::wstring> wanted;
    for (const wchar_t* name : expected)
      wanted.insert(name);
    return wanted == names;
  };
  if (is({L"appid", L"customerid"}))
    return L"APPLICATION";
  if (is({L"appprofid", L"customerid", L"appvernum"}))
    return L"APPPROFILE";
  if (is({L"appimpid", L"customerid", L"appvernum", L"impedappid", L"impedcustid"}))
    return L"APPIMP";
  if (is({L"rplid", L"apprplid", L"customerid", L"appvernum"}))
    return L"APPRPL";
  if (is({L"appid", L"sysserviceid"}))
    return L"APPSERVICE";
  if (is({L"mmfsfileid", L"mmfsrecid", L"mmfsrectype"}))
    return L"MMFSRECORD";
  // A media file is named by its path alone or, once FlatName has joined the parts, together with
  // its profile and version.
  if (is({L"mmfsfileid"}) || is({L"mmfsfileid", L"appprofid", L"appvernum"}))
    return L"MMFSFILE";
  // Empty stands for an unknown kind: Add refuses it, while Modify lets it through to change an
  // entry but not to create one.
  return L"";
}

// Returns the first match as a reference into pairs, so the result lives no longer than they do. A
// missing name and an empty value look the same to the caller.
const std::wstring& Value(const Pairs& pairs, const wchar_t* name) {
  static const std::wstring empty;
  for (const auto& pair : pairs)
    if (pair.first == name)
      return pair.second;
  return empty;
}

const wchar_t* const kPreviousEditorUser = L"sysadmin";

// Seconds since 1970 as decimal text, the form in which lockingdatetime is stored.
std::wstring Now() { return Number(static_cast<long long>(time(nullptr))); }

// The parts of a name down to the suffix, as one entry right under it: a media
// file's name is a path of parts that the server keeps as one entry.
bool FlatName(const std::wstring& dn, const std::wstring& suffix, Pairs& pairs, std::wstring& flat) {
  pairs.clear();
  std::wstring rest = dn;
  // Each round takes one part off the front. With "mmfsfileid=F,appprofid=7,appvernum=2" before
  // the suffix, the third round finds the suffix left over and flat becomes
  // "mmfsfileid=F+appprofid=7+appvernum=2" plus the suffix, which ClassOf knows as MMFSFILE. Four
  // parts are the most accepted.
  for (int depth = 0; depth < 4; ++depth) {
    Pairs part;
    std::wstring next;
    if (!ParseFirstRDN(rest, part, next))
      return false;
    pairs.insert(pairs.end(), part.begin(), part.end());
    // What remains must be the whole suffix, apart from case. A name from elsewhere runs out of
    // parts or rounds and is refused.
    if (SameText(next, suffix)) {
      // A name that is already a single part keeps the client's own spelling; a joined one is
      // rebuilt from the parsed values, which therefore pass through DNValue again.
      if (depth == 0) {
        flat = dn;
      } else {
        flat.clear();
        for (const auto& pair : pairs)
          flat += (flat.empty() ? L"" : L"+") + pair.first + L"=" + DNValue(pair.second);
        flat += L"," + suffix;
      }
      return true;
    }
    rest = next;
  }
  return false;
}

// Accepts "C:\certs" and "\\host\share", but not "C:certs", "\certs" or "certs", which all depend
// on the current drive or folder.
bool IsFullFolder(const std::wstring& folder) {
  // Setting bit 0x20 turns an upper-case letter into its lower-case one ('C', 0x43, becomes 'c',
  // 0x63), so one range test covers both.
  wchar_t drive = static_cast<wchar_t>(folder.empty() ? 0 : folder[0] | 0x20);
  if (folder.size() >= 3 && drive >= L'a' && drive <= L'z' && folder[1] == L':' && folder[2] == L'\\')
    return true;
  return folder.size() >= 3 && folder[0] == L'\\' && folder[1] == L'\\';
}

} // namespace

// Finds a session by reading the entry named after its context ID. The user is written on success
// only, so a caller's variable stays as it was when the session is unknown.
bool LookUpSession(Directory& directory, const std::wstring& suffix, const std::wstring& contextID,
                   std::wstring& user) {
  if (contextID.empty())
    return false;
  DirectoryEntry entry;
  if (!directory.Read(L"contextid=" + DNValue(contextID) + L"," + suffix, entry))
    return false;
  // Directory names are commonly matched without regard to case, so the stored ID is compared
  // again, exactly.
  if (entry.First(L"contextid") != contextID)
    return false;
  user = entry.First(L"sessionuser");
  return true;
}

// Records the error and returns its HRESULT in one step, so callers can write "return Fail(...)".
// It appends without clearing: the public methods that start a new operation empty m_errors first.
HRESULT LDAPBean::Fail(LONG code, const std::wstring& text, const std::wstring& attribute) {
  m_errors.push_back({code, 1, attribute, text, L""});
  return Failure(code);
}

// Like Fail, but for a code from the LDAP library, whose own text goes in the last field. The
// library may have no text for a code, hence the test for null.
HRESULT LDAPBean::FailLdap(ULONG rc, const std::wstring& what) {
  const wchar_t* message = ldap_err2stringW(rc);
  m_errors.push_back({static_cast<LONG>(rc), 1, L"", what, message ? message : L""});
  return Failure(static_cast<LONG>(rc));
}

// Reports success through the error channel: the HRESULT is a failure code carrying
// JX_SERVER_APP_DONE, and the records tell the client the new paths or version. A caller must look
// for that code and not just test for success. Its records have 0 in the second field where Fail
// puts 1.
HRESULT LDAPBean::Confirm(const std::vector<ServerError>& records) {
  m_errors.push_back({JX_SERVER_APP_DONE, 0, L"", L"done", L""});
  for (const auto& record : records)
    m_errors.push_back(record);
  return Failure(JX_SERVER_APP_DONE);
}

// Gate for the calls that touch entries. On refusal the reason is already in m_errors, so the
// caller just returns a failure code and must not queue another error.
bool LDAPBean::CheckSession(BSTR contextID, bool writes) {
  std::wstring context = contextID ? contextID : L"";
  // An anonymous session reads without naming its context.
  if (m_anonymous && context.empty() && !writes && m_directory.Connected())
    return true;
  // An empty m_context means no log-on has succeeded on this object; without that test an empty ID
  // from the client would match it.
  if (m_context.empty() || context != m_context || !m_directory.Connected()) {
    Fail(SERVER_ERR_NO_SESSION, L"unknown session");
    return false;
  }
  // An anonymous context is made up locally by Login and has no entry in the directory, so it must
  // be settled before the lookup below.
  if (m_anonymous) {
    if (writes) {
      Fail(SERVER_ERR_READ_ONLY, L"anonymous sessions only read");
      return false;
    }
    return true;
  }
  std::wstring user;
  // The session entry is read afresh on each call, so a session removed from the directory stops
  // working at the next one.
  if (!LookUpSession(m_directory, m_suffix, m_context, user)) {
    Fail(SERVER_ERR_NO_SESSION, L"the session has ended");
    return false;
  }
  return true;
}

// Joins the three attributes with "+" into one name part, giving
// "appprofid=7+customerid=1+appvernum=3" before the suffix. The set of attributes has to stay the
// one ClassOf recognises.
std::wstring LDAPBean::ProfileDN(LONG appID, LONG customerID, LONG version) const {
  return L"appprofid=" + Number(appID) + L"+customerid=" + Number(customerID) + L"+appvernum=" + Number(version) +
         L"," + m_suffix;
}

std::wstring LDAPBean::ApplicationDN(LONG appID, LONG customerID) const {
  return L"appid=" + Number(appID) + L"+customerid=" + Number(customerID) + L"," + m_suffix;
}

// Returns the highest version number, or -1 when the search fails or finds no profile; newest is
// then left untouched. The caller may pass null if it needs the number alone.
LONG LDAPBean::NewestVersion(LONG customerID, LONG appID, DirectoryEntry* newest) {
  std::vector<DirectoryEntry> entries;
  std::wstring filter =
      L"(&(objectclass=APPPROFILE)(appprofid=" + Number(appID) + L")(customerid=" + Number(customerID) + L"))";
  if (m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE, filter, {}, 0, L"", entries) != LDAP_SUCCESS)
    return -1;
  LONG best = -1;
  for (const auto& entry : entries) {
    // Compared as numbers, since as text version 10 would sort before 9. A profile without the
    // attribute counts as version 0.
    LONG version = _wtol(entry.First(L"appvernum").c_str());
    if (version > best) {
      best = version;
      if (newest)
        *newest = entry;
    }
  }
  return best;
}

// Every version's profile tells who holds the application's lock.
void LDAPBean::MarkProfiles(LONG customerID, LONG appID, const std::vector<DirectoryChange>& changes) {
  // The profiles carry copies for readers. Whether a user may commit, modify, delete or unlock is
  // decided by the APPLICATION entry, so no result is reported from here.
  std::vector<DirectoryEntry> entries;
  std::wstring filter =
      L"(&(objectclass=APPPROFILE)(appprofid=" + Number(appID) + L")(customerid=" + Number(customerID) + L"))";
  if (m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE, filter, {L"appvernum"}, 0, L"", entries) != LDAP_SUCCESS)
    return;
  for (const auto& entry : entries)
    m_directory.Modify(entry.dn, changes);
}

// Deleting an application's entry deletes the application: every version's
// profile, its import and list-use entries and the entries of its media files.
void LDAPBean::DeleteApplicationEntries(LONG customerID, LONG appID) {
  const std::wstring app = Number(appID);
  const std::wstring customer = Number(customerID);
  std::vector<DirectoryEntry> profiles;
  m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE,
                     L"(&(objectclass=APPPROFILE)(appprofid=" + app + L")(customerid=" + customer + L"))",
                     {L"misafilepath"}, 0, L"", profiles);
  // Media entries are tied to the application by the file path in its profiles, so the paths are
  // gathered before anything is deleted. Versions made by a commit share one path, which the set
  // keeps once; lower case makes the later comparison ignore case.
  std::set<std::wstring> mediaFiles;
  for (const auto& profile : profiles)
    if (!profile.First(L"misafilepath").empty())
      mediaFiles.insert(Lower(profile.First(L"misafilepath")));
  // Names are collected first and deleted at the end. The profiles are added last, so the paths
  // that lead to the media entries outlast those entries.
  std::vector<std::wstring> doomed;
  // The last bracket closes the "(&" opened in each filter below: application 7 of customer 1
  // gives "(&(objectclass=APPIMP)(appimpid=7)(customerid=1))".
  const std::wstring owned = L"(customerid=" + customer + L"))";
  for (const std::wstring& filter : {L"(&(objectclass=APPIMP)(appimpid=" + app + L")" + owned,
                                     L"(&(objectclass=APPRPL)(apprplid=" + app + L")" + owned}) {
    std::vector<DirectoryEntry> entries;
    m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE, filter, {}, 0, L"", entries);
    for (const auto& entry : entries)
      doomed.push_back(entry.dn);
  }
  // Media entries are named by their file's path, which the filter language
  // would need escaped: they are matched here.
  std::vector<DirectoryEntry> media;
  m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE, L"(|(objectclass=MMFSFILE)(objectclass=MMFSRECORD))",
                     {L"mmfsfileid", L"appprofid"}, 0, L"", media);
  for (const auto& entry : media)
    if (mediaFiles.count(Lower(entry.First(L"mmfsfileid"))) || entry.First(L"appprofid") == app)
      doomed.push_back(entry.dn);
  for (const auto& profile : profiles)
    doomed.push_back(profile.dn);
  for (const auto& dn : doomed)
    m_directory.Delete(dn);
}

// Connects, then takes one of three ways: a user without a context goes to LoginUser, neither of
// them starts an anonymous session, and a context ID joins a session that already exists. SetSSL
// must have been called before, because m_ssl picks the kind of connection.
HRESULT STDMETHODCALLTYPE LDAPBean::Login(LONG, BSTR server, LONG port, LONG sslPort, BSTR certDBPath, BSTR,
                                          BSTR userID, BSTR locationID, BSTR password, BSTR contextID, LONG,
                                          BSTR clientVersion, BSTR) {
  // The old session is dropped before anything can fail, so a failed log-on leaves no earlier
  // context in force.
  m_errors.clear();
  m_context.clear();
  m_user.clear();
  m_anonymous = false;
  m_passwordOnlyDN.clear();
  ServerConfig config = LoadServerConfig();
  ULONG rc;
  if (m_ssl) {
    // The directory library encrypts but checks no certificate: the server
    // must first show the very certificate the client trusts.
    std::wstring host;
    // A port written in the server address is split off and dropped; the sslPort argument decides.
    unsigned long ignored = 0;
    SplitAddress(server ? server : L"", host, ignored);
    std::wstring folder = certDBPath ? certDBPath : L"";
    // Only the installation's own folder is trusted: an empty or relative one
    // would be whatever the current folder holds.
    if (!IsFullFolder(folder))
      return Fail(LDAP_CONNECT_ERROR, L"no certificate folder of the installation");
    // back() needs a text that is not empty, which IsFullFolder has ensured by asking for three
    // characters.
    if (folder.back() != L'\\')
      folder += L'\\';
    std::wstring why;
    // A certificate file of the folder, else the peers its certificate database trusts.
    std::vector<std::vector<unsigned char>> trusted = {ReadTrustedCertificate(folder + L"Velmora.cer")};
    // The list starts with one element, empty when the file gave no certificate. The database's
    // list then replaces it and may hold nothing at all, which is why trusted is tested for
    // emptiness after the loop.
    if (trusted.front().empty())
      trusted = ReadDatabasePeers(folder);
    // Points into trusted, so that list must stay unchanged until the certificate has been passed
    // to RememberSecureChannel.
    const std::vector<unsigned char>* presented = nullptr;
    for (const auto& certificate : trusted)
      if (ServerPresentsCertificate(host, static_cast<unsigned long>(sslPort), certificate, why)) {
        presented = &certificate;
        break;
      }
    if (trusted.empty())
      why = L"no trusted certificate for the server";
    if (!presented)
      return Fail(LDAP_CONNECT_ERROR, why);
    rc = m_directory.ConnectSecure(host, static_cast<unsigned long>(sslPort));
    if (rc == LDAP_SUCCESS) {
      // Kept so that SetSSL can later forget the channel of this very host.
      m_secureHost = host;
      RememberSecureChannel({host, static_cast<unsigned long>(sslPort), *presented});
    }
  } else {
    // 389 is the standard LDAP port, used when the client gives none.
    rc = m_directory.Connect(server ? server : L"", port > 0 ? port : 389);
    if (rc == LDAP_SUCCESS) {
      std::wstring host;
      unsigned long ignored = 0;
      SplitAddress(server ? server : L"", host, ignored);
      // A plain log-on withdraws whatever secure channel an earlier one remembered for the same
      // host.
      ForgetSecureChannel(host);
    }
  }
  if (rc != LDAP_SUCCESS)
    return FailLdap(rc, L"cannot reach the directory");
  // Must be set before LoginUser or LookUpSession runs, as session names end in it.
  m_suffix = config.suffix;
  std::wstring context = contextID ? contextID : L"";
  std::wstring user = userID ? userID : L"";
  std::wstring secret = password ? password : L"";
  if (context.empty() && !user.empty())
    return LoginUser(user, locationID ? locationID : L"", secret, clientVersion ? clientVersion : L"");
  if (context.empty()) {
    // Without this a client that lost its user name would silently get an anonymous session
    // instead of an error.
    if (!secret.empty())
      return Fail(LDAP_INVALID_CREDENTIALS, L"a password needs a user");
    m_anonymous = true;
    // Ten characters of prefix, two numbers of eight hex digits and the closing null take 27 of
    // the 40 places.
    wchar_t token[40];
    swprintf(token, 40, L"anonymous-%08lx%08lx", GetTickCount(), GetCurrentProcessId());
    m_context = token;
    return S_OK;
  }
  std::wstring sessionUser;
  if (!LookUpSession(m_directory, m_suffix, context, sessionUser))
    return Fail(LDAP_INVALID_CREDENTIALS, L"unknown session");
  // The user is optional when joining a session, but one that is given must be the session's own.
  // m_user then takes the directory's spelling.
  if (!user.empty() && !SameText(user, sessionUser))
    return Fail(LDAP_INVALID_CREDENTIALS, L"the session belongs to another user");
  m_context = context;
  m_user = sessionUser;
  return S_OK;
}

// The string is a fresh copy that the caller frees with SysFreeString.
HRESULT STDMETHODCALLTYPE LDAPBean::GetContextID(BSTR* contextID) {
  if (!contextID)
    return E_POINTER;
  *contextID = nullptr;
  if (m_context.empty())
    return Fail(SERVER_ERR_NO_SESSION, L"not logged in");
  *contextID = SysAllocString(m_context.c_str());
  return S_OK;
}

// Forgets the session in this object only and leaves its directory entry alone. A context ID that
// is not the current one changes nothing and still returns S_OK.
HRESULT STDMETHODCALLTYPE LDAPBean::Logout(BSTR contextID) {
  if (contextID && m_context == contextID) {
    m_context.clear();
    m_user.clear();
  }
  return S_OK;
}

// Takes effect at the next Login; a connection already open stays as it is.
HRESULT STDMETHODCALLTYPE LDAPBean::SetSSL(LONG on) {
  m_ssl = on != 0;
  // SSL switched off after an SSL log-on: the level asked it for the log-on only.
  if (!m_ssl && !m_secureHost.empty()) {
    ForgetSecureChannel(m_secureHost);
    m_secureHost.clear();
  }
  return S_OK;
}

// Clears nothing, so the records can be fetched again until the next operation empties the list.
HRESULT STDMETHODCALLTYPE LDAPBean::GetErrors(ILDAPErrors** errors) {
  if (!errors)
    return E_POINTER;
  return CreateLDAPErrors(m_errors, errors);
}

// Runs the search at once and stores each entry as one line of text, with the columns in the order
// of the requested attributes. GetNext then hands the lines out one by one.
HRESULT STDMETHODCALLTYPE LDAPBean::Search(BSTR base, LONG scope, BSTR filter, BSTR attributes, SHORT sizeLimit,
                                           BSTR sortAttribute, LONG, BSTR contextID) {
  m_errors.clear();
  m_results.clear();
  m_next = 0;
  if (!CheckSession(contextID, false))
    return Failure(SERVER_ERR_NO_SESSION);
  std::wstring searchBase = base ? base : L"";
  if (searchBase.empty())
    searchBase = m_suffix;
  // The length is tested first because the subtraction below is unsigned and would wrap for a base
  // shorter than the suffix.
  if (searchBase.size() < m_suffix.size() ||
      !SameText(searchBase.substr(searchBase.size() - m_suffix.size()), m_suffix))
    return Fail(SERVER_ERR_NO_RIGHT, L"outside the directory");
  std::vector<std::wstring> names = SplitList(attributes ? attributes : L"", L',');
  ServerConfig config = LoadServerConfig();
  // A configured limit replaces the client's, even a smaller one: 500 configured and 100 asked
  // gives 500. The client's number counts only when none is configured, and a negative one becomes
  // 0.
  ULONG limit = config.sizeLimit > 0 ? config.sizeLimit : static_cast<ULONG>(sizeLimit > 0 ? sizeLimit : 0);
  std::vector<DirectoryEntry> entries;
  ULONG rc = m_directory.Search(searchBase,
                                scope == 0   ? LDAP_SCOPE_BASE
                                : scope == 1 ? LDAP_SCOPE_ONELEVEL
                                             : LDAP_SCOPE_SUBTREE,
                                filter ? filter : L"(objectclass=*)", names, limit, sortAttribute ? sortAttribute : L"",
                                entries);
  // Reaching the size limit is not fatal here: the entries received still become rows, and the
  // error is returned after them. A client can therefore call GetNext after that failure.
  if (rc != LDAP_SUCCESS && rc != LDAP_SIZELIMIT_EXCEEDED)
    return FailLdap(rc, L"search failed");
  for (const auto& entry : entries) {
    std::wstring text;
    for (size_t i = 0; i < names.size(); ++i) {
      // The separator is written before the lookup, so a missing attribute leaves an empty column
      // and the later ones keep their place. Asking for appid, appname and visible where appname
      // is absent gives "7~{value}~~{value}~1".
      if (i)
        text += L"~{value}~";
      auto found = entry.values.find(Lower(names[i]));
      // The directory answers "userid" under its other name.
      if (found == entry.values.end() && Lower(names[i]) == L"userid")
        found = entry.values.find(L"uid");
      if (found == entry.values.end())
        continue;
      // Several values of one attribute share a column, parted by "~{mv}~". The values alone are
      // escaped, so the separators stay readable as such.
      for (size_t v = 0; v < found->second.size(); ++v) {
        if (v)
          text += L"~{mv}~";
        text += EscapeValue(found->second[v]);
      }
    }
    m_results.push_back(text);
  }
  if (rc == LDAP_SIZELIMIT_EXCEEDED)
    return Fail(LDAP_SIZELIMIT_EXCEEDED, L"size limit exceeded");
  return S_OK;
}

// The end of the rows is a null string together with S_OK. A row without any text is an empty
// string and not null, so clients must test the pointer.
HRESULT STDMETHODCALLTYPE LDAPBean::GetNext(BSTR* entry) {
  if (!entry)
    return E_POINTER;
  *entry = nullptr;
  if (m_next < m_results.size())
    *entry = SysAllocString(m_results[m_next++].c_str());
  return S_OK;
}

// Creates one entry whose kind follows from its name; the client does not state the class.
// Applications go to AddApplication, which answers through Confirm and leaves *result null.
HRESULT STDMETHODCALLTYPE LDAPBean::Add(BSTR contextID, BSTR dn, BSTR attrValues, BSTR* result) {
  m_errors.clear();
  if (result)
    *result = nullptr;
  if (!CheckSession(contextID, true))
    return Failure(SERVER_ERR_NO_SESSION);
  ServerConfig config = LoadServerConfig();
  // A non-zero fullCode stops changes and is itself the code reported to the client.
  if (config.fullCode)
    return Fail(config.fullCode, L"the server is full");
  Pairs rdn;
  std::wstring name;
  if (!dn || !FlatName(dn, m_suffix, rdn, name))
    return Fail(LDAP_INVALID_DN_SYNTAX, L"bad entry name");
  std::wstring objectClass = ClassOf(rdn);
  if (objectClass.empty())
    return Fail(LDAP_NAMING_VIOLATION, L"unknown kind of entry");
  Pairs values = ParseAttrValues(attrValues ? attrValues : L"");
  if (objectClass == L"APPLICATION")
    return AddApplication(rdn, values);
  std::vector<DirectoryChange> attributes = {{L"objectClass", {objectClass}}};
  // The name decides its own attributes: a value the client repeats for one of them is dropped
  // below, or the entry could contradict its name.
  std::set<std::wstring> named = Names(rdn);
  for (const auto& pair : rdn)
    attributes.push_back({pair.first, {pair.second}});
  for (const auto& pair : values)
    if (!named.count(pair.first))
      attributes.push_back(
          {pair.first, pair.second.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{pair.second}});
  ULONG rc = m_directory.Add(name, attributes);
  if (rc != LDAP_SUCCESS)
    return FailLdap(rc, L"add failed");
  if (result)
    *result = SysAllocString(L"added");
  return S_OK;
}

// Creates the files first, then the APPLICATION entry, then the profile of version 1. The client's
// values include lockinguser, so the application starts out locked by its creator.
HRESULT LDAPBean::AddApplication(const Pairs& rdn, const Pairs& values) {
  LONG appID = _wtol(Value(rdn, L"appid").c_str());
  LONG customerID = _wtol(Value(rdn, L"customerid").c_str());
  const std::wstring& user = Value(values, L"lockinguser");
  if (!SameText(user, m_user))
    return Fail(SERVER_ERR_NO_RIGHT, L"an application is created by its own user", L"lockinguser");
  std::vector<DirectoryEntry> entries;
  m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE, L"(objectclass=SYSTEMKEYCODE)", {L"applimit"}, 0, L"", entries);
  // A missing key entry or attribute gives 0, which the test below takes as no limit.
  LONG limit = entries.empty() ? 0 : _wtol(entries.front().First(L"applimit").c_str());
  m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE,
                     L"(&(objectclass=APPLICATION)(customerid=" + Number(customerID) + L"))", {L"appid"}, 0, L"",
                     entries);
  // The new application would come on top of those counted: with a limit of 10, nine existing ones
  // let it through and ten refuse it.
  if (limit > 0 && static_cast<LONG>(entries.size()) >= limit)
    return Fail(JX_SERVER_APP_LIMIT, L"the application limit is reached");
  ServerConfig config = LoadServerConfig();
  // fileRoot is joined without a separator, so it has to end in a backslash. With "D:\" and
  // application 7 the first files are D:\kestrane\apps\7\v0.ED and v1.ED.
  std::wstring folder = config.fileRoot + L"kestrane\\apps\\" + Number(appID);
  std::wstring newPath = folder + L"\\v1.ED";
  // A new application starts from the server's default program, or an empty one.
  std::wstring firstPath = folder + L"\\v0.ED";
  // CreateDirectoryW makes one level at a time, so the parent comes first. The results are not
  // tested because an existing folder also reports failure; a folder that is really missing shows
  // up when the file is created.
  CreateDirectoryW((config.fileRoot + L"kestrane\\apps").c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
  // FALSE lets the copy replace a v0.ED that is already there, and CREATE_ALWAYS does the same for
  // the empty file.
  if (!CopyFileW((config.fileRoot + L"kestrane\\default\\default.ED").c_str(), firstPath.c_str(), FALSE)) {
    HANDLE file = CreateFileW(firstPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      return Fail(SERVER_ERR_NO_RIGHT, L"the application's folder cannot be made");
    CloseHandle(file);
  }
  std::wstring now = Now();
  std::vector<DirectoryChange> application = {{L"objectClass", {L"APPLICATION"}},
                                              {L"appid", {Number(appID)}},
                                              {L"customerid", {Number(customerID)}},
                                              {L"currentedfilepath", {firstPath}},
                                              {L"newedfilepath", {newPath}}};
  // Adds what the client sent, the lock among it; empty values are left out rather than stored.
  for (const auto& pair : values)
    if (!pair.second.empty())
      application.push_back({pair.first, {pair.second}});
  ULONG rc = m_directory.Add(ApplicationDN(appID, customerID), application);
  if (rc != LDAP_SUCCESS)
    return FailLdap(rc, L"the application cannot be created");
  std::vector<DirectoryChange> profile = {{L"objectClass", {L"APPPROFILE"}},
                                          {L"appprofid", {Number(appID)}},
                                          {L"customerid", {Number(customerID)}},
                                          {L"appvernum", {L"1"}},
                                          {L"appname", {Value(values, L"appname")}},
                                          {L"volumeid", {Value(values, L"volumeid")}},
                                          {L"lockingpc", {Value(values, L"lockingpc")}},
                                          {L"lockinguser", {user}},
                                          {L"lockingdatetime", {now}},
                                          {L"visible", {L"0"}},
                                          {L"importable", {L"0"}},
                                          {L"compiledok", {L"0"}},
                                          {L"apppreviousvernum", {L"65535"}},
                                          {L"modnum", {L"0"}},
                                          {L"runfilepath", {folder + L"\\app.RUN"}},
                                          {L"rllfilepath", {folder + L"\\app.RLL"}},
                                          {L"misafilepath", {folder + L"\\items.MSA"}}};
  // The profile lists its attributes whether or not the client filled them, so a single empty text
  // is turned into no value.
  for (auto& change : profile)
    if (change.values.size() == 1 && change.values.front().empty())
      change.values.clear();
  rc = m_directory.Add(ProfileDN(appID, customerID, 1), profile);
  if (rc != LDAP_SUCCESS)
    return FailLdap(rc, L"the application's profile cannot be created");
  // The client learns both paths: v0.ED exists by now, while v1.ED has only been named.
  return Confirm({{JX_SERVER_APP_DONE, 0, L"currentedfilepath", firstPath, L""},
                  {JX_SERVER_APP_DONE, 0, L"newedfilepath", newPath, L""}});
}

// Publishes the working version and opens the next. With version 1 visible and 2 being worked on,
// 1 is hidden, 2 becomes visible and 3 is added as a copy of 2 that names 2 as its previous
// version.
HRESULT LDAPBean::CommitApplication(LONG customerID, LONG appID, const Pairs& values) {
  DirectoryEntry application;
  if (!m_directory.Read(ApplicationDN(appID, customerID), application))
    return Fail(LDAP_NO_SUCH_OBJECT, L"no such application");
  // Both the recorded holder and the user named in the request must be the session's user.
  if (!SameText(application.First(L"lockinguser"), m_user) || !SameText(Value(values, L"lockinguser"), m_user))
    return Fail(SERVER_ERR_NOT_LOCKED, L"the application is not locked by this user", L"lockinguser");
  DirectoryEntry working;
  LONG version = NewestVersion(customerID, appID, &working);
  if (version < 0)
    return Fail(LDAP_NO_SUCH_OBJECT, L"the application has no profile");
  // The working version becomes the visible one; a new working version follows it.
  std::vector<DirectoryEntry> visible;
  m_directory.Search(m_suffix, LDAP_SCOPE_SUBTREE,
                     L"(&(objectclass=APPPROFILE)(appprofid=" + Number(appID) + L")(customerid=" + Number(customerID) +
                         L")(visible=1))",
                     {L"appvernum"}, 0, L"", visible);
  // The old version is hidden before the new one is shown, so readers are not offered two visible
  // versions in between.
  for (const auto& entry : visible)
    m_directory.Modify(entry.dn, {{L"visible", {L"0"}}});
  m_directory.Modify(working.dn, {{L"visible", {L"1"}}});
  std::vector<DirectoryChange> next = {{L"objectClass", {L"APPPROFILE"}}};
  for (const auto& value : working.values) {
    // These are set afresh below; copying them too would give the new entry the same attribute
    // twice. The rest is copied, including appprofid and customerid, which the new name needs, and
    // the lock.
    if (value.first == L"objectclass" || value.first == L"appvernum" || value.first == L"visible" ||
        value.first == L"apppreviousvernum" || value.first == L"modnum")
      continue;
    next.push_back({value.first, value.second});
  }
  next.push_back({L"appvernum", {Number(version + 1)}});
  next.push_back({L"visible", {L"0"}});
  next.push_back({L"apppreviousvernum", {Number(version)}});
  next.push_back({L"modnum", {L"0"}});
  ULONG rc = m_directory.Add(ProfileDN(appID, customerID, version + 1), next);
  if (rc != LDAP_SUCCESS)
    return FailLdap(rc, L"the next working version cannot be made");
  ServerConfig config = LoadServerConfig();
  std::wstring folder = config.fileRoot + L"kestrane\\apps\\" + Number(appID);
  std::wstring current = folder + L"\\v" + Number(version) + L".ED";
  std::wstring newPath = folder + L"\\v" + Number(version + 1) + L".ED";
  // The paths move on with the version: after committing version 2 the current file is v2.ED and
  // the new one v3.ED.
  m_directory.Modify(application.dn, {{L"currentedfilepath", {current}},
                                      {L"newedfilepath", {newPath}},
                                      {L"lockingpc", {Value(values, L"lockingpc")}}});
  return Confirm({{JX_SERVER_APP_DONE, 0, L"currentedfilepath", current, L""},
                  {JX_SERVER_APP_DONE, 0, L"newedfilepath", newPath, L""}});
}

// Covers three requests: a password change, a commit when the name is an application's, and
// otherwise a change of attributes, which may also create a media entry.
HRESULT STDMETHODCALLTYPE LDAPBean::Modify(BSTR dn, BSTR attrValues, BSTR contextID) {
  m_errors.clear();
  // Position 0 means the list has to begin with this attribute. The context ID is passed along
  // because this branch comes before the session check below.
  if (attrValues && Lower(attrValues).find(L"usermailboxpsswd~{value}~") == 0)
    return ChangePassword(dn ? dn : L"", attrValues, contextID);
  if (!CheckSession(contextID, true))
    return Failure(SERVER_ERR_NO_SESSION);
  ServerConfig config = LoadServerConfig();
  if (config.fullCode)
    return Fail(config.fullCode, L"the server is full");
  Pairs rdn;
  std::wstring name;
  if (!dn || !FlatName(dn, m_suffix, rdn, name))
    return Fail(LDAP_INVALID_DN_SYNTAX, L"bad entry name");
  std::wstring objectClass = ClassOf(rdn);
  Pairs values = ParseAttrValues(attrValues ? attrValues : L"");
  // Writing to an application means committing it. The values are read as a request and not stored
  // as they come.
  if (objectClass == L"APPLICATION")
    return CommitApplication(_wtol(Value(rdn, L"customerid").c_str()), _wtol(Value(rdn, L"appid").c_str()), values);
  std::set<std::wstring> named = Names(rdn);
  std::vector<DirectoryChange> changes;
  // LDAP does not let a modify take away the values that form an entry's name, so those attributes
  // are skipped. An empty value is sent as a change with no values.
  for (const auto& pair : values)
    if (!named.count(pair.first))
      changes.push_back(
          {pair.first, pair.second.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{pair.second}});
  DirectoryEntry existing;
  bool exists = m_directory.Read(name, existing);
  if (objectClass == L"APPPROFILE") {
    if (!exists)
      return Fail(LDAP_NO_SUCH_OBJECT, L"no such profile");
    // The lock is looked up on the APPLICATION entry, since the profile's own lockinguser is a
    // copy.
    DirectoryEntry application;
    LONG appID = _wtol(Value(rdn, L"appprofid").c_str());
    LONG customerID = _wtol(Value(rdn, L"customerid").c_str());
    if (!m_directory.Read(ApplicationDN(appID, customerID), application) ||
        !SameText(application.First(L"lockinguser"), m_user))
      return Fail(SERVER_ERR_NOT_LOCKED, L"the application is not locked by this user", L"lockinguser");
    // Counts the changes to this version: a missing or unreadable modnum is taken as 0 and becomes
    // 1.
    changes.push_back({L"modnum", {Number(_wtol(existing.First(L"modnum").c_str()) + 1)}});
  }
  ULONG rc;
  // An entry of a known kind that does not exist is created instead. Missing profiles have already
  // been refused, and an unknown kind goes to Modify so that the directory reports the error.
  if (exists || objectClass.empty()) {
    rc = m_directory.Modify(name, changes);
  } else {
    // A media entry that the server keeps only while it works on it.
    std::vector<DirectoryChange> attributes = {{L"objectClass", {objectClass}}};
    for (const auto& pair : rdn)
      attributes.push_back({pair.first, {pair.second}});
    for (const auto& change : changes)
      attributes.push_back(change);
    rc = m_directory.Add(name, attributes);
  }
  if (rc != LDAP_SUCCESS)
    return FailLdap(rc, L"modify failed");
  return S_OK;
}

// Removes one entry; for an application it then also removes what belongs to it.
HRESULT STDMETHODCALLTYPE LDAPBean::Delete(BSTR dn, BSTR contextID) {
  m_errors.clear();
  if (!CheckSession(contextID, true))
    return Failure(SERVER_ERR_NO_SESSION);
  ServerConfig config = LoadServerConfig();
  if (config.fullCode)
    return Fail(config.fullCode, L"the server is full");
  Pairs rdn;
  std::wstring name;
  if (!dn || !FlatName(dn, m_suffix, rdn, name))
    return Fail(LDAP_INVALID_DN_SYNTAX, L"bad entry name");
  const bool application = ClassOf(rdn) == L"APPLICATION";
  if (application) {
    DirectoryEntry entry;
    // An application can be deleted when nobody holds it or the caller does. Otherwise the
    // holder's name is returned as the error text, so the client can show it.
    if (m_directory.Read(name, entry) && !entry.First(L"lockinguser").empty() &&
        !SameText(entry.First(L"lockinguser"), m_user))
      return Fail(SERVER_ERR_LOCKED, entry.First(L"lockinguser"), L"lockinguser");
  }
  // The application's own entry goes first. If the directory refuses, the profiles and media
  // entries have not been touched.
  ULONG rc = m_directory.Delete(name);
  if (rc != LDAP_SUCCESS)
    return FailLdap(rc, L"delete failed");
  if (application)
    DeleteApplicationEntries(_wtol(Value(rdn, L"customerid").c_str()), _wtol(Value(rdn, L"appid").c_str()));
  return S_OK;
}

// Operation 1 releases the lock and any other value takes it. Taking it answers through Confirm
// with the file paths and the working version; releasing returns S_OK.
HRESULT STDMETHODCALLTYPE LDAPBean::LockEntry(BSTR, LONG, LONG customerID, LONG appID, BSTR filter, LONG operation,
                                              BSTR contextID) {
  m_errors.clear();
  m_results.clear();
  m_next = 0;
  if (!CheckSession(contextID, true))
    return Failure(SERVER_ERR_NO_SESSION);
  std::wstring dn = ApplicationDN(appID, customerID);
  DirectoryEntry application;
  if (!m_directory.Read(dn, application))
    return Fail(LDAP_NO_SUCH_OBJECT, L"no such application");
  DirectoryEntry working;
  LONG version = NewestVersion(customerID, appID, &working);

  if (operation == 1) {
    // Only the holder releases a lock, except a lock of the previous editor
    // version, which whoever takes the application over may release.
    std::wstring holder =
        SameText(application.First(L"lockinguser"), kPreviousEditorUser) ? kPreviousEditorUser : m_user;
    // Deleting a named value fails when the attribute does not hold it, so the directory checks
    // the holder and releases the lock in one step. Reading first and deleting afterwards would
    // leave a gap between the two.
    ULONG rc = m_directory.Modify(dn, {{L"lockinguser", {holder}, LDAP_MOD_DELETE}});
    if (rc != LDAP_SUCCESS)
      return Fail(SERVER_ERR_NOT_LOCKED, L"the application is not locked by this user", L"lockinguser");
    // Cleared only after the lock itself is gone, so a refused release leaves the holder's PC on
    // record.
    m_directory.Modify(dn, {{L"lockingpc", {}}});
    MarkProfiles(customerID, appID, {{L"lockinguser", {}}, {L"lockingpc", {}}});
    return S_OK;
  }

  // The filter is not searched with: its terms say who wants the lock and from which PC. A missing
  // term reads as empty, and the references stay valid because a map does not move its elements.
  std::map<std::wstring, std::wstring> terms = FilterTerms(filter ? filter : L"");
  const std::wstring& user = terms[L"lockinguser"];
  const std::wstring& pc = terms[L"lockingpc"];
  if (!SameText(user, m_user))
    return Fail(SERVER_ERR_NO_RIGHT, L"a lock is taken by its own user", L"lockinguser");
  // The lock attribute holds one value: adding it succeeds for one session only.
  ULONG rc = m_directory.Modify(dn, {{L"lockinguser", {m_user}, LDAP_MOD_ADD}});
  // Adding also fails when this user already holds the lock. The holder is read to tell the cases
  // apart: the same user carries on and refreshes PC and time, while another user's name is
  // reported back.
  if (rc != LDAP_SUCCESS) {
    DirectoryEntry holder;
    m_directory.Read(dn, holder);
    if (!SameText(holder.First(L"lockinguser"), m_user))
      return Fail(SERVER_ERR_LOCKED, holder.First(L"lockinguser"), L"lockinguser");
  }
  std::wstring now = Now();
  m_directory.Modify(dn, {{L"lockingpc", {pc}}});
  MarkProfiles(customerID, appID, {{L"lockinguser", {m_user}}, {L"lockingpc", {pc}}, {L"lockingdatetime", {now}}});
  std::vector<ServerError> records = {
      {JX_SERVER_APP_DONE, 0, L"currentedfilepath", application.First(L"currentedfilepath"), L""},
      {JX_SERVER_APP_DONE, 0, L"newedfilepath", application.First(L"newedfilepath"), L""}};
  // Without a profile NewestVersion gave -1, and the client gets no version record rather than a
  // false number.
  if (version >= 0)
    records.push_back({JX_SERVER_APP_DONE, 0, L"appvernum", Number(version), L""});
  return Confirm(records);
}
