/*
 * Keeps the stored server systems in an INI file through the Windows profile calls. The
 * constructor reads the whole list into memory; lookups, Set and DeleteByName work on that list
 * alone, and nothing reaches the disk until Write stores it. Texts pass through Escape on the way
 * out and Unescape on the way in, while the dial-up password goes through Protect and Unprotect as
 * hex digits. Names are compared without regard to case throughout.
 */
#include "JXInfoStructs.h"

#include <windows.h>
#include <shlobj.h>
#include <wincrypt.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A stored text stays on its one line of the file: line breaks and the
// escape character are written as escapes, and the whole between quotes, so
// that a line of it never starts a section and its blanks and quotes last.
CString Escape(const CString& text) {
  // The profile read strips one enclosing pair of quotes, so Unescape has none to remove.
  std::string out = "\"";
  for (char ch : std::string(text.c_str()))
    switch (ch) {
    case '\\':
      out += "\\\\";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\n':
      out += "\\n";
      break;
    default:
      out += ch;
    }
  return CString((out + "\"").c_str());
}

// Files of earlier versions hold their texts plain: a backslash that starts
// no escape stays as it is.
CString Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end sees '\0' here and is kept as it is.
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '\\' && (next == '\\' || next == 'r' || next == 'n')) {
      out += next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
      // Skips the second character of the pair, so that an escaped backslash followed by n gives a
      // backslash and an n, not a line break.
      ++i;
    } else {
      out += text[i];
    }
  }
  return CString(out.c_str());
}

// A result that fills the buffer may have been cut short, so the read is repeated with twice the
// room until two characters are to spare: 4093 characters fit the first 4096 bytes, 4094 lead to a
// second read with 8192. At 1 MiB whatever was read is taken, which ends the loop.
CString ReadValue(const char* file, const char* section, const char* key) {
  std::vector<char> buffer(4096);
  for (;;) {
    DWORD got = GetPrivateProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()), file);
    if (got + 2 < buffer.size() || buffer.size() >= (1u << 20))
      return Unescape(std::string(buffer.data(), got));
    buffer.resize(buffer.size() * 2);
  }
}

// The blob is binary, so it is written as hex to fit on a line of the file. It is bound to the
// Windows user who made it. An empty secret and a failed call both give an empty text.
CString Protect(const CString& secret) {
  if (secret.IsEmpty())
    return "";
  DATA_BLOB in = {static_cast<DWORD>(secret.GetLength()), reinterpret_cast<BYTE*>(const_cast<char*>(secret.c_str()))};
  DATA_BLOB out = {};
  if (!CryptProtectData(&in, L"dial-up", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return "";
  CString hex;
  char pair[3];
  for (DWORD i = 0; i < out.cbData; ++i) {
    // Two digits even for small bytes, 10 as "0a", because Unprotect steps through the text in
    // pairs.
    snprintf(pair, sizeof pair, "%02x", out.pbData[i]);
    hex += pair;
  }
  LocalFree(out.pbData);
  return hex;
}

// Reverses Protect. A blob that is missing, damaged or made by another user gives an empty
// password, not an error.
CString Unprotect(const CString& hex) {
  std::vector<BYTE> blob;
  for (int i = 0; i + 1 < hex.GetLength(); i += 2)
    blob.push_back(static_cast<BYTE>(strtoul(hex.Mid(i, 2), nullptr, 16)));
  if (blob.empty())
    return "";
  DATA_BLOB in = {static_cast<DWORD>(blob.size()), blob.data()};
  DATA_BLOB out = {};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return "";
  // The decrypted bytes carry no terminator, so the length has to be passed along.
  CString secret(reinterpret_cast<const char*>(out.pbData), static_cast<int>(out.cbData));
  // Clears the plain password before its memory goes back to the heap.
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return secret;
}

} // namespace

void InitJXInfoStructs() {}

// Compares with a fresh object, so the defaults count as empty: port 636 alone is still empty,
// port 389 is not.
bool CSystemInfo::IsEmpty() const { return *this == CSystemInfo(); }

// Covers every field; a new one must be added here too, or IsEmpty and the comparisons overlook
// it.
bool CSystemInfo::operator==(const CSystemInfo& o) const {
  return m_name == o.m_name && m_serverAddress == o.m_serverAddress && m_connectionType == o.m_connectionType &&
         m_contactName == o.m_contactName && m_location == o.m_location && m_comments == o.m_comments &&
         m_dialUpEntry == o.m_dialUpEntry && m_dialUpPassword == o.m_dialUpPassword && m_dialUpUser == o.m_dialUpUser &&
         m_sslLevel == o.m_sslLevel && m_sslPort == o.m_sslPort;
}

CString CSystemsRepository::FilePath() {
  char path[MAX_PATH] = {};
  if (GetEnvironmentVariableA("JX_SYSTEMS_FILE", path, MAX_PATH) && path[0])
    return path;
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path)))
    return "Systems.ini";
  CString folder = CString(path) + "\\Kestrane";
  // Creates one level at a time, since CreateDirectoryA makes no parents; its failure on an
  // existing folder does not matter.
  CreateDirectoryA(folder, nullptr);
  folder += "\\Cadenzo";
  CreateDirectoryA(folder, nullptr);
  return folder + "\\Systems.ini";
}

