/*
 * Wraps a wldap32 session so that callers work with UTF-16 strings and vectors instead of
 * library-owned memory. A connect call has to succeed first; it binds with the configured
 * administrator account, and the operations report LDAP_SERVER_DOWN or false without a session.
 * Searches copy everything into DirectoryEntry objects before the result is freed. Changes go the
 * other way, through temporary arrays of pointers into the caller's strings.
 */
#include "Directory.h"

#include "ServerConfig.h"

#include <memory>

namespace {
// First returns a reference, so its empty answer must outlive the call.
const std::wstring kEmpty;
}

// The name is lowered because Search stores its keys that way. The reference stays valid only as
// long as the entry and its values are unchanged.
const std::wstring& DirectoryEntry::First(const std::wstring& attribute) const {
  auto found = values.find(Lower(attribute));
  if (found == values.end() || found->second.empty())
    return kEmpty;
  return found->second.front();
}

std::wstring Utf8ToWide(const char* bytes, size_t length) {
  if (length == 0)
    return std::wstring();
  // The first call counts the characters, the second converts. With an explicit length no
  // terminator is counted, and embedded nulls survive.
  int count = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(length), nullptr, 0);
  std::wstring out(count, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(length), &out[0], count);
  return out;
}

std::string WideToUtf8(const std::wstring& text) {
  if (text.empty())
    return std::string();
  int count =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(count, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], count, nullptr, nullptr);
  return out;
}

std::wstring Lower(std::wstring text) {
  for (auto& ch : text)
    ch = towlower(ch);
  return text;
}

Directory::~Directory() {
  if (m_ld)
    ldap_unbind(m_ld);
}

ULONG Directory::Connect(const std::wstring& address, unsigned long defaultPort) {
  std::wstring host;
  unsigned long port = defaultPort;
  SplitAddress(address, host, port);
  return Open(host, port, false);
}

ULONG Directory::ConnectSecure(const std::wstring& host, unsigned long port) { return Open(host, port, true); }

// Shared by both connect calls. An earlier session is closed first, so a failed reconnect leaves
// none rather than the old one.
ULONG Directory::Open(const std::wstring& host, unsigned long port, bool secure) {
  if (m_ld) {
    ldap_unbind(m_ld);
    m_ld = nullptr;
  }
  ServerConfig config = LoadServerConfig();
  if (!config.loaded)
    return LDAP_UNAVAILABLE;
  if (host.empty())
    return LDAP_PARAM_ERROR;
  m_ld = secure ? ldap_sslinitW(const_cast<PWCHAR>(host.c_str()), port, 1)
                : ldap_initW(const_cast<PWCHAR>(host.c_str()), port);
  if (!m_ld)
    return LDAP_SERVER_DOWN;
  // wldap32 speaks LDAP version 2 unless told otherwise, so the version must be set before the
  // bind.
  ULONG version = LDAP_VERSION3;
  ldap_set_optionW(m_ld, LDAP_OPT_PROTOCOL_VERSION, &version);
  l_timeval timeout = {5, 0};
  ULONG rc = ldap_connect(m_ld, &timeout);
  if (rc == LDAP_SUCCESS)
    rc = ldap_bind_sW(m_ld, const_cast<PWCHAR>(config.adminDN.c_str()), const_cast<PWCHAR>(config.adminSecret.c_str()),
                      LDAP_AUTH_SIMPLE);
  // A handle that did not bind is dropped at once; a non-null m_ld therefore means a session that
  // was bound.
  if (rc != LDAP_SUCCESS) {
    ldap_unbind(m_ld);
    m_ld = nullptr;
  }
  return rc;
}

// An empty attribute list asks for all attributes, a size limit of 0 sets none here, and an empty
// sort attribute leaves the order to the server. The output list is cleared even when the search
// cannot run.
ULONG Directory::Search(const std::wstring& base, ULONG scope, const std::wstring& filter,
                        const std::vector<std::wstring>& attributes, ULONG sizeLimit, const std::wstring& sortAttribute,
                        std::vector<DirectoryEntry>& entries) {
  entries.clear();
  if (!m_ld)
    return LDAP_SERVER_DOWN;
  std::vector<PWCHAR> names;
  for (const auto& name : attributes)
    names.push_back(const_cast<PWCHAR>(name.c_str()));
  // The library finds the end of the list by its null pointer. The names point into the caller's
  // strings, which must live through the search.
  names.push_back(nullptr);
  PLDAPControlW controls[2] = {nullptr, nullptr};
  LDAPSortKeyW key = {const_cast<PWCHAR>(sortAttribute.c_str()), nullptr, FALSE};
  PLDAPSortKeyW keys[2] = {&key, nullptr};
  if (!sortAttribute.empty()) {
    // The sort control is marked critical, so a server that cannot sort must fail the search
    // instead of returning unsorted entries.
    ULONG rc = ldap_create_sort_controlW(m_ld, keys, TRUE, &controls[0]);
    if (rc != LDAP_SUCCESS)
      return rc;
  }
  LDAPMessage* result = nullptr;
  l_timeval timeout = {10, 0};
  ULONG rc = ldap_search_ext_sW(m_ld, const_cast<PWCHAR>(base.c_str()), scope, const_cast<PWCHAR>(filter.c_str()),
                                attributes.empty() ? nullptr : names.data(), 0, controls[0] ? controls : nullptr,
                                nullptr, &timeout, sizeLimit, &result);
  if (controls[0])
    ldap_control_freeW(controls[0]);
  // A result can accompany an error code, as when the size limit is reached. Its entries are still
  // delivered and the code is returned beside them, so callers can use a cut-off list.
  if (result) {
    for (LDAPMessage* item = ldap_first_entry(m_ld, result); item; item = ldap_next_entry(m_ld, item)) {
      DirectoryEntry entry;
      PWCHAR dn = ldap_get_dnW(m_ld, item);
      if (dn) {
        entry.dn = dn;
        ldap_memfreeW(dn);
      }
      BerElement* ber = nullptr;
      for (PWCHAR attribute = ldap_first_attributeW(m_ld, item, &ber); attribute;
           attribute = ldap_next_attributeW(m_ld, item, ber)) {
        std::vector<std::wstring>& values = entry.values[Lower(attribute)];
        // Values are fetched with their lengths, as raw bytes, and decoded from UTF-8 here.
        struct berval** raw = ldap_get_values_lenW(m_ld, item, attribute);
        for (int i = 0; raw && raw[i]; ++i)
          values.push_back(Utf8ToWide(raw[i]->bv_val, raw[i]->bv_len));
        if (raw)
          ldap_value_free_len(raw);
        ldap_memfreeW(attribute);
      }
      if (ber)
        ber_free(ber, 0);
      entries.push_back(std::move(entry));
    }
    ldap_msgfree(result);
  }
  return rc;
}

