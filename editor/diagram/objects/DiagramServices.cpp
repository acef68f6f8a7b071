/*
 * Connects the program objects to the application, its frame and the program clipboard, and lets
 * them work when none of these exists. GetDiagramServices answers the registered implementation or
 * a default without a frame, and the helpers below do nothing when their frame or main window is
 * missing. The default window lookup goes from a screen point down to the framework object bound
 * to the innermost window there.
 */
#include "DiagramServices.h"

#include "RegisteredService.h"

#include <AppMainWindow.h>
#include <owl/owl.h>

namespace {

class StandaloneServices : public DiagramServices {
public:
  DiagramFrameServices* GetMainFrame() override { return nullptr; }
  bool IsOptionSet(uint32_t) override { return false; }
  int32_t GetGridStep() override { return kStandardGridStep; }
  PaletteIconTable* GetCurrentIconTable() override { return nullptr; }
  void UpdateCommandUI() override {}
};

StandaloneServices g_standalone;
DiagramClipboardServices g_emptyClipboard;

void ShowCursorShape(LPCSTR shape) { SetCursor(LoadCursorA(nullptr, shape)); }

} // namespace

DiagramServices* SetDiagramServices(DiagramServices* services) {
  return RegisteredService<DiagramServices>::Set(services);
}

DiagramServices& GetDiagramServices() {
  DiagramServices* registered = RegisteredService<DiagramServices>::Get();
  return registered ? *registered : g_standalone;
}

void BroadcastObjectChange(UIObject* object, int kind, int flags) {
  if (DiagramFrameServices* frame = GetDiagramServices().GetMainFrame())
    frame->BroadcastObjectChange(object, kind, flags);
}

void SendToMainFrame(unsigned int message, uintptr_t wParam, intptr_t lParam) {
  // SendMessageA returns after the window has handled the message, so data behind lParam need only
  // live for this call.
  if (HWND frame = JXGetMainWindow())
    SendMessageA(frame, message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

void DiagramServices::SetCrossCursor() { ShowCursorShape(IDC_CROSS); }

void DiagramServices::SetArrowCursor() { ShowCursorShape(IDC_ARROW); }

void DiagramServices::SetWaitCursor() { ShowCursorShape(IDC_WAIT); }

DiagramClipboardServices* DiagramServices::GetProgramClipboard() { return &g_emptyClipboard; }

owl::TWindow* DiagramFrameServices::WindowAtPoint(const POINT& screenPoint) {
  HWND window = WindowFromPoint(screenPoint);
  // WindowFromPoint stops at disabled or hidden children; descend to the
  // innermost visible child under the point.
  while (window) {
    // Converted afresh at each level, because the child search expects coordinates relative to the
    // window being searched.
    POINT client = screenPoint;
    ScreenToClient(window, &client);
    // Disabled children still count, since CWP_SKIPDISABLED is not passed.
    HWND child = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    // The window itself comes back when no child lies under the point, which ends the descent.
    if (!child || child == window)
      break;
    window = child;
  }
  // A window of another thread or process may carry a property of the same
  // name that points into its own address space.
  DWORD process = 0;
  // The order matters: a null window skips the call, and the call fills process before it is
  // compared.
  if (!window || GetWindowThreadProcessId(window, &process) != GetCurrentThreadId() || process != GetCurrentProcessId())
    return nullptr;
  return owl::GetWindowPtr(window);
}
