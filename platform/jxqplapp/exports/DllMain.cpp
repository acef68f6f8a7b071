// Entry point of jxqplapp.dll: keeps the module for the library's own strings.

#include "ModelStrings.h"

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    vokmodel::SetModuleInstance(instance);
  }
  return TRUE;
}
