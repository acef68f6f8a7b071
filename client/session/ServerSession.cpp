/*
 * Brings up, renews and tears down the library's server session, whose settings live in the shared
 * Session() object. Start-up initializes COM and Winsock, then InitCadenzo fills Session(), asks
 * the login library for version and client address, opens the directory client, looks the user up
 * there and starts the administration client with the directory's context id. That order matters,
 * because later stages use what earlier ones produced. Relogin repeats just the two client
 * initializations with a new context id, and the queries at the end go through the same two
 * clients.
 */
#include <winsock2.h>

#include "ServerSession.h"

#include "CAOS.h"
#include "CLDAP.h"
#include "Log.h"
#include "ServerHooks.h"
#include "SessionContext.h"
#include "StateTable.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A missing DLL or export leaves the matching function empty, and callers test for that before the
// call. The module stays loaded, since the returned functions point into it.
JXLoginServices LoadLoginLibrary() {
  JXLoginServices services;
  HMODULE login = LoadLibraryA("jxlogin.dll");
  if (!login)
    return services;
  using TextFn = int(__cdecl*)(char*, int);
  using ReloginFn =
      int(__cdecl*)(const char*, const char*, const char*, const char*, const char*, int, int, char*, char*);
  if (auto version = reinterpret_cast<TextFn>(reinterpret_cast<void*>(GetProcAddress(login, "JXGetCadenzoVersion"))))
    services.getVersion = version;
  if (auto address = reinterpret_cast<TextFn>(reinterpret_cast<void*>(GetProcAddress(login, "JXGetClientIP"))))
    services.getClientIP = address;
  if (auto relogin = reinterpret_cast<ReloginFn>(reinterpret_cast<void*>(GetProcAddress(login, "JXCadenzoRelogin"))))
    services.relogin = relogin;
  return services;
}

// Once set, the DLL is not tried again: after a failed load the services stay empty until
// SetLoginServices supplies others.
bool g_servicesSet = false;

// Null is converted like an empty string. The caller owns the BSTR and must free it with
// SysFreeString.
BSTR Wide(const char* text) { return NarrowToBstr(text ? text : ""); }

// Owns one BSTR for the length of a scope. Copying is deleted because two owners would free the
// same string twice.
struct WideText {
  explicit WideText(const char* text) : value(Wide(text)) {}
  ~WideText() { SysFreeString(value); }
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;
  BSTR value;
};

} // namespace

void SetLoginServices(JXLoginServices services) {
  LoginServices() = std::move(services);
  g_servicesSet = true;
}

JXLoginServices& LoginServices() {
  static JXLoginServices services;
  if (!g_servicesSet) {
    services = LoadLoginLibrary();
    g_servicesSet = true;
  }
  return services;
}

JXSessionSettings CurrentSessionSettings() { return {Session().sslPort, Session().sslLevel}; }

JXResultCode FetchDirectorySuffix(CString& suffix) { return CAOS::Instance().GetLdapSuffix(suffix); }

JXResultCode PingServer() { return CAOS::Instance().Ping(); }

JXResultCode ReloginSession() { return Relogin(); }

JXResultCode StartServerSession(const JXStartArguments& args) {
  HRESULT hr = CoInitialize(nullptr);
  // S_FALSE, the answer when this thread already has COM initialized, counts as success here. A
  // thread already set to the other concurrency model fails.
  if (FAILED(hr))
    return JX_RC_FAILURE;
  LogMessage(JX_LOG_DETAILS, "COM libraries initialized.\n");
  // The system's defaults: calls to and from the server's components are
  // authenticated, and a component may identify the caller but not act as it.
  hr = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IDENTIFY, nullptr,
                            EOAC_NONE, nullptr);
  // COM security can be set just once per process. RPC_E_TOO_LATE means that it is already in
  // force, so the session carries on with the settings it finds.
  if (FAILED(hr) && hr != RPC_E_TOO_LATE)
    return JX_RC_FAILURE;
  LogMessage(JX_LOG_DETAILS, "COM security initialized.\n");
  WSADATA data;
  WSAStartup(MAKEWORD(1, 1), &data);
  LogMessage(JX_LOG_DETAILS, "WinSock Initialized\n");
  LogMessage(JX_LOG_OPERATIONS, "SSL Settings:  Port=%d, Level=%d.\n", args.sslPort, args.sslLevel);
  return InitCadenzo(args);
}

