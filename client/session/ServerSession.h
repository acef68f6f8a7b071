#pragma once

// Start and end of the library's one server session, the start-up queries and
// the re-login that the directory client's retry asks for.

#include <jx/JXResultCodes.h>

#include <cstdint>
#include <functional>

struct JXStartArguments {
  int32_t customerNumber;
  int32_t stopAfterInit;
  const char* encodedPassword;
  const char* systemName;
  const char* serverAddress;
  const char* userID;
  const char* contextID;
  const char* locationID;
  int32_t sslPort;
  int32_t sslLevel;
};

// What the session needs of the login library.
struct JXLoginServices {
  std::function<int(char* buffer, int size)> getVersion;
  std::function<int(char* buffer, int size)> getClientIP;
  std::function<int(const char* user, const char* customer, const char* system, const char* server,
                    const char* location, int sslLevel, int sslPort, char* contextID, char* encodedPassword)>
      relogin;
};

constexpr int32_t JX_SERVER_VERSION_LIMIT = 34;

// The login library's exports, found beside this library; tests put their own in.
void SetLoginServices(JXLoginServices services);
JXLoginServices& LoginServices();

// JXInitCadenzo after the log and local mode: COM, sockets, then the session core.
JXResultCode StartServerSession(const JXStartArguments& args);
// The session core: directory client, user lookup, VPIM address, administration client.
JXResultCode InitCadenzo(const JXStartArguments& args);
JXResultCode EndServerSession();
JXResultCode Relogin();

JXResultCode GetServerVersion(char* version, int32_t size);
JXResultCode GetCustProf(int16_t* minPasswordLength);
JXResultCode AdvancedAppEnabled(int32_t* advanced, int32_t* fax, int32_t* speech);
JXResultCode GetUnusedID(int32_t* appID);
