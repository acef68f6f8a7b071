// The three calls the client library makes of the login library, answered as
// an installed client at a fixed address would; a re-login is refused.

#include <windows.h>

extern "C" __declspec(dllexport) int __cdecl JXGetCadenzoVersion(char* buffer, int size) {
  lstrcpynA(buffer, "7.1.0", size);
  return 0;
}

extern "C" __declspec(dllexport) int __cdecl JXGetClientIP(char* buffer, int size) {
  lstrcpynA(buffer, "127.0.0.1", size);
  return 0;
}

extern "C" __declspec(dllexport) int __cdecl JXCadenzoRelogin(const char*, const char*, const char*, const char*,
                                                              const char*, int, int, char*, char*) {
  return 1;
}
