/*
 * Registers a window under the class name WinHelp looks for, so that help requests arrive here as
 * WM_COPYDATA messages and are stored in order for the test to read. One window at a time can
 * serve, since the class name is fixed.
 */
#include "HelpViewer.h"

#include <cstdint>
#include <cstring>

namespace {

const char* const kViewerClass = "MS_WINHELP";

// What WinHelp sends the viewer's window with WM_COPYDATA.
#pragma pack(push, 1)
struct HelpRequest {
  uint16_t size;
  uint16_t command;
  int32_t data;
  int32_t reserved;
  uint16_t fileOffset;
  uint16_t dataOffset;
};
#pragma pack(pop)

} // namespace

HelpViewerWindow::HelpViewerWindow() {
  WNDCLASSA viewer = {};
  viewer.lpfnWndProc = Proc;
  viewer.hInstance = GetModuleHandleA(nullptr);
  viewer.lpszClassName = kViewerClass;
  RegisterClassA(&viewer);
  m_window = CreateWindowA(kViewerClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, viewer.hInstance, this);
  // Messages sent during creation arrive before this pointer is set; Proc then finds null and
  // leaves them to the default handling.
  SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HelpViewerWindow::~HelpViewerWindow() {
  DestroyWindow(m_window);
  UnregisterClassA(kViewerClass, GetModuleHandleA(nullptr));
}

LRESULT CALLBACK HelpViewerWindow::Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<HelpViewerWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message != WM_COPYDATA || !self)
    return DefWindowProcA(window, message, w, l);
  const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(l);
  if (copy->cbData < sizeof(HelpRequest))
    return FALSE;
  const auto* request = static_cast<const HelpRequest*>(copy->lpData);
  Request seen;
  // Offset 0 means no file name. The search for its end stays inside the data: 60 bytes with
  // offset 16 leave at most 44.
  if (request->fileOffset && request->fileOffset < copy->cbData) {
    const char* file = static_cast<const char*>(copy->lpData) + request->fileOffset;
    seen.file.assign(file, strnlen(file, copy->cbData - request->fileOffset));
  }
  seen.command = request->command;
  // Going through the unsigned type keeps a set top bit from filling the upper half on 64-bit
  // builds.
  seen.data = static_cast<ULONG_PTR>(static_cast<uint32_t>(request->data));
  self->m_requests.push_back(seen);
  return TRUE;
}
