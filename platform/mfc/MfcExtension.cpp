/*
 * Extension modules join a shared chain of resource holders by making CDynLinkLibrary objects,
 * which enter the chain when constructed and leave it when destroyed. AfxInitExtensionModule must
 * come first, since a link copies the module handle at construction.
 */
#include "MfcExtension.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<CDynLinkLibrary*>& Chain() {
  static std::vector<CDynLinkLibrary*> chain;
  return chain;
}
} // namespace

const CRuntimeClass classCObject = {"CObject", nullptr, nullptr};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HINSTANCE instance) {
  module.hModule = instance;
  module.initialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module) {
  // The loop runs over a copy because each delete erases the link from the chain itself. Links
  // must therefore come from new.
  for (CDynLinkLibrary* link : std::vector<CDynLinkLibrary*>(Chain()))
    if (link->m_hModule == module.hModule)
      delete link;
  module.initialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& module) : m_hModule(module.hModule) { Chain().push_back(this); }

CDynLinkLibrary::~CDynLinkLibrary() {
  auto& chain = Chain();
  chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
  HINSTANCE own = AfxGetResourceHandle();
  if (FindResourceA(own, name, type))
    return own;
  for (CDynLinkLibrary* link : Chain())
    if (FindResourceA(link->m_hModule, name, type))
      return link->m_hModule;
  // When no module has the resource, the own handle is returned, so a result alone does not prove
  // that it exists.
  return own;
}
