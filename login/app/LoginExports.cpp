/*
 * Exposes the login library as plain C functions, each run through Guarded, which switches to this
 * module's state and turns an exception into JX_RC_FAILURE so that it does not reach the caller.
 * The login and the relogin show dialogs. A launch first calls the relogin export for a context ID
 * and an encoded password, then hands both to LaunchEditor with the caller's settings. Result
 * texts come back through buffers that the caller owns.
 */
#include "LoginExports.h"

#include "LaunchEditor.h"
#include "LoginApp.h"
#include "LoginDlg.h"
#include "ReloginDlg.h"

#include <jx/JXResultCodes.h>

#include <cstring>

namespace {

// A null argument from a C caller becomes an empty text.
CString Text(const char* text) { return text ? text : ""; }

// The module state lasts until this function returns, so body has to run inside it. When
// JXLaunchCadenzo calls JXCadenzoRelogin the guards nest, and the inner one has already turned an
// exception into a result code.
template <class Body> int Guarded(const char* name, Body body) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  try {
    return body();
  } catch (...) {
    WriteLoginLog(CString("Unhandled exeption in ") + name);
    return JX_RC_FAILURE;
  }
}

} // namespace

extern "C" int __cdecl JXCadenzoLogin() {
  return Guarded("JXCadenzoLogin", []() -> int {
    WriteLoginLog("JXCadenzoLogin");
    CLoginDlg dialog(nullptr);
    return dialog.DoModal() == IDOK ? JX_RC_OK : JX_RC_FAILURE;
  });
}

extern "C" int __cdecl JXCadenzoRelogin(const char* userID, const char* customerID, const char* systemName,
                                        const char* serverAddress, const char* locationID, int sslLevel, int sslPort,
                                        char* contextID, char* encodedPassword) {
  return Guarded("JXCadenzoRelogin", [&]() -> int {
    WriteLoginLog("JXCadenzoRelogin");
    CReloginDlg dialog(Text(userID), Text(customerID), Text(systemName), Text(serverAddress), Text(locationID),
                       sslLevel, sslPort, nullptr);
    // The answer of DoModal is not used: success is judged by the two texts that the dialog leaves
    // behind.
    dialog.DoModal();
    const CString& context = dialog.ContextID();
    const CString& password = dialog.EncodedPassword();
    // Everything is checked before either text is copied, so a failure leaves both buffers
    // untouched. A text of 63 characters still fits with its terminator, one of 64 fails.
    if (context.IsEmpty() || password.IsEmpty() || context.GetLength() >= kLoginResultBufferSize ||
        password.GetLength() >= kLoginResultBufferSize || !contextID || !encodedPassword)
      return JX_RC_FAILURE;
    CopyToBuffer(context, contextID, kLoginResultBufferSize);
    CopyToBuffer(password, encodedPassword, kLoginResultBufferSize);
    return JX_RC_OK;
  });
}

extern "C" int __cdecl JXLaunchCadenzo(const char* systemLocation, const char* systemName, const char* serverAddress,
                                       const char* userID, const char* customerID, char*, const char* locationID, char*,
                                       int sslLevel, int sslPort) {
  return Guarded("JXLaunchCadenzo", [&]() -> int {
    WriteLoginLog("JXLaunchCadenzo");
    char contextID[kLoginResultBufferSize] = {};
    char encodedPassword[kLoginResultBufferSize] = {};
    int rc = JXCadenzoRelogin(userID, customerID, serverAddress, serverAddress, locationID, sslLevel, sslPort,
                              contextID, encodedPassword);
    if (rc != 0)
      return rc;
    JXLaunchSession session;
    session.systemLocation = Text(systemLocation);
    session.systemName = Text(systemName);
    session.serverAddress = Text(serverAddress);
    session.userID = Text(userID);
    session.customerID = Text(customerID);
    session.contextID = contextID;
    session.locationID = Text(locationID);
    session.encodedPassword = encodedPassword;
    session.sslLevel = sslLevel;
    session.sslPort = sslPort;
    // The session must hold its own copies by now, because the local buffers are zeroed before the
    // editor is started.
    SecureZeroMemory(encodedPassword, sizeof encodedPassword);
    SecureZeroMemory(contextID, sizeof contextID);
    return LaunchEditor(session) ? JX_RC_OK : JX_RC_FAILURE;
  });
}

extern "C" int __cdecl JXGetCadenzoVersion(char* buffer, int size) {
  return Guarded("JXGetCadenzoVersion", [&]() -> int {
    CString version;
    // A version of 7 characters needs a size of 8; with less the call fails and the buffer keeps
    // its content.
    if (!CLoginApp::GetCadenzoVersion(version) || !CopyToBuffer(version, buffer, size))
      return JX_RC_FAILURE;
    return JX_RC_OK;
  });
}

extern "C" int __cdecl JXGetClientIP(char* buffer, int size) {
  return Guarded("JXGetClientIP", [&]() -> int {
    CString address;
    // Four numbers of up to three digits and three dots make 15 characters, so a size of 16 is
    // enough for every address.
    if (!CLoginApp::GetClientIP(address) || !CopyToBuffer(address, buffer, size))
      return JX_RC_FAILURE;
    return JX_RC_OK;
  });
}

extern "C" int __cdecl JXLoginLog(const char* text) {
  // Null writes an empty entry. The result is JX_RC_OK even when the entry could not be written,
  // because WriteLoginLog swallows its exceptions.
  return Guarded("JXLoginLog", [&]() -> int {
    WriteLoginLog(text ? text : "");
    return JX_RC_OK;
  });
}
