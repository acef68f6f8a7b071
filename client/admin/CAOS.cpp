/*
 * Carries administration requests and file transfers to the server through COM components. A
 * wizard operation gets its object from ConnectedWizard and a file operation from Transfer; both
 * hand back a connected object that the caller must release, or a null pointer with a failure
 * code. Init stores the context id, server and user that these calls read, so it comes first,
 * though GetLdapSuffix can borrow the server name from CLDAP. The file methods check the local
 * path before they open a connection. LogComError turns the description that COM holds for the
 * thread into a log line.
 */
#include "CAOS.h"

#include "CLDAP.h"
#include "Log.h"
#include "ProgDir.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A static inside the function is built at the first call, so code that runs during static
// initialisation elsewhere still finds it ready.
std::unique_ptr<CAOS>& Holder() {
  static std::unique_ptr<CAOS> instance;
  return instance;
}

// Owns a BSTR for the length of a COM call. A null text becomes an empty one, so an unset m_server
// or m_user goes out as an empty string. Copying is barred because two owners would free the same
// string.
class Arg {
public:
  explicit Arg(const char* text) : m_text(NarrowToBstr(text ? text : "")) {}
  explicit Arg(const wchar_t* text) : m_text(SysAllocString(text ? text : L"")) {}
  ~Arg() { SysFreeString(m_text); }
  Arg(const Arg&) = delete;
  Arg& operator=(const Arg&) = delete;
  operator BSTR() const { return m_text; }

private:
  BSTR m_text;
};

// COM must already be initialised on the calling thread. On success the caller owns one reference.
// The pointer is cleared first, so a failed ProgID lookup leaves a null that callers can test.
template <class T> HRESULT CreateByProgID(const wchar_t* progID, const IID& iid, T** object) {
  *object = nullptr;
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(progID, &clsid);
  if (FAILED(hr))
    return hr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(object));
}

// Holds the caller's pointer by reference and releases the object at the end of the scope, early
// returns and exceptions included. It is set up as soon as the object has been obtained.
template <class T> struct Releaser {
  T*& object;
  ~Releaser() {
    if (object)
      object->Release();
    object = nullptr;
  }
};

// A null value clears the field. The old string is freed before the copy is made, so value must
// not point into field itself.
void ReplaceText(BSTR& field, const wchar_t* value) {
  SysFreeString(field);
  field = value ? SysAllocString(value) : nullptr;
}

} // namespace

CAOS& CAOS::Instance() {
  if (!Holder())
    Holder().reset(new CAOS());
  return *Holder();
}

bool CAOS::HasInstance() { return Holder() != nullptr; }

void CAOS::DeleteInstance() { Holder().reset(); }

CAOS::~CAOS() {
  SysFreeString(m_server);
  SysFreeString(m_contextID);
  SysFreeString(m_user);
  SysFreeString(m_appID);
}

// The context id is replaced on every call, and a null clears it, whereas a null server or user
// keeps the earlier text.
JXResultCode CAOS::Init(const wchar_t* contextID, const wchar_t* server, const wchar_t* user) {
  try {
    ReplaceText(m_contextID, contextID);
    if (server)
      ReplaceText(m_server, server);
    if (user)
      ReplaceText(m_user, user);
    return JX_RC_OK;
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CAOS::Init Unhandled exception.\n");
    return JX_RC_FAILURE;
  }
}

// The text is allocated once and belongs to this object: callers must not free it or keep it
// beyond DeleteInstance.
const wchar_t* CAOS::GetApplicationID() {
  if (!m_appID)
    m_appID = SysAllocString(L"32");
  return m_appID;
}

HRESULT CAOS::CreateWizard(IAOSConfigWizard** wizard) {
  return CreateByProgID(JX_PROGID_CONFIG_WIZARD, IID_IAOSConfigWizard, wizard);
}

