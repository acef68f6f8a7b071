// The library's entry point.

#include <windows.h>

void WizardModuleAttach(HINSTANCE instance);
void WizardModuleDetach();

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Turns off the notices for threads, since only the process's attach and detach are handled
    // here.
    DisableThreadLibraryCalls(instance);
    WizardModuleAttach(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    WizardModuleDetach();
  }
  return TRUE;
}
