// The extension library's module and its link into the caller's resource chain.

#include "SystemWizard.h"

namespace {
AFX_EXTENSION_MODULE g_wizardModule;
} // namespace

HINSTANCE WizardModule() {
  if (!g_wizardModule.hModule) {
    // Linked into a program instead of loaded as a library: the resources are the program's.
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&WizardModule), &self);
    return self;
  }
  return g_wizardModule.hModule;
}

void WizardModuleAttach(HINSTANCE instance) { AfxInitExtensionModule(g_wizardModule, instance); }
void WizardModuleDetach() { AfxTermExtensionModule(g_wizardModule); }

extern "C" void InitJXSWizard() {
  if (!g_wizardModule.hModule)
    WizardModuleAttach(WizardModule());
  new CDynLinkLibrary(g_wizardModule);
}