// On success the caller owns the wizard and must release it; on failure *wizard is null and there
// is nothing to release. The operation name goes into the log and also selects the wording of a
// connect failure.
JXResultCode CAOS::ConnectedWizard(const char* operation, IAOSConfigWizard** wizard, bool emptyContext) {
  HRESULT hr = CreateWizard(wizard);
  if (FAILED(hr) || !*wizard) {
    LogMessage(JX_LOG_ERRORS, "%s - config wiz client could not be instantiated, hr=%x\n", operation,
               static_cast<unsigned>(hr));
    return JX_RC_FAILURE;
  }
  Arg context(emptyContext ? L"" : m_contextID), app(GetApplicationID()), server(m_server);
  hr = (*wizard)->Connect(context, app, server);
  if (FAILED(hr)) {
    // A failed ping gets one short line without the COM details. The choice hangs on this exact
    // text, so it has to match the name that Ping passes.
    if (strcmp(operation, "CAOS::Ping") == 0) {
      LogMessage(JX_LOG_ERRORS, "CAOS::Ping Couldn't connect to Velmora Server\n");
    } else {
      LogComError(operation);
      LogMessage(JX_LOG_ERRORS, "%s - config wiz client failed to connect to %s, hr=%x\n", operation,
                 BstrToCString(m_server).c_str(), static_cast<unsigned>(hr));
    }
    (*wizard)->Release();
    *wizard = nullptr;
    return JX_RC_FAILURE;
  }
  return JX_RC_OK;
}

JXResultCode CAOS::CleanUpDeleted() {
  IAOSConfigWizard* wizard = nullptr;
  if (ConnectedWizard("CAOS::CleanUpDeleted", &wizard) != JX_RC_OK)
    return JX_RC_FAILURE;
  Releaser<IAOSConfigWizard> release{wizard};
  Arg context(m_contextID), user(m_user);
  if (FAILED(wizard->CleanUpDeleted(context, user, 0))) {
    LogComError("CAOS::CleanUpDeleted");
    return JX_RC_FAILURE;
  }
  return JX_RC_OK;
}

JXResultCode CAOS::StartVersionManager() {
  IAOSConfigWizard* wizard = nullptr;
  if (ConnectedWizard("CAOS::StartVersionManager", &wizard) != JX_RC_OK)
    return JX_RC_FAILURE;
  Releaser<IAOSConfigWizard> release{wizard};
  Arg context(m_contextID), user(m_user);
  if (FAILED(wizard->StartVersionManager(context, user, 0, 0))) {
    LogComError("CAOS::StartVersionManager");
    return JX_RC_FAILURE;
  }
  return JX_RC_OK;
}

JXResultCode CAOS::GetLdapSuffix(CString& suffix) {
  try {
    // Without a server of its own the object takes the one CLDAP holds, and keeps it for later
    // calls. HasInstance is asked first because Instance would create a CLDAP object, with its
    // component, just for this question.
    if (!m_server && CLDAP::HasInstance() && !CLDAP::Instance().ServerName().IsEmpty()) {
      BSTR server = NarrowToBstr(CLDAP::Instance().ServerName());
      ReplaceText(m_server, server);
      SysFreeString(server);
    }
    IAOSConfigWizard* wizard = nullptr;
    // The true asks for an empty context id in the connect, even when m_contextID is set.
    if (ConnectedWizard("CAOS::GetLdapSuffix", &wizard, true) != JX_RC_OK)
      return JX_RC_FAILURE;
    Releaser<IAOSConfigWizard> release{wizard};
    BSTR text = nullptr;
    if (FAILED(wizard->GetLdapSuffix(&text))) {
      LogComError("CAOS::GetLdapSuffix");
      return JX_RC_FAILURE;
    }
    suffix = BstrToCString(text);
    SysFreeString(text);
    return JX_RC_OK;
  } catch (...) {
    LogMessage(JX_LOG_ERRORS, "CAOS::GetLdapSuffix - threw exception\n");
    return JX_RC_FAILURE;
  }
}

