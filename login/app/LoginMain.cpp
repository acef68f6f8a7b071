// The library's one application object and its entry point.

#include "LoginApp.h"

CLoginApp theApp;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    return AfxDllProcessAttach(instance);
  }
  if (reason == DLL_PROCESS_DETACH)
    AfxDllProcessDetach();
  return TRUE;
}