CSystemsRepository::CSystemsRepository(int) {
  CString file = FilePath();
  int count = GetPrivateProfileIntA("Systems", "Count", 0, file);
  for (int i = 0; i < count; ++i) {
    char section[32];
    snprintf(section, sizeof section, "System%d", i + 1);
    CSystemInfo system;
    system.m_name = ReadValue(file, section, "Name");
    // A section without a name is dropped, which keeps empty names out of the list; the next Write
    // closes the gap in the numbering.
    if (system.m_name.IsEmpty())
      continue;
    system.m_serverAddress = ReadValue(file, section, "ServerAddress");
    system.m_connectionType = GetPrivateProfileIntA(section, "ConnectionType", CSystemInfo::kLocalNetwork, file);
    system.m_contactName = ReadValue(file, section, "ContactName");
    system.m_location = ReadValue(file, section, "Location");
    system.m_comments = ReadValue(file, section, "Comments");
    system.m_dialUpEntry = ReadValue(file, section, "DialUpEntry");
    system.m_dialUpUser = ReadValue(file, section, "DialUpUser");
    // Hex holds no backslash, so the Unescape within ReadValue leaves it unchanged.
    system.m_dialUpPassword = Unprotect(ReadValue(file, section, "DialUpPassword"));
    system.m_sslLevel = GetPrivateProfileIntA(section, "SSLLevel", 0, file);
    system.m_sslPort = GetPrivateProfileIntA(section, "SSLPort", 636, file);
    m_systems.push_back(system);
  }
}

int CSystemsRepository::Find(const char* name) const {
  for (size_t i = 0; i < m_systems.size(); ++i)
    if (m_systems[i].m_name.CompareNoCase(name) == 0)
      return static_cast<int>(i);
  return -1;
}

// The callback gets references into the list and must not add or delete systems during the walk.
void CSystemsRepository::ForEach(void* context, Callback callback) const {
  for (const CSystemInfo& system : m_systems)
    callback(context, system);
}

int CSystemsRepository::GetByName(const char* name, CSystemInfo& system) const {
  // Null becomes the empty name, which no stored system has; the output is then left untouched.
  int index = Find(name ? name : "");
  if (index < 0)
    return 0;
  system = m_systems[index];
  return 1;
}

int CSystemsRepository::Set(const CSystemInfo& system) {
  if (system.m_name.IsEmpty()) {
    m_error = "A system without a name cannot be stored.";
    return 0;
  }
  // Storing "MAIN" over "Main" replaces it in place with the new spelling. A renamed system is
  // added as a second one; the old name stays until deleted.
  int index = Find(system.m_name);
  if (index < 0)
    m_systems.push_back(system);
  else
    m_systems[index] = system;
  return 1;
}

int CSystemsRepository::DeleteByName(const char* name) {
  int index = Find(name ? name : "");
  if (index < 0) {
    m_error = "No such system.";
    return 0;
  }
  m_systems.erase(m_systems.begin() + index);
  return 1;
}

int CSystemsRepository::Write() {
  CString file = FilePath();
  CString temporary = file + ".new";
  // Profile writes merge into an existing file, so remains of an earlier attempt would otherwise
  // survive.
  DeleteFileA(temporary);
  char number[16];
  snprintf(number, sizeof number, "%d", static_cast<int>(m_systems.size()));
  bool written = WritePrivateProfileStringA("Systems", "Count", number, temporary);
  for (size_t i = 0; i < m_systems.size() && written; ++i) {
    const CSystemInfo& s = m_systems[i];
    char section[32];
    snprintf(section, sizeof section, "System%d", static_cast<int>(i + 1));
    auto put = [&](const char* key, const char* value) {
      // After the first failure the remaining writes are skipped and the failure is kept.
      written = written && WritePrivateProfileStringA(section, key, value, temporary);
    };
    auto putNumber = [&](const char* key, int value) {
      char text[16];
      snprintf(text, sizeof text, "%d", value);
      put(key, text);
    };
    put("Name", Escape(s.m_name));
    put("ServerAddress", Escape(s.m_serverAddress));
    putNumber("ConnectionType", s.m_connectionType);
    put("ContactName", Escape(s.m_contactName));
    put("Location", Escape(s.m_location));
    put("Comments", Escape(s.m_comments));
    put("DialUpEntry", Escape(s.m_dialUpEntry));
    put("DialUpUser", Escape(s.m_dialUpUser));
    put("DialUpPassword", Protect(s.m_dialUpPassword));
    putNumber("SSLLevel", s.m_sslLevel);
    putNumber("SSLPort", s.m_sslPort);
  }
  // With all names null the call flushes cached profile data, so the file is complete before it is
  // moved.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, temporary);
  // The stored systems are replaced whole, or not at all.
  if (!written || !MoveFileExA(temporary, file, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temporary);
    m_error = "The stored systems could not be written.";
    return 0;
  }
  return 1;
}

int CSystemsRepository::IsNotExist(void* repository, const CSystemInfo& system) {
  auto* self = static_cast<CSystemsRepository*>(repository);
  if (!self)
    return 1;
  // Tested before Find, which would report the edited system itself as a clash.
  if (!self->m_editedName.IsEmpty() && self->m_editedName.CompareNoCase(system.m_name) == 0)
    return 1;
  return self->Find(system.m_name) < 0 ? 1 : 0;
}