// A count of zero is accepted. With a negative count or a null appID nothing is written; after
// that check *appID is -1 until the server's number has arrived, so a failure cannot leave an old
// number behind.
JXResultCode CAOS::GetUnusedAppID(int32_t count, int32_t* appID) {
  if (count < 0 || !appID)
    return JX_RC_FAILURE;
  *appID = -1;
  IAOSConfigWizard* wizard = nullptr;
  if (ConnectedWizard("CAOS::GetUnusedAppID", &wizard) != JX_RC_OK)
    return JX_RC_FAILURE;
  Releaser<IAOSConfigWizard> release{wizard};
  Arg context(m_contextID), user(m_user);
  LONG id = -1;
  if (FAILED(wizard->GetUnusedAppID(context, user, count, &id))) {
    LogComError("CAOS::GetUnusedAppID");
    return JX_RC_FAILURE;
  }
  *appID = id;
  return JX_RC_OK;
}

JXResultCode CAOS::GetSwitchType(int16_t* switchType) {
  IAOSConfigWizard* wizard = nullptr;
  if (ConnectedWizard("CAOS::GetSwitchType", &wizard) != JX_RC_OK)
    return JX_RC_FAILURE;
  Releaser<IAOSConfigWizard> release{wizard};
  Arg context(m_contextID), user(m_user);
  IAOSKeycode* keycode = nullptr;
  if (FAILED(wizard->GetKeycode(context, user, &keycode)) || !keycode) {
    LogComError("CAOS::GetSwitchType->GetKeycode");
    return JX_RC_FAILURE;
  }
  // Declared after the wizard's releaser and so destroyed before it: the keycode object goes
  // first, then the wizard that supplied it.
  Releaser<IAOSKeycode> releaseKeycode{keycode};
  SHORT value = 0;
  if (FAILED(keycode->get_SwitchType(&value))) {
    LogComError("CAOS::GetSwitchType->SwitchType");
    return JX_RC_FAILURE;
  }
  // The component's 1 becomes 2 and any other value becomes 1, so 0 and 5 both give 1. A null
  // switchType drops the answer, but the query has still been made.
  if (switchType)
    *switchType = value == 1 ? 2 : 1;
  return JX_RC_OK;
}

// A successful connect is the whole test, so the wizard is released at once without a further
// call.
JXResultCode CAOS::Ping() {
  IAOSConfigWizard* wizard = nullptr;
  if (ConnectedWizard("CAOS::Ping", &wizard) != JX_RC_OK)
    return JX_RC_FAILURE;
  wizard->Release();
  return JX_RC_OK;
}

// Both failure texts are printf formats with fixed arguments: createFailure receives the HRESULT
// alone, connectFailure the server name and then the HRESULT. A new caller must keep to these
// placeholders. On success the caller owns *transfer; on failure it is null.
JXResultCode CAOS::Transfer(const char* operation, IAOSFileTransfer** transfer, const char* createFailure,
                            const char* connectFailure) {
  HRESULT hr = CreateByProgID(JX_PROGID_FILE_TRANSFER, IID_IAOSFileTransfer, transfer);
  if (FAILED(hr) || !*transfer) {
    LogMessage(JX_LOG_ERRORS, createFailure, static_cast<unsigned>(hr));
    return JX_RC_FAILURE;
  }
  CString account, password;
  if (!ReadTransferAccount(account, password)) {
    LogMessage(JX_LOG_ERRORS, "%s, the file transfer account is not set up\n", operation);
    (*transfer)->Release();
    *transfer = nullptr;
    return JX_RC_FAILURE;
  }
  Arg context(m_contextID), app(GetApplicationID()), name(account), secret(password), server(m_server);
  // The narrow password can be wiped here because secret already holds the wide copy that Connect
  // needs.
  SecureZeroMemory(const_cast<char*>(password.c_str()), password.GetLength());
  hr = (*transfer)->Connect(context, app, name, secret, server);
  // Wiped before hr is looked at, so that success and failure are both covered. The length is in
  // bytes, not characters: a password of 8 characters clears 16 bytes.
  SecureZeroMemory(static_cast<BSTR>(secret), SysStringByteLen(secret));
  if (FAILED(hr)) {
    LogComError(operation);
    LogMessage(JX_LOG_ERRORS, connectFailure, BstrToCString(m_server).c_str(), static_cast<unsigned>(hr));
    (*transfer)->Release();
    *transfer = nullptr;
    return JX_RC_FAILURE;
  }
  return JX_RC_OK;
}

