// The server's certificate for an SSL log-on: a copy per stored system, its
// time stamp, the fingerprint the administrator accepted, and the system's
// entry in the certificate database.

#include "ServerConnection.h"

#include "ComText.h"

#include "CAOS.h"
#include "LoginApp.h"
#include "login_ids.h"

#include <MfcApp.h>

#include <wincrypt.h>
#include <sddl.h>

#include <cstdio>
#include <vector>

namespace {

// A path on the server, not on this machine. It is wide because the file transfer takes it as a
// BSTR; the log formats print it with %S.
const wchar_t* const kServerCertificate = L"d:\\kestrane\\ssl\\Velmora.cer";
// The time stamp file's name is derived from this one by replacing .cer with .ts, so the extension
// has to stay. UpdateSSLDatabase spells the name out itself and must be changed along with it.
const char* const kCertificateFile = "Velmora.cer";
// Three minutes, counted for each run of the tool.
constexpr DWORD kToolLimitMs = 180000;

bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

CString WithSeparator(const CString& folder) {
  return folder.IsEmpty() || folder[folder.GetLength() - 1] == '\\' ? folder : folder + "\\";
}

// The certificate's DER bytes, from a DER or PEM file.
std::vector<BYTE> CertificateBytes(const char* path) {
  // Stays empty when the file cannot be opened. Fingerprint then gives an empty text, which
  // CheckSSLCertificate refuses.
  std::vector<BYTE> bytes;
  FILE* file = fopen(path, "rb");
  if (!file)
    return bytes;
  BYTE buffer[4096];
  size_t read;
  while ((read = fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + read);
  fclose(file);
  DWORD size = 0;
  // This format needs the PEM header lines, so the call fails for a DER file, whose bytes are then
  // returned as read. The first call only asks for the decoded size, the second fills the buffer.
  // Decoding before hashing gives a certificate the same fingerprint in either file form.
  if (CryptStringToBinaryA(reinterpret_cast<const char*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                           CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) {
    std::vector<BYTE> der(size);
    CryptStringToBinaryA(reinterpret_cast<const char*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                         CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr);
    return der;
  }
  return bytes;
}

// SHA-256 of the bytes as hex pairs parted by colons: 0A and FF would give 0A:FF, and a full
// digest gives 32 * 2 + 31 = 95 characters. On failure the text is empty, which a caller must take
// as no fingerprint at all.
CString Fingerprint(const std::vector<BYTE>& der) {
  CString text;
  HCRYPTPROV provider = 0;
  HCRYPTHASH hash = 0;
  if (der.empty() || !CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
    return text;
  BYTE digest[32];
  DWORD size = sizeof digest;
  if (CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash) &&
      CryptHashData(hash, der.data(), static_cast<DWORD>(der.size()), 0) &&
      CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0)) {
    // Room for a colon, two digits and the terminator.
    char pair[4];
    for (DWORD i = 0; i < size; ++i) {
      snprintf(pair, sizeof pair, i ? ":%02X" : "%02X", digest[i]);
      text += pair;
    }
  }
  if (hash)
    CryptDestroyHash(hash);
  CryptReleaseContext(provider, 0);
  return text;
}

// The first line of the file, or an empty text when there is none. The stored fingerprint ends
// with a newline, which has to be trimmed or the comparison with a fresh one would always fail.
CString ReadLine(const char* path) {
  char line[256] = {};
  if (FILE* file = fopen(path, "r")) {
    if (!fgets(line, sizeof line, file))
      line[0] = '\0';
    fclose(file);
  }
  CString text = line;
  text.TrimRight();
  return text;
}

// Runs the certificate tool of the installation folder and waits for it; its exit code, or -1.
int RunTool(const CString& binDir, const CString& arguments) {
  // The path is passed both as the application and, in quotes, as the first word of the command
  // line, so a folder name with spaces is not split.
  CString program = WithSeparator(binDir) + "certutil.exe";
  CString line = CString("\"") + program + "\" " + arguments;
  STARTUPINFOA startup = {sizeof startup};
  PROCESS_INFORMATION process = {};
  // CreateProcess takes the command line as a writable buffer, hence GetBuffer, with a
  // ReleaseBuffer on both paths.
  if (!CreateProcessA(program, line.GetBuffer(line.GetLength() + 1), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process)) {
    line.ReleaseBuffer();
    return -1;
  }
  line.ReleaseBuffer();
  // Stays -1 when the tool outlasts the limit, so a timeout looks to the caller like a failed
  // start.
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, kToolLimitMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// A new file in the temporary folder that only the current user may open,
// removed when its handle closes; INVALID_HANDLE_VALUE on failure.
HANDLE OpenPasswordFile(char* path) {
  // path needs room for MAX_PATH characters. The caller owns the returned handle and must keep it
  // open for as long as the tool needs the file.
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
    return INVALID_HANDLE_VALUE;
  std::vector<BYTE> user(256);
  DWORD size = 0;
  char* sid = nullptr;
  bool known = GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size) &&
               ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid);
  CloseHandle(token);
  if (!known)
    return INVALID_HANDLE_VALUE;
  // D:P makes an access list that takes over no rights from the folder; its single entry gives
  // full access to this user's SID.
  CString descriptor = CString("D:P(A;;FA;;;") + sid + ")";
  LocalFree(sid);
  SECURITY_ATTRIBUTES security = {sizeof security, nullptr, FALSE};
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptor, SDDL_REVISION_1, &security.lpSecurityDescriptor,
                                                            nullptr))
    return INVALID_HANDLE_VALUE;
  char temp[MAX_PATH] = {};
  HANDLE file = INVALID_HANDLE_VALUE;
  if (GetTempPathA(MAX_PATH, temp) && GetTempFileNameA(temp, "jxp", 0, path)) {
    // The name is taken anew, so that the file is made with this security.
    DeleteFileA(path);
    // CREATE_NEW fails if the name has been taken again since the deletion, so a file made with
    // other rights is not reused.
    file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, &security, CREATE_NEW,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  }
  LocalFree(security.lpSecurityDescriptor);
  return file;
}

} // namespace

