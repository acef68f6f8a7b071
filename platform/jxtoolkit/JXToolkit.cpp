/*
 * Log entries are appended to a text file and string values are read from the registry. CLog
 * settles its file name once, in the constructor, and opens and closes the file again for each
 * entry. CRegistryKey holds one key handle from construction to destruction; a failed open shows
 * only later, when getStringValue returns 0.
 */
#include "JXToolkit.h"

#include <cstdio>
#include <ctime>

namespace {} // namespace

void InitJXToolkit() {}

CLog::CLog(const char* fileName) : m_file(fileName ? fileName : "") {
  if (!m_file.IsEmpty())
    return;
  char path[MAX_PATH] = {};
  if (GetEnvironmentVariableA("JX_TOOLKIT_LOG", path, MAX_PATH) && path[0]) {
    m_file = path;
    return;
  }
  GetTempPathA(MAX_PATH, path);
  m_file = CString(path) + "CadenzoLogin.txt";
}

CLog& CLog::operator<<(const CLogEntry& entry) {
  CString line;
  for (const char* p = entry.Text(); *p; ++p) {
    if (*p == '\r')
      line += "\\r";
    else if (*p == '\n')
      line += "\\n";
    else
      line += *p;
  }
  FILE* file = fopen(m_file, "a");
  // An entry is silently dropped when the file cannot be opened, so logging never stops the
  // caller.
  if (!file)
    return *this;
  time_t now = time(nullptr);
  char stamp[32] = {};
  strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", localtime(&now));
  fprintf(file, "%s %s\n", stamp, static_cast<const char*>(line));
  fclose(file);
  return *this;
}

CRegistryKey::CRegistryKey(HKEY root, const char* path, REGSAM access) {
  if (RegOpenKeyExA(root, path, 0, access, &m_key) != ERROR_SUCCESS)
    m_key = nullptr;
}

CRegistryKey::~CRegistryKey() {
  if (m_key)
    RegCloseKey(m_key);
}

int CRegistryKey::getStringValue(const char* name, CString& value) const {
  if (!m_key)
    return 0;
  DWORD type = 0, size = 0;
  // This first query asks only for type and size. A missing or non-text value returns 0 here with
  // the caller's string untouched.
  if (RegQueryValueExA(m_key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return 0;
  char* buffer = value.GetBufferSetLength(static_cast<int>(size) + 1);
  DWORD read = size + 1;
  LONG rc = RegQueryValueExA(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &read);
  // Registry text may be stored without its terminating null, so the buffer has one spare byte for
  // it; ReleaseBuffer needs it to find the length.
  buffer[size] = '\0';
  value.ReleaseBuffer();
  if (rc != ERROR_SUCCESS) {
    value.Empty();
    return 0;
  }
  return 1;
}