namespace {

// The local file of an application in the program folder, or false when the
// name would leave the folder or the path is too long.
bool LocalProgramPath(const char* key, const char* name, const char* extension, CString& path, JXResultCode& rc) {
  char folder[JX_PROGDIR_SIZE] = {};
  rc = ReadProgDir(folder, key);
  if (rc != JX_RC_OK)
    return false;
  // From here a refusal is this function's own and gives the general failure; an error from
  // ReadProgDir above keeps its own code in rc.
  rc = JX_RC_FAILURE;
  CString file = CString(name) + extension;
  // The check runs on name and extension joined, since the joined text is what becomes the file.
  if (!IsSafeFileName(file))
    return false;
  path = CString(folder) + file;
  // 259 characters and the closing null fill the 260 of MAX_PATH.
  if (path.GetLength() > 259)
    return false;
  rc = JX_RC_OK;
  return true;
}

// Turns doubled backslashes into single ones, so a path that arrives as C:\\Apps\\12 goes to the
// component as C:\Apps\12.
CString SingleBackslashes(const char* serverPath) {
  CString path(serverPath);
  path.Replace("\\\\", "\\");
  return path;
}

} // namespace

JXResultCode CAOS::SendFileToServer(const char* key, const char* name, const char* serverPath, const char* extension) {
  LogMessage(JX_LOG_OPERATIONS, "CAOS::SendFileToServer, App: %s\n", name ? name : "");
  if (!name || !serverPath)
    return JX_RC_FAILURE;
  CString local;
  JXResultCode rc;
  // The path is settled before any component is created, and rc tells the caller whether the
  // folder or the name was the trouble.
  if (!LocalProgramPath(key, name, extension, local, rc))
    return rc;
  CString target = SingleBackslashes(serverPath);
  if (!m_server) {
    LogMessage(JX_LOG_ERRORS, "CAOS::SendFileToServer, Server name is NULL!\n");
    return JX_RC_FAILURE;
  }
  IAOSFileTransfer* transfer = nullptr;
  if (Transfer("CAOS::SendFileToServer", &transfer,
               "CAOS::SendFileToServer, Failed to created file transfer object hr = 0x%x\n",
               "CAOS::SendFileToServer - file transfer client failed to connect to %s, hr=%x\n") != JX_RC_OK)
    return JX_RC_FAILURE;
  Releaser<IAOSFileTransfer> release{transfer};
  Arg context(m_contextID), user(m_user), from(local), to(target);
  if (FAILED(transfer->SendFile(context, user, from, to))) {
    LogComError("CAOS::SendFileToServer");
    return JX_RC_FAILURE;
  }
  LogMessage(JX_LOG_DETAILS, "CAOS::SendFileToServer, \n\t>> Sent: %s \n\t>> To: %s\n", local.c_str(), serverPath);
  return JX_RC_OK;
}

