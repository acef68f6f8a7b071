// The three calls the client library makes of the login library, answered as
// an installed client at a fixed address would; a re-login is refused, and
// counted, so that a test can tell whether the person was asked.

#include <windows.h>

namespace {
LONG g_relogins = 0;
}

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
  InterlockedIncrement(&g_relogins);
  return 1;
}

extern "C" __declspec(dllexport) int __cdecl JXDoubleReloginCount() { return static_cast<int>(g_relogins); }
