/*
 * Gives the program objects one access point to the application around them. Calls reach the
 * registered implementation or, without one, a standalone object with neutral answers, and the two
 * senders at the end do nothing when there is no frame or main window.
 */
#include "DiagramServices.h"

#include "RegisteredService.h"

#include <AppMainWindow.h>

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

} // namespace

DiagramServices* SetDiagramServices(DiagramServices* services) {
  return RegisteredService<DiagramServices>::Set(services);
}

// Looked up on each call, so a new registration takes effect at once; callers should not keep the
// reference across one.
DiagramServices& GetDiagramServices() {
  DiagramServices* registered = RegisteredService<DiagramServices>::Get();
  return registered ? *registered : g_standalone;
}

void BroadcastObjectChange(UIObject* object, int kind, int flags) {
  if (DiagramFrameServices* frame = GetDiagramServices().GetMainFrame())
    frame->BroadcastObjectChange(object, kind, flags);
}

void SendToMainFrame(unsigned int message, uintptr_t wParam, intptr_t lParam) {
  if (HWND frame = JXGetMainWindow())
    SendMessageA(frame, message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}
