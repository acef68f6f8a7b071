// Keeps the test prefix's desktop open while the tests run.
//
// Wine closes a desktop one second after its last user process has gone and
// ends its explorer process; a test program that starts in that moment finds
// no desktop (its window creation fails, or user32 fails to start and the
// program ends without a word), and the next one must start a new explorer.
// This program starts the desktop once, with a hidden window of its own, says
// "ready" and waits until the Wine server is ended.
#include <windows.h>

#include <cstdio>

int main() {
  HWND window = CreateWindowExA(0, "STATIC", "wine desktop keeper", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr) {
    std::printf("no window: error %lu\n", GetLastError());
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;)
    Sleep(INFINITE);
}
