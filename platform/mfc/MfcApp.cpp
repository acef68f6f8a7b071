/*
 * Each module keeps one static state, and a thread-local pointer can put another in its place for
 * the current thread. Lookups of the application and the resource handle go through whichever is
 * in force, while attach and detach work on the module's own.
 */
#include "MfcApp.h"

namespace {

// Being local to the function, the state is built on first use, so a global CWinApp can register
// in it during static initialisation.
AFX_MODULE_STATE& OwnState() {
  static AFX_MODULE_STATE state;
  return state;
}

thread_local AFX_MODULE_STATE* t_current = nullptr;

} // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) { OwnState().app = this; }

CWinApp::~CWinApp() {
  // A later application object may have taken the slot, and its entry must survive this
  // destructor.
  if (OwnState().app == this)
    OwnState().app = nullptr;
}

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &OwnState(); }

AFX_MODULE_STATE* AfxGetModuleState() { return t_current ? t_current : &OwnState(); }

CWinApp* AfxGetApp() { return AfxGetModuleState()->app; }

HINSTANCE AfxGetResourceHandle() {
  HINSTANCE instance = AfxGetModuleState()->instance;
  return instance ? instance : GetModuleHandleA(nullptr);
}

// Guards nest by saving the previous pointer, so they must end in reverse order on the thread that
// made them.
AFX_MAINTAIN_STATE::AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state) : m_previous(t_current) { t_current = state; }

AFX_MAINTAIN_STATE::~AFX_MAINTAIN_STATE() { t_current = m_previous; }

BOOL AfxDllProcessAttach(HINSTANCE instance) {
  OwnState().instance = instance;
  // The application object must already exist here for InitInstance to run; its result becomes the
  // attach result.
  if (OwnState().app) {
    OwnState().app->m_hInstance = instance;
    return OwnState().app->InitInstance();
  }
  return TRUE;
}

void AfxDllProcessDetach() {
  if (OwnState().app)
    OwnState().app->ExitInstance();
}