JXResultCode InitCadenzo(const JXStartArguments& args) {
  // The context id stands for the user's login and is never logged.
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::initCadenzo, CustID=%d, ServerIP=%s, UserID=%s.\n", args.customerNumber,
             args.serverAddress ? args.serverAddress : "", args.userID ? args.userID : "");
  JXSessionContext& session = Session();
  // Null arguments become empty strings, so the session holds its own text and the caller's
  // buffers need not outlive this call.
  session.customerNumber = args.customerNumber;
  session.userID = args.userID ? args.userID : "";
  session.lockingPC = "1.1.1.1";
  session.encodedPassword = args.encodedPassword ? args.encodedPassword : "";
  session.systemName = args.systemName ? args.systemName : "";
  session.serverAddress = args.serverAddress ? args.serverAddress : "";
  session.locationID = args.locationID ? args.locationID : "";
  session.sslPort = args.sslPort;
  session.sslLevel = args.sslLevel;

  char version[16] = {}, clientIP[16] = {};
  JXLoginServices& login = LoginServices();
  // The empty-function tests must come first, because calling an empty std::function throws. A
  // login library that could not be loaded therefore ends the start here with JX_RC_FAILURE.
  if (!login.getVersion || !login.getClientIP || login.getVersion(version, sizeof version) != 0 ||
      login.getClientIP(clientIP, sizeof clientIP) != 0) {
    LogMessage(JX_LOG_ERRORS, "JXCadenzoApp::initCadenzo, Failed to get Cadenzo version or client IP address");
    return JX_RC_FAILURE;
  }

  CLDAP& ldap = CLDAP::Instance();
  // These strings live until the function returns; server is used a second time for the
  // administration client below.
  WideText context(args.contextID), server(args.serverAddress), user(args.userID), location(args.locationID),
      wideVersion(version), address(clientIP);
  HRESULT hr = ldap.Init(context.value, server.value, user.value, location.value, wideVersion.value, address.value);
  if (FAILED(hr)) {
    LogMessage(JX_LOG_ERRORS, "JXCadenzoApp::initCadenzo, Failed init of LDAP server, hr=%x.\n",
               static_cast<unsigned>(hr));
    return JX_RC_SERVER_UNAVAILABLE;
  }

  CLDAPFilter userFilter("VELMORAUSER");
  userFilter.AddTerm("usermailboxnum", session.userID.c_str());
  userFilter.AddTerm("locationid", session.locationID.c_str());
  CAttrList userAttributes;
  // The entry is later cut in this order, the first value as the uuid and the second as the mail
  // address, so the names and the NextStringValue calls must change together.
  userAttributes.Add(2, "userid", "usersmtpmailadr");
  CString uuid, smtp;
  hr = ldap.Search(userFilter, userAttributes, 1);
  char* entry = nullptr;
  if (SUCCEEDED(hr))
    hr = ldap.GetNext(&entry);
  // A search that succeeds without an entry means that no such user was found. It is answered like
  // a directory failure, and the logged hr is then a success code.
  if (FAILED(hr) || !entry) {
    LogMessage(JX_LOG_ERRORS, "CAOS::Init - failed to query UUID for User: %s at location: %s, hr = %x.\n",
               session.userID.c_str(), session.locationID.c_str(), static_cast<unsigned>(hr));
    return JX_RC_SERVER_UNAVAILABLE;
  }
  CString text(entry);
  free(entry);
  NextStringValue(text, uuid, JX_SEP_VALUE);
  NextStringValue(text, smtp, JX_SEP_VALUE);

  // The directory's mail address wins. Without one the user ID is the fallback, prefixed with the
  // location's smtpcode unless the location is "2": code 555 and user 1234 give 5551234.
  if (!smtp.IsEmpty()) {
    session.vpimAddress = smtp;
  } else {
    session.vpimAddress = session.userID;
    if (session.locationID != "2") {
      CLDAPFilter locationFilter("NETWLOCATION");
      locationFilter.AddTerm("locationid", session.locationID.c_str());
      CAttrList locationAttributes;
      locationAttributes.Add(1, "smtpcode");
      char* prefix = nullptr;
      hr = ldap.Search(locationFilter, locationAttributes, 1);
      if (SUCCEEDED(hr))
        hr = ldap.GetNext(&prefix);
      // A failed prefix lookup is logged but does not stop the start; the address then stays the
      // bare user ID.
      if (FAILED(hr)) {
        LogMessage(JX_LOG_ERRORS, "CAOS::Init Error retrieving VPIM prefix hr = %d\n", static_cast<int>(hr));
      } else if (prefix) {
        CString code(prefix), value;
        if (NextStringValue(code, value, JX_SEP_VALUE))
          session.vpimAddress = value + session.userID;
      }
      // Covers every path, since prefix is still null after a failed search and free accepts null.
      free(prefix);
    }
  }

  WideText uuidText(uuid);
  // Needs the directory client initialized above, which supplies the context id.
  JXResultCode rc = CAOS::Instance().Init(ldap.ContextID(), server.value, uuidText.value);
  if (rc != JX_RC_OK) {
    LogMessage(JX_LOG_ERRORS, "JXCadenzoApp::initCadenzo, Failed init of ZEV server, rc=%d.\n", rc);
    return JX_RC_SERVER_UNAVAILABLE;
  }
  rc = CAOS::Instance().StartVersionManager();
  if (rc != JX_RC_OK) {
    LogMessage(JX_LOG_ERRORS, "JXCadenzoApp::initCadenzo, Failed to start Version Manager, rc=%d.\n", rc);
    return JX_RC_SERVER_UNAVAILABLE;
  }
  rc = CAOS::Instance().GetSwitchType(&session.switchType);
  if (rc != JX_RC_OK) {
    LogMessage(JX_LOG_ERRORS, "JXCadenzoApp::initCadenzo, Failed to get the switch type, rc=%d.\n", rc);
    return JX_RC_SERVER_UNAVAILABLE;
  }
  // Reached only when every stage succeeded; the failure returns above leave the flag as it was.
  session.started = true;
  // JX_RC_INIT_FLAG also stands for a complete start: the session is already marked as started
  // when it is returned.
  return args.stopAfterInit ? JX_RC_INIT_FLAG : JX_RC_OK;
}

