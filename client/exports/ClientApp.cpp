// The library's application object and its entry point.

#include "Log.h"

#include <MfcApp.h>

class CJxczdclsApp : public CWinApp {
public:
  CJxczdclsApp() : CWinApp("Cadenzo") {}
  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override {
    // Closing here writes out what the file still buffers, since LogMessage flushes only at
    // intervals.
    CloseLog();
    return 0;
  }
};

CJxczdclsApp theApp;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Nothing here is done per thread, so the thread notifications are turned off.
    DisableThreadLibraryCalls(instance);
    return AfxDllProcessAttach(instance);
  }
  if (reason == DLL_PROCESS_DETACH)
    AfxDllProcessDetach();
  return TRUE;
}
