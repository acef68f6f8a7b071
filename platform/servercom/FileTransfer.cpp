// The file-transfer component: copies between a client's files and the
// server's file space, for a session that connected with the service account.

#include "ComBase.h"
#include "Directory.h"
#include "LDAPBean.h"
#include "SecureChannel.h"
#include "ServerConfig.h"

#include <jx/ServerComponents.h>

#include <string>

namespace {

bool SameText(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// A server path that names a file inside the server's file space.
bool InsideFileSpace(const std::wstring& path, const std::wstring& root) {
  // The root must end with a backslash; otherwise the rest would begin with one and its empty
  // first part would be refused. The root itself is refused too, since it names no file.
  if (root.empty() || path.size() <= root.size() || !SameText(path.substr(0, root.size()), root))
    return false;
  std::wstring rest = path.substr(root.size());
  // A colon could name a drive or an alternate stream, and a slash would separate folders unseen
  // by the split below.
  if (rest.find(L':') != std::wstring::npos || rest.find(L'/') != std::wstring::npos)
    return false;
  size_t start = 0;
  // The bound includes the size so that a trailing backslash is caught: for "a\" the second pass
  // starts at 2 and finds an empty part. With the root "C:\srv\", the path "C:\srv\a\..\b" fails
  // at its second part.
  while (start <= rest.size()) {
    size_t end = rest.find(L'\\', start);
    std::wstring part = rest.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (part.empty() || part == L"." || part == L"..")
      return false;
    if (end == std::wstring::npos)
      break;
    start = end + 1;
  }
  return true;
}

// The server's own certificate: read before any session, by its fixed name on
// the server's data drive, which is this server's file space.
const wchar_t* const kServerCertificate = L"d:\\kestrane\\ssl\\Velmora.cer";

bool IsServerCertificate(BSTR path) { return path && _wcsicmp(path, kServerCertificate) == 0; }

// Maps the fixed certificate name into the file space by replacing its first three characters,
// "d:\", with the root. Other paths pass unchanged and still need the InsideFileSpace check.
std::wstring ServerFile(BSTR path, const std::wstring& root) {
  std::wstring text = path ? path : L"";
  if (IsServerCertificate(path))
    return root + text.substr(3);
  return text;
}

bool MakeFolders(const std::wstring& file) {
  // The search starts behind "C:\". For "C:\srv\a\f.txt" it creates "C:\srv" and "C:\srv\a"; the
  // last part has no backslash after it and stays a file name. Folders that already exist make the
  // call fail harmlessly, and a real failure shows when the file is copied.
  size_t at = file.find(L'\\', 3);
  while (at != std::wstring::npos) {
    CreateDirectoryW(file.substr(0, at).c_str(), nullptr);
    at = file.find(L'\\', at + 1);
  }
  return true;
}

// Connect checks the service account and stores the configuration. Each transfer then passes Ready
// and confines its server path to the configured root before touching a file.
class FileTransfer : public DispatchObject<IAOSFileTransfer> {
public:
  FileTransfer() : DispatchObject({IID_IAOSFileTransfer}) {}
  SERVER_RESERVED(11)
  SERVER_RESERVED(12)
  SERVER_RESERVED(13)
  SERVER_RESERVED(14)
  SERVER_RESERVED(15)
  SERVER_RESERVED(16)

  HRESULT STDMETHODCALLTYPE Connect(BSTR contextID, BSTR, BSTR account, BSTR password, BSTR server) override {
    m_connected = false;
    m_config = LoadServerConfig();
    if (!m_config.loaded)
      return FailWithDescription(2001, L"The server does not answer");
    // An empty configured secret refuses everybody, so an unset account cannot be used with an
    // empty password. Both comparisons are case-sensitive.
    if (m_config.transferSecret.empty() || !account || !password || m_config.transferAccount != account ||
        m_config.transferSecret != password)
      return FailWithDescription(2002, L"The service account was refused");
    m_context = contextID ? contextID : L"";
    // The server's certificate is fetched before any session and needs no
    // directory; a session's transfers check it over the session's channel.
    if (!m_context.empty() && ConnectDirectory(m_directory, server ? server : L"", 389) != LDAP_SUCCESS)
      return FailWithDescription(2001, L"The server does not answer");
    m_connected = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ReceiveFile(BSTR contextID, BSTR, BSTR serverPath, BSTR localPath) override {
    // The path goes along because the server's certificate may be fetched without a session.
    if (!Ready(contextID, serverPath))
      return E_ACCESSDENIED;
    std::wstring source = ServerFile(serverPath, m_config.fileRoot);
    if (!InsideFileSpace(source, m_config.fileRoot) || !localPath)
      return FailWithDescription(2004, L"The path is outside the server's files");
    if (!CopyFileW(source.c_str(), localPath, FALSE))
      return FailWithDescription(2005, L"The file cannot be copied");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SendFile(BSTR contextID, BSTR, BSTR localPath, BSTR serverPath) override {
    // No path is passed, so the certificate exception does not apply and sending always needs a
    // session.
    if (!Ready(contextID))
      return E_ACCESSDENIED;
    std::wstring target = serverPath ? serverPath : L"";
    if (!InsideFileSpace(target, m_config.fileRoot) || !localPath)
      return FailWithDescription(2004, L"The path is outside the server's files");
    // Folders are created only after the path check, so a refused path leaves nothing behind.
    MakeFolders(target);
    if (!CopyFileW(localPath, target.c_str(), FALSE))
      return FailWithDescription(2005, L"The file cannot be copied");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SendMMFSRecord(BSTR contextID, BSTR, BSTR localFile, BSTR destination, LONG record,
                                           LONG kind, LONG) override {
    if (!Ready(contextID))
      return E_ACCESSDENIED;
    // Record 7 of kind 2 under "C:\srv\m" becomes "C:\srv\m\R7.TIF"; any other kind gets ".WAV".
    // The path check covers the finished name.
    std::wstring target = std::wstring(destination ? destination : L"") + L"\\R" + std::to_wstring(record) +
                          (kind == 2 ? L".TIF" : L".WAV");
    if (!InsideFileSpace(target, m_config.fileRoot) || !localFile)
      return FailWithDescription(2004, L"The path is outside the server's files");
    MakeFolders(target);
    if (!CopyFileW(localFile, target.c_str(), FALSE))
      return FailWithDescription(2005, L"The file cannot be copied");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTimeStamp(BSTR contextID, BSTR, BSTR serverPath, BSTR stampFile) override {
    if (!Ready(contextID, serverPath))
      return E_ACCESSDENIED;
    FILETIME time;
    // The server's file is looked up first, so a missing one leaves an existing stamp file
    // untouched.
    if (!Stamp(serverPath, time) || !stampFile)
      return FailWithDescription(2006, L"No such file");
    HANDLE file = CreateFileW(stampFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      return FailWithDescription(2007, L"The stamp cannot be written");
    DWORD written = 0;
    // The stamp is the raw FILETIME, the form CompareTimeStamp reads back.
    WriteFile(file, &time, sizeof time, &written, nullptr);
    CloseHandle(file);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CompareTimeStamp(BSTR contextID, BSTR, BSTR stampFile, BSTR serverPath,
                                             LONG* same) override {
    if (!same)
      return E_POINTER;
    *same = 0;
    if (!Ready(contextID, serverPath))
      return E_ACCESSDENIED;
    FILETIME now, stored = {};
    if (!Stamp(serverPath, now))
      return FailWithDescription(2006, L"No such file");
    // A missing or short stamp file is no error: the call succeeds with 0, meaning the copies
    // differ. Otherwise the times must agree exactly, not merely be newer or older.
    HANDLE file = CreateFileW(stampFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD read = 0;
      ReadFile(file, &stored, sizeof stored, &read, nullptr);
      CloseHandle(file);
      *same = read == sizeof stored && CompareFileTime(&now, &stored) == 0;
    }
    return S_OK;
  }

private:
  // Lets a call through in two cases: without a context only for the server's certificate,
  // otherwise with the context of Connect and a session the directory still knows. It sets the
  // error description itself.
  bool Ready(BSTR contextID, BSTR serverPath = nullptr) {
    if (m_connected && (!contextID || !*contextID) && IsServerCertificate(serverPath))
      return true;
    std::wstring user;
    if (!m_connected || !contextID || m_context != contextID ||
        !LookUpSession(m_directory, m_config.suffix, m_context, user)) {
      FailWithDescription(2003, L"Unknown session");
      return false;
    }
    return true;
  }
  // Applies the same path mapping and check as ReceiveFile, so timestamps cannot be read outside
  // the root either.
  bool Stamp(BSTR serverPath, FILETIME& time) {
    std::wstring path = ServerFile(serverPath, m_config.fileRoot);
    if (!InsideFileSpace(path, m_config.fileRoot))
      return false;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
      return false;
    time = data.ftLastWriteTime;
    return true;
  }

  // Opened only when Connect was given a context.
  Directory m_directory;
  ServerConfig m_config;
  std::wstring m_context;
  bool m_connected = false;
};

class PwdEncoder : public DispatchObject<IPwdEncoder> {
public:
  PwdEncoder() : DispatchObject({IID_IPwdEncoder}) {}
  // The encoded form: sixteen hex digits of a one-way digest.
  HRESULT STDMETHODCALLTYPE Encode(BSTR password, BSTR* encoded) override {
    if (!encoded)
      return E_POINTER;
    *encoded = nullptr;
    std::string bytes = WideToUtf8(password ? password : L"");
    // The product wraps at 64 bits. Each byte is mixed in before the multiplication, so the order
    // of the characters matters, and a null password encodes like an empty one.
    unsigned long long hash = 1469598103934665603ull;
    for (unsigned char ch : bytes) {
      hash ^= ch;
      hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminator; the format pads with leading zeros, so the length is
    // constant.
    wchar_t text[17];
    swprintf(text, 17, L"%016llX", hash);
    *encoded = SysAllocString(text);
    return S_OK;
  }
};

} // namespace

// The new object already counts one reference, which belongs to the caller and is given up with
// Release.
IUnknown* CreateFileTransfer() { return static_cast<IAOSFileTransfer*>(new FileTransfer()); }
IUnknown* CreatePwdEncoder() { return static_cast<IPwdEncoder*>(new PwdEncoder()); }