// Gives the system's folder below the data directory, without a closing backslash, and creates it
// if needed: C:\Data and the system alpha give C:\Data\alpha. Only the last level is created, so
// the data directory itself must exist.
bool CServerConnection::GenerateCertificatePath(const CString& systemName, CString& folder) {
  SetErrorText("", false);
  WriteLoginLogF("CServerConnection::GenerateCertificatePath -> creating cert path for %s",
                 static_cast<const char*>(systemName));
  // The name becomes a folder and an argument of the tool.
  if (!IsSafeFileName(systemName)) {
    SetError(IDS_NAME_INVALID);
    return false;
  }
  CString dataDir;
  // Tested separately because ReadProductValue would fail as well, and the log would then blame
  // the datadir value.
  if (LoginText(IDS_DATA_KEY).IsEmpty())
    return false;
  if (!ReadProductValue("datadir", dataDir)) {
    WriteLoginLog("CServerConnection::GenerateCertificatePath DataDir registry entry not found!");
    return false;
  }
  folder = WithSeparator(dataDir) + systemName;
  // A folder left by an earlier log-on is the normal case and not an error.
  if (!CreateDirectoryA(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    CString text;
    text.Format("CServerConnection::GenerateCertificatePath -> Could not create directory: %s, rc = %d",
                static_cast<const char*>(folder), static_cast<int>(GetLastError()));
    SetErrorText(text, true);
    return false;
  }
  return true;
}

// Has the side effects of GenerateCertificatePath: the folder is created and the error text reset.
// Success does not mean that the certificate file exists.
bool CServerConnection::GetCertificatePath(const CString& systemName, CString& path) {
  WriteLoginLog("Retrieving SSL certificate path");
  CString folder;
  if (!GenerateCertificatePath(systemName, folder))
    return false;
  path.Format("%s\\%s", static_cast<const char*>(folder), kCertificateFile);
  return true;
}

// changed means that a different fingerprint was accepted earlier; the question then starts with a
// warning. No is the default button, so a stray Enter key refuses the certificate.
bool CServerConnection::AcceptCertificate(const CString& systemName, const CString& fingerprint, bool changed) {
  CString question;
  // The resource text must take two strings in this order, the system's name and then the
  // fingerprint.
  question.Format(LoginText(IDS_CERT_ACCEPT), static_cast<const char*>(systemName),
                  static_cast<const char*>(fingerprint));
  if (changed)
    question = LoginText(IDS_CERT_CHANGED) + question;
  return AfxMessageBoxEx(nullptr, question, LoginText(IDS_CERT_CAPTION),
                         MB_YESNO | (changed ? MB_ICONWARNING : MB_ICONQUESTION) | MB_DEFBUTTON2) == IDYES;
}

// An existing copy is enough unless forced is set and IsNewerCertificate asks for a new one.
// Otherwise the certificate is fetched, its fingerprint compared with the stored one, the
// administrator asked if they differ, and the file added to the database. A refusal or a failed
// database update deletes the copy and its time stamp, because the next call would take the mere
// presence of the file for success.
bool CServerConnection::CheckSSLCertificate(const CString& systemName, bool forced) {
  WriteLoginLog("Checking for SSL certificate");
  CString folder;
  if (!GenerateCertificatePath(systemName, folder))
    return false;
  CString path;
  path.Format("%s\\%s", static_cast<const char*>(folder), kCertificateFile);
  if (!FileExists(path)) {
    SetError(IDS_CERT_MISSING, static_cast<const char*>(path));
  } else {
    // This text lasts only if the check ends here: a comparison or a fetch goes through
    // GenerateCertificatePath, which resets it first.
    SetError(IDS_CERT_EXISTS, static_cast<const char*>(path));
    if (!forced || !IsNewerCertificate(systemName))
      return true;
  }
  if (!RetrieveSSLCertificate(systemName))
    return false;
  // A certificate is trusted only as the administrator accepted it.
  CString fingerprintFile = folder + "\\Velmora.fp";
  CString fingerprint = Fingerprint(CertificateBytes(path));
  CString accepted = ReadLine(fingerprintFile);
  // An empty fingerprint is refused without a question. A match with the stored one passes
  // silently; with nothing stored the question is the plain one, and with a different one stored
  // it carries the warning.
  if (fingerprint.IsEmpty() ||
      (fingerprint != accepted && !AcceptCertificate(systemName, fingerprint, !accepted.IsEmpty()))) {
    DeleteFileA(path);
    CString stamp = path;
    stamp.Replace(".cer", ".ts");
    DeleteFileA(stamp);
    WriteLoginLogF("The certificate of %s was not accepted.", static_cast<const char*>(systemName));
    return false;
  }
  // Stored before the database is updated, so that a retry after a failed update does not ask the
  // administrator again.
  if (fingerprint != accepted) {
    FILE* file = fopen(fingerprintFile, "w");
    if (!file)
      return false;
    fprintf(file, "%s\n", static_cast<const char*>(fingerprint));
    fclose(file);
  }
  if (UpdateSSLDatabase(systemName))
    return true;
  // A certificate that never reached the database is fetched and added again
  // at the next log-on; its accepted fingerprint stays.
  DeleteFileA(path);
  CString stamp = path;
  stamp.Replace(".cer", ".ts");
  DeleteFileA(stamp);
  return false;
}

// Creates the COM transfer object and connects it to the system's server. The caller owns the
// returned reference and must release it; null means failure, with the error text set. COM must
// already be initialised on the calling thread. operation only names the caller in the messages.
IAOSFileTransfer* CServerConnection::ConnectFileTransfer(const char* operation) {
  IAOSFileTransfer* transfer = nullptr;
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(JX_PROGID_FILE_TRANSFER, &clsid);
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IAOSFileTransfer,
                          reinterpret_cast<void**>(&transfer));
  CString text;
  if (FAILED(hr) || !transfer) {
    text.Format("%s, Failed to created file transfer object hr = 0x%x\n", operation, static_cast<unsigned>(hr));
    SetErrorText(text, true);
    return nullptr;
  }
  CString account, secret;
  ReadTransferAccount(account, secret);
  WideText empty(""), name(account), password(secret), server(m_system.m_serverAddress);
  // The narrow copy of the password is overwritten as soon as the wide one for the call has been
  // made.
  SecureZeroMemory(secret.GetBuffer(secret.GetLength()), static_cast<size_t>(secret.GetLength()));
  hr = transfer->Connect(empty, empty, name, password, server);
  if (FAILED(hr)) {
    LogZEVError(operation);
    text.Format("%s - file transfer client failed to connect to %s, hr=%x\n", operation,
                static_cast<const char*>(m_system.m_serverAddress), static_cast<unsigned>(hr));
    SetErrorText(text, true);
    transfer->Release();
    return nullptr;
  }
  return transfer;
}