namespace {

// The LDAPModW array of a change list, with storage that lives as long as it.
class Mods {
public:
  // Only pointers to the strings are stored, so the change list must outlive this object.
  explicit Mods(const std::vector<DirectoryChange>& changes) {
    m_mods.reserve(changes.size());
    m_values.reserve(changes.size());
    for (const auto& change : changes) {
      m_values.emplace_back();
      for (const auto& value : change.values)
        m_values.back().push_back(const_cast<PWCHAR>(value.c_str()));
      // The terminator goes in before data() is taken below, because adding it may move the array.
      m_values.back().push_back(nullptr);
      LDAPModW mod = {};
      mod.mod_op = change.operation;
      mod.mod_type = const_cast<PWCHAR>(change.attribute.c_str());
      mod.mod_vals.modv_strvals = change.values.empty() ? nullptr : m_values.back().data();
      m_mods.push_back(mod);
    }
    // Addresses are taken only once m_mods is complete, since growth would move its elements.
    for (auto& mod : m_mods)
      m_pointers.push_back(&mod);
    m_pointers.push_back(nullptr);
  }
  LDAPModW** Get() { return m_pointers.data(); }

private:
  std::vector<LDAPModW> m_mods;
  std::vector<std::vector<PWCHAR>> m_values;
  std::vector<LDAPModW*> m_pointers;
};

} // namespace

// LDAP does not allow an attribute without values in a new entry, so those are left out. The
// operation set by the caller is overridden.
ULONG Directory::Add(const std::wstring& dn, const std::vector<DirectoryChange>& attributes) {
  if (!m_ld)
    return LDAP_SERVER_DOWN;
  std::vector<DirectoryChange> present;
  for (const auto& attribute : attributes)
    if (!attribute.values.empty()) {
      present.push_back(attribute);
      present.back().operation = LDAP_MOD_ADD;
    }
  Mods mods(present);
  return ldap_add_sW(m_ld, const_cast<PWCHAR>(dn.c_str()), mods.Get());
}

ULONG Directory::Modify(const std::wstring& dn, const std::vector<DirectoryChange>& changes) {
  if (!m_ld)
    return LDAP_SERVER_DOWN;
  // An empty change list counts as success and sends nothing to the server.
  if (changes.empty())
    return LDAP_SUCCESS;
  // A directory text holds at least one character: an empty value removes the attribute.
  std::vector<DirectoryChange> cleaned = changes;
  // Empty values are removed from a copy. With the default replace operation, {"a", ""} stores
  // "a", while {""} becomes an empty list, which Mods passes as null and the server takes as
  // removal of the attribute.
  for (auto& change : cleaned)
    for (auto it = change.values.begin(); it != change.values.end();)
      it = it->empty() ? change.values.erase(it) : it + 1;
  Mods mods(cleaned);
  return ldap_modify_sW(m_ld, const_cast<PWCHAR>(dn.c_str()), mods.Get());
}

// LDAP deletes only entries without children; a whole subtree has to be removed from the bottom
// up.
ULONG Directory::Delete(const std::wstring& dn) {
  if (!m_ld)
    return LDAP_SERVER_DOWN;
  return ldap_delete_sW(m_ld, const_cast<PWCHAR>(dn.c_str()));
}

bool Directory::Read(const std::wstring& dn, DirectoryEntry& entry) {
  std::vector<DirectoryEntry> entries;
  // The base scope limits the search to the named entry itself, and the filter matches any entry.
  if (Search(dn, LDAP_SCOPE_BASE, L"(objectclass=*)", {}, 0, L"", entries) != LDAP_SUCCESS || entries.empty())
    return false;
  entry = entries.front();
  return true;
}