JXResultCode CAOS::SendFileToClient(const char* key, const char* name, const char* serverPath, const char* extension) {
  LogMessage(JX_LOG_OPERATIONS, "CAOS::SendFileToClient, AppName %s\n", name ? name : "");
  if (!name || !serverPath) {
    LogMessage(JX_LOG_ERRORS, "CAOS::SendFileToClient, sourceServerName %s, ClientAppName %s\n",
               serverPath ? serverPath : "", name ? name : "");
    return JX_RC_FAILURE;
  }
  CString local;
  JXResultCode rc;
  if (!LocalProgramPath(key, name, extension, local, rc))
    return rc;
  CString source = SingleBackslashes(serverPath);
  if (!m_server) {
    LogMessage(JX_LOG_ERRORS, "CAOS::SendFileToClient, Server name is NULL!\n");
    return JX_RC_FAILURE;
  }
  IAOSFileTransfer* transfer = nullptr;
  if (Transfer("CAOS::SendFileToClient", &transfer,
               "CAOS::SendFileToClient, failed to created file transfer object, hr=%x\n",
               "CAOS::SendFileToClient - file transfer client failed to connect to %s, hr=%x\n") != JX_RC_OK)
    return JX_RC_FAILURE;
  Releaser<IAOSFileTransfer> release{transfer};
  // The file comes into a side file first, so that the old copy goes only
  // once the new one is here.
  CString incoming = local + ".incoming";
  // A side file left by an interrupted transfer is removed before the new one arrives.
  DeleteFileA(incoming);
  Arg context(m_contextID), user(m_user), from(source), to(incoming);
  if (FAILED(transfer->ReceiveFile(context, user, from, to))) {
    LogComError("CAOS::SendFileToClient");
    DeleteFileA(incoming);
    return JX_RC_FAILURE;
  }
  // Both names lie in the same folder, so this is a rename within one volume. The flag is needed
  // because an earlier copy may exist; if the move fails, the side file is dropped.
  if (!MoveFileExA(incoming, local, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(incoming);
    return JX_RC_FAILURE;
  }
  LogMessage(JX_LOG_DETAILS, "CAOS::SendFileToClient, \n\t>> Received: %s \n\t>> At: %s\n", serverPath, local.c_str());
  return JX_RC_OK;
}

JXResultCode CAOS::SendMMFSRecord(const char* localFile, const char* destination, int32_t mediaType, int32_t record) {
  if (!localFile || !destination) {
    LogMessage(JX_LOG_ERRORS, "CAOS::SendMMFSRecord, invalid source or destination path");
    return JX_RC_FAILURE;
  }
  IAOSFileTransfer* transfer = nullptr;
  if (Transfer("CAOS::SendMMFSRecord", &transfer, "CAOS::SendMMFSRecord, Failed to transfer MMFS file hr = 0x%x\n",
               "CAOS::SendMMFSRecord - file transfer client failed to connect to %s, hr=%x\n") != JX_RC_OK)
    return JX_RC_FAILURE;
  Releaser<IAOSFileTransfer> release{transfer};
  Arg context(m_contextID), user(m_user), from(localFile), to(destination);
  // A mediaType of 15 is passed as 2 and any other as 1.
  if (FAILED(transfer->SendMMFSRecord(context, user, from, to, record, mediaType == 15 ? 2 : 1, 2))) {
    LogComError("CAOS::SendMMFSRecord");
    return JX_RC_FAILURE;
  }
  LogMessage(JX_LOG_DETAILS, "CAOS::SendMMFSRecord, \n\t>> Sent: %s \n\t>> To: %s\\R%d.\n", localFile, destination,
             record);
  return JX_RC_OK;
}

// Call this right after the failed COM call: GetErrorInfo takes the thread's error object away, so
// a second call for the same failure finds nothing and logs nothing.
void CAOS::LogComError(const char* operation) {
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK || !info)
    return;
  BSTR description = nullptr;
  if (SUCCEEDED(info->GetDescription(&description)) && description) {
    CString text = BstrToCString(description);
    // The description is split at its first '#': "1042#No entry" gives code 1042 and text "No
    // entry". Without a '#' the whole description stands in both places.
    int hash = text.Find('#');
    CString code = hash < 0 ? text : text.Left(hash);
    CString rest = hash < 0 ? text : text.Mid(hash + 1);
    char line[256];
    if (operation)
      snprintf(line, sizeof line, "Module: %s Code: %s, Text:%s\n", operation, code.c_str(), rest.c_str());
    else
      snprintf(line, sizeof line, "ZEV COM Error: Code: %s, Text:%s\n", code.c_str(), rest.c_str());
    // The text goes in as an argument, not as the format, because a percent sign in the
    // description would otherwise be read as a placeholder.
    LogMessage(JX_LOG_ERRORS, "%s", line);
  }
  SysFreeString(description);
  info->Release();
}