JXResultCode EndServerSession() {
  // Clean-up needs the administration client, so it runs before the client is deleted, and is
  // skipped when there is none.
  if (CAOS::HasInstance())
    CAOS::Instance().CleanUpDeleted();
  EndStateTable();
  // Both clients go before Winsock and COM are shut down, so anything they release on destruction
  // still finds those libraries running.
  CLDAP::DeleteInstance();
  CAOS::DeleteInstance();
  WSACleanup();
  CoUninitialize();
  LogMessage(JX_LOG_DETAILS, "COM libraries uninitialized.\n");
  Session().started = false;
  return JX_RC_OK;
}

JXResultCode Relogin() {
  JXSessionContext& session = Session();
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::Relogin, CustID=%d, ServerIP=%s, UserID=%s\n", session.customerNumber,
             session.serverAddress.c_str(), session.userID.c_str());
  JXLoginServices& login = LoginServices();
  char customer[16];
  snprintf(customer, sizeof customer, "%d", session.customerNumber);
  char contextID[64] = {}, password[64] = {};
  // A missing export counts as a failed login. Otherwise the login library's own code is returned
  // to the caller unchanged.
  int rc = login.relogin ? login.relogin(session.userID, customer, session.systemName, session.serverAddress,
                                         session.locationID, session.sslLevel, session.sslPort, contextID, password)
                         : JX_RC_FAILURE;
  if (rc != 0) {
    LogMessage(JX_LOG_ERRORS, "JXCadenzoApp::Relogin, Relogin failed\n");
    return rc;
  }
  // Forces termination whatever the login library wrote, so at most 63 characters of each buffer
  // are used.
  contextID[sizeof contextID - 1] = '\0';
  password[sizeof password - 1] = '\0';
  session.encodedPassword = password;
  WideText context(contextID);
  // The wide copy already exists, so the narrow context id can be wiped before the directory call
  // and its early return.
  SecureZeroMemory(contextID, sizeof contextID);
  HRESULT hr = CLDAP::Instance().ReInit(context.value);
  if (FAILED(hr)) {
    LogMessage(JX_LOG_ERRORS, "JXCadenzoApp::Relogin, Couldn't reinit LDAP rc=%d\n", static_cast<int>(hr));
    return JX_RC_FAILURE;
  }
  // The directory must be reinitialized first, as its context id is handed on here. Unlike at the
  // start, server address and uuid are passed as null.
  JXResultCode result = CAOS::Instance().Init(CLDAP::Instance().ContextID(), nullptr, nullptr);
  if (result != JX_RC_OK) {
    LogMessage(JX_LOG_ERRORS, "JXCadenzoApp::Relogin, Couldn't reinit ZEV rc=%d\n", result);
    return result;
  }
  LogMessage(JX_LOG_DETAILS, "JXCadenzoApp::Relogin, Relogin succesfull\n");
  return JX_RC_OK;
}

