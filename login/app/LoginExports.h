/*
 * Declares the login library's functions with C linkage, together with the buffer size that the
 * relogin's results need.
 */
#pragma once

// The login library's exports.

#ifdef __cplusplus
extern "C" {
#endif

int __cdecl JXCadenzoLogin();
int __cdecl JXLaunchCadenzo(const char* systemLocation, const char* systemName, const char* serverAddress,
                            const char* userID, const char* customerID, char* contextID, const char* locationID,
                            char* encodedPassword, int sslLevel, int sslPort);
// contextID and encodedPassword are outputs without a size parameter: each must have room for
// kLoginResultBufferSize bytes, and a null for either makes the call fail after the dialog has
// been shown.
int __cdecl JXCadenzoRelogin(const char* userID, const char* customerID, const char* systemName,
                             const char* serverAddress, const char* locationID, int sslLevel, int sslPort,
                             char* contextID, char* encodedPassword);
int __cdecl JXGetCadenzoVersion(char* buffer, int size);
int __cdecl JXGetClientIP(char* buffer, int size);
int __cdecl JXLoginLog(const char* text);

#ifdef __cplusplus
}
#endif

// The relogin's result buffers hold this many bytes, terminator included.
constexpr int kLoginResultBufferSize = 64;
