/*
 * Answers the registered services object, or a built-in default that knows just the program's own
 * module, so callers need no null test.
 */
#include "JXAppServices.h"

void JXAppServices::SetArrowCursor() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }
void JXAppServices::SetNoCursor() { SetCursor(LoadCursorA(nullptr, IDC_NO)); }

namespace {

class StandaloneServices : public JXAppServices {
public:
  HINSTANCE GetProgramInstance() override { return GetModuleHandleA(nullptr); }
  HINSTANCE GetBitmapModule() override { return nullptr; }
  JXFrameServices* GetMainFrame() override { return nullptr; }
};

StandaloneServices g_standalone;
JXAppServices* g_registered = nullptr;

} // namespace

// The object is not owned and must outlive its registration; passing the answer back later
// restores the earlier state.
JXAppServices* JXSetAppServices(JXAppServices* services) {
  JXAppServices* previous = g_registered;
  g_registered = services;
  return previous;
}

JXAppServices& JXGetAppServices() { return g_registered ? *g_registered : g_standalone; }
