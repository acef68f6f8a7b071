#pragma once

// The stand-in server's connection to its directory, over wldap32.

#include <windows.h>
#include <winldap.h>
#include <winber.h>

#include <map>
#include <string>
#include <vector>

struct DirectoryEntry {
  std::wstring dn;
  // Attribute names in lower case; values as UTF-16.
  std::map<std::wstring, std::vector<std::wstring>> values;
  const std::wstring& First(const std::wstring& attribute) const;
};

// One change of an entry: the attribute's new values (none removes it).
struct DirectoryChange {
  std::wstring attribute;
  std::vector<std::wstring> values;
  int operation = LDAP_MOD_REPLACE;
};

class Directory {
public:
  Directory() = default;
  ~Directory();
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;

  // Binds as the server's administrator; an LDAP result code.
  ULONG Connect(const std::wstring& address, unsigned long defaultPort);
  // The same over SSL to host:port; the caller has checked the server's certificate.
  ULONG ConnectSecure(const std::wstring& host, unsigned long port);
  bool Connected() const { return m_ld != nullptr; }

  ULONG Search(const std::wstring& base, ULONG scope, const std::wstring& filter,
               const std::vector<std::wstring>& attributes, ULONG sizeLimit, const std::wstring& sortAttribute,
               std::vector<DirectoryEntry>& entries);
  ULONG Add(const std::wstring& dn, const std::vector<DirectoryChange>& attributes);
  ULONG Modify(const std::wstring& dn, const std::vector<DirectoryChange>& changes);
  ULONG Delete(const std::wstring& dn);
  // The entry named dn, or false.
  bool Read(const std::wstring& dn, DirectoryEntry& entry);

private:
  ULONG Open(const std::wstring& host, unsigned long port, bool secure);
  LDAP* m_ld = nullptr;
};

std::wstring Utf8ToWide(const char* bytes, size_t length);
std::string WideToUtf8(const std::wstring& text);
std::wstring Lower(std::wstring text);