// Tells whether the certificate should be fetched again. A time stamp that differs in either
// direction counts, not just a later one. A failed connection or comparison also gives true, so
// CheckSSLCertificate goes on to RetrieveSSLCertificate, whose own failure then ends the check.
bool CServerConnection::IsNewerCertificate(const CString& systemName) {
  CString path;
  if (!GetCertificatePath(systemName, path))
    return false;
  CString stamp = path;
  stamp.Replace(".cer", ".ts");
  bool same = false;
  IAOSFileTransfer* transfer = ConnectFileTransfer("IsNewerCertificate");
  if (!transfer)
    return true;
  WideText empty(""), local(stamp);
  BSTR serverPath = SysAllocString(kServerCertificate);
  {
    LONG flag = 0;
    // A nonzero flag means equal stamps; when the call fails, same stays false.
    if (FAILED(transfer->CompareTimeStamp(empty, empty, local, serverPath, &flag))) {
      LogZEVError("CServerConnection::IsNewerCertificate");
    } else {
      same = flag != 0;
      CString text;
      text.Format("IsNewerCertificate, bSameTimeStamp = %d", static_cast<int>(flag));
      SetErrorText(text, true);
    }
  }
  SysFreeString(serverPath);
  transfer->Release();
  return !same;
}

// Fetches the certificate and then the time stamp that IsNewerCertificate compares at a later
// forced check. The result is true only when both have arrived.
bool CServerConnection::RetrieveSSLCertificate(const CString& systemName) {
  WriteLoginLog("Retrieving SSL certificate.");
  CString folder, path;
  if (!GenerateCertificatePath(systemName, folder) || !GetCertificatePath(systemName, path))
    return false;
  CString stamp = path;
  stamp.Replace(".cer", ".ts");
  IAOSFileTransfer* transfer = ConnectFileTransfer("RetrieveSSLCertificate");
  if (!transfer)
    return false;
  WideText empty(""), local(path), localStamp(stamp);
  BSTR serverPath = SysAllocString(kServerCertificate);
  bool done = false;
  {
    WriteLoginLog("Deleting any existing certificates for this server");
    // The old copy goes first, so that a failed transfer cannot leave it behind to be taken for
    // the new one.
    DeleteFileA(path);
    if (FAILED(transfer->ReceiveFile(empty, empty, serverPath, local))) {
      LogZEVError("CServerConnection::RetrieveSSLCertificate");
    } else {
      CString text;
      text.Format("RetrieveSSLCertificate, \n\t>> Sent: %S \n\t>> To: %s", kServerCertificate,
                  static_cast<const char*>(path));
      SetErrorText(text, true);
      if (FAILED(transfer->GetTimeStamp(empty, empty, serverPath, localStamp))) {
        LogZEVError("CServerConnection::RetrieveSSLCertificate");
      } else {
        text.Format("Retrieved Time Stamp File, \n\t>> Sent time stamp for: %S \n\t>> To: %s", kServerCertificate,
                    static_cast<const char*>(stamp));
        SetErrorText(text, true);
        done = true;
      }
    }
  }
  SysFreeString(serverPath);
  transfer->Release();
  return done;
}