JXResultCode GetServerVersion(char* version, int32_t size) {
  CLDAP& ldap = CLDAP::Instance();
  CLDAPFilter filter("SYSTEMSERVICEPROF");
  filter.AddTerm("sysserviceid", 3);
  CAttrList attributes;
  attributes.Add(1, "vernum");
  if (FAILED(ldap.Search(filter, attributes, 1))) {
    ldap.LogLastError("JXGetServerVersion");
    return JX_RC_SERVER_UNAVAILABLE;
  }
  // Reads until the null entry that ends the results, so the last of several entries wins. With no
  // entry the result is JX_RC_OK and the caller's buffer is untouched.
  for (;;) {
    char* entry = nullptr;
    if (FAILED(ldap.GetNext(&entry))) {
      ldap.LogLastError("JXGetServerVersion (2)");
      return JX_RC_SERVER_UNAVAILABLE;
    }
    if (!entry)
      return JX_RC_OK;
    CString text(entry), value;
    free(entry);
    NextStringValue(text, value, JX_SEP_VALUE);
    // The length includes the terminator: a size of 16 gives at most 15 characters, and a size of
    // 100 is cut to 34, which gives at most 33.
    if (version && size > 0)
      lstrcpynA(version, value, size < JX_SERVER_VERSION_LIMIT ? size : JX_SERVER_VERSION_LIMIT);
  }
}

JXResultCode GetCustProf(int16_t* minPasswordLength) {
  CLDAP& ldap = CLDAP::Instance();
  CLDAPFilter filter("SECURITYPROF");
  CAttrList attributes;
  attributes.Add(1, "minpsswdlen");
  if (FAILED(ldap.Search(filter, attributes, 1))) {
    ldap.LogLastError("JXGetCustProf");
    return JX_RC_FAILURE;
  }
  for (;;) {
    char* entry = nullptr;
    if (FAILED(ldap.GetNext(&entry))) {
      ldap.LogLastError("JXGetCustProf");
      return JX_RC_FAILURE;
    }
    if (!entry)
      return JX_RC_OK;
    // atoi yields 0 for text that does not start with a number. Without any entry the caller's
    // value stays as it was.
    if (minPasswordLength)
      *minPasswordLength = static_cast<int16_t>(atoi(entry));
    free(entry);
  }
}

// All three pointers must be valid, since the log line reads them whatever the query returned.
JXResultCode AdvancedAppEnabled(int32_t* advanced, int32_t* fax, int32_t* speech) {
  JXResultCode rc = CLDAP::Instance().QueryFeatures(advanced, fax, speech);
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::AdvancedAppEnabled, AdvFlag=%d, FaxMess=%d, SpRec=%d.\n", *advanced,
             *fax, *speech);
  return rc;
}

JXResultCode GetUnusedID(int32_t* appID) {
  JXResultCode rc = CAOS::Instance().GetUnusedAppID(1, appID);
  if (rc == JX_RC_OK)
    LogMessage(JX_LOG_DETAILS, "Unused appID generates ID: %d.\n", *appID);
  else
    LogMessage(JX_LOG_ERRORS, "Cannot generate unused appID.\n");
  return rc;
}
