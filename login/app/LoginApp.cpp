/*
 * Supplies what the login library's exports and connection code lean on: start-up of the toolkits,
 * a log, string table texts, registry values and the client's network address. The log is one
 * shared object that the first write creates and CloseLoginLog deletes, so a write after that
 * starts a new one. A registry read first loads the key's path through LoginText, because that
 * path is itself a string resource.
 */
#include <winsock2.h>

#include "LoginApp.h"

#include "login_ids.h"

#include <JXInfoStructs.h>
#include <JXToolkit.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <SystemWizard.h>

namespace {
CLog* g_log = nullptr;
constexpr REGSAM kReadAccess = 0x20019;
} // namespace

CLoginApp::CLoginApp() : CWinApp("Cadenzo") {}

BOOL CLoginApp::InitInstance() {
  CString::SetResourceModule(m_hInstance);
  InitJXToolkit();
  InitJXSWizard();
  InitJXInfoStructs();
  return TRUE;
}

int CLoginApp::ExitInstance() {
  CloseLoginLog();
  return CWinApp::ExitInstance();
}

void WriteLoginLog(const char* text) {
  // An exception while the log is being created leaves g_log null, so the next write tries again.
  try {
    if (!g_log)
      g_log = new CLog("");
    *g_log << CLogEntry(text);
  } catch (...) {
  }
}

void WriteLoginLogF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  WriteLoginLog(text);
}

void CloseLoginLog() {
  delete g_log;
  g_log = nullptr;
}

CString LoginText(unsigned id) {
  CString text;
  text.LoadString(AfxGetResourceHandle(), id);
  return text;
}

bool ReadProductValue(const char* name, CString& value) {
  CString key = LoginText(IDS_DATA_KEY);
  // Without the key's path nothing is opened, and the caller gets the same false as for a missing
  // value.
  if (key.IsEmpty())
    return false;
  CRegistryKey registry(HKEY_LOCAL_MACHINE, key, kReadAccess);
  return registry.getStringValue(name, value) != 0;
}

bool CopyToBuffer(const CString& text, char* buffer, int size) {
  // The terminator needs a byte too: a size of 16 takes at most 15 characters.
  if (!buffer || size <= 0 || text.GetLength() >= size)
    return false;
  memcpy(buffer, text.c_str(), static_cast<size_t>(text.GetLength()) + 1);
  return true;
}

bool CLoginApp::GetCadenzoVersion(CString& version) {
  if (ReadProductValue("Cadenzo Version", version))
    return true;
  WriteLoginLog("CLoginApp::GetCadenzoVersion. Could not read Cadenzo Version from the registry");
  return false;
}

bool CLoginApp::GetClientIP(CString& address) {
  WSADATA data;
  // Cleaned up only after a start that succeeded.
  bool started = WSAStartup(MAKEWORD(1, 1), &data) == 0;
  bool found = false;
  char host[256] = {};
  if (gethostname(host, sizeof host) != 0) {
    WriteLoginLogF("CLoginApp::GetClientIP. Call to gethostname() failed. rc=%d ", WSAGetLastError());
  } else if (hostent* entry = gethostbyname(host); !entry || !entry->h_addr_list || !entry->h_addr_list[0]) {
    WriteLoginLogF("CLoginApp::GetClientIP. Call to gethostbyname() failed. rc=%d ", WSAGetLastError());
  } else {
    // The bytes are in network order, so the first one is the leftmost number. Only the host's
    // first address is used.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(entry->h_addr_list[0]);
    address.Format("%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    found = true;
  }
  if (started)
    WSACleanup();
  return found;
}