// Enters the certificate in the database of the installation folder, with the system's name as its
// nickname. A database is created if there is none, the password is put into a temporary file, an
// old entry is deleted and the new one added. Once the tool's password file is ready, the exit
// code of the add alone decides the result.
bool CServerConnection::UpdateSSLDatabase(const CString& systemName) {
  if (LoginText(IDS_DATA_KEY).IsEmpty()) {
    WriteLoginLog("CServerConnection::UpdateSSLDatabase Failed to load IDS_DATA_KEY string");
    return false;
  }
  CString binDir, dataDir;
  if (!ReadProductValue("bindir", binDir)) {
    WriteLoginLog("CServerConnection::UpdateSSLDatabase BinDir registry entry not found!");
    return false;
  }
  if (!ReadProductValue("datadir", dataDir)) {
    WriteLoginLog("CServerConnection::UpdateSSLDatabase DataDir registry entry not found!");
    return false;
  }
  // The name becomes part of a path and of a command line, so it is checked here as well and not
  // left to the caller.
  if (!IsSafeFileName(systemName))
    return false;
  // Full paths: the process's current folder stays as it was.
  CString database = binDir;
  if (database.GetLength() > 3 && database[database.GetLength() - 1] == '\\')
    database = database.Left(database.GetLength() - 1);
  CString nickname = CString("\"") + systemName + "\"";
  CString certificate = CString("\"") + WithSeparator(dataDir) + systemName + "\\Velmora.cer\"";
  CString databaseArgument = CString("\"") + database + "\"";
  // These are the newer and the older file format of an NSS certificate database. Either file
  // means that a database is there and must not be created anew.
  if (!FileExists(WithSeparator(binDir) + "cert9.db") && !FileExists(WithSeparator(binDir) + "cert8.db"))
    RunTool(binDir, "-N --empty-password -d " + databaseArgument);

  // The tool reads the database's password from a file: one that only this
  // user may open, that lives for this call only and goes away with its
  // handle, however the run ends.
  char passwordFile[MAX_PATH] = {};
  HANDLE password = OpenPasswordFile(passwordFile);
  if (password == INVALID_HANDLE_VALUE) {
    WriteLoginLog("CServerConnection::UpdateSSLDatabase Failed to create the certificate DB password file.");
    return false;
  }
  CString databasePassword;
  ReadCertDBPassword(databasePassword);
  CString line = databasePassword + "\n";
  DWORD written = 0;
  // The tool opens the file by its name, so the whole line has to be written before the tool
  // starts; a short write counts as a failure.
  bool filled = WriteFile(password, line.c_str(), static_cast<DWORD>(line.GetLength()), &written, nullptr) &&
                written == static_cast<DWORD>(line.GetLength()) && FlushFileBuffers(password);
  // Both texts with the password are overwritten before the result is tested, so this happens on
  // the failure path too.
  SecureZeroMemory(databasePassword.GetBuffer(databasePassword.GetLength()),
                   static_cast<size_t>(databasePassword.GetLength()));
  SecureZeroMemory(line.GetBuffer(line.GetLength()), static_cast<size_t>(line.GetLength()));
  if (!filled) {
    CloseHandle(password);
    return false;
  }

  bool done = false;
  // An exception must not skip the CloseHandle below, which is also what removes the password
  // file.
  try {
    WriteLoginLogF("Deleting server: %s from certificate DB (DB=%s, Cert = %s).", static_cast<const char*>(systemName),
                   static_cast<const char*>(binDir), static_cast<const char*>(certificate));
    // The exit code is not tested, since at the first log-on to a system there is no entry to
    // delete.
    RunTool(binDir, "-D -n " + nickname + " -d " + databaseArgument);
    WriteLoginLogF("Adding server: %s to certificate DB (DB=%s, Cert = %s).", static_cast<const char*>(systemName),
                   static_cast<const char*>(binDir), static_cast<const char*>(certificate));
    // P in the first field marks the certificate as an accepted peer for SSL; the fields for mail
    // and code signing stay empty. -f names the password file.
    int code = RunTool(binDir, "-A -n " + nickname + " -t \"P,,\" -d " + databaseArgument + " -i " + certificate +
                                   " -f \"" + passwordFile + "\"");
    if (code != 0)
      WriteLoginLog("CServerConnection::UpdateSSLDatabase Failed to install SSL certificate to certificate DB.");
    done = code == 0;
  } catch (...) {
    WriteLoginLogF("CServerConnection::UpdateSSLDatabase _tspawnl thrown an exception %s(%d)", __FILE__, __LINE__);
  }
  // Has to come after the last run of the tool, because closing the handle deletes the file that
  // -f names.
  CloseHandle(password);
  return done;
}
