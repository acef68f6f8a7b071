/*
 * Builds a nest of real windows with a palette manager on top, so that tests can drive the palette
 * and look at what the windows received. A window finds its C++ object through its user data,
 * records a few chosen messages and leaves the rest to Windows. The desk creates its windows from
 * the outside in, because each child needs its parent's handle, and takes them down in a fixed
 * order. Mouse messages are either sent, and handled before the call returns, or posted, and
 * handled once PumpMessages runs.
 */
#include "PaletteTestSupport.h"

#include <PaletteMessages.h>

#include <windowsx.h>

namespace {

// Several desk windows share one class, so a name that is already registered is left as it is.
void RegisterDeskClass(const char* name) {
  WNDCLASSA existing{};
  if (GetClassInfoA(GetModuleHandleA(nullptr), name, &existing))
    return;
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

bool Recorded(UINT msg) {
  return msg == WM_UI_DROPICON || msg == WM_UI_SNAPPOINT || msg == WM_UI_SELECTGROUP || msg == WM_UI_GETCANVAS;
}

} // namespace

RecordingWindow::RecordingWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                                 int height, HWND parent, DWORD exStyle) {
  RegisterDeskClass(className);
  m_hWnd = CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  // The user data is set before the procedure is swapped, so Proc finds its object from its first
  // call. Messages sent during CreateWindowExA went to DefWindowProcA and are not recorded.
  SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
}

RecordingWindow::~RecordingWindow() {
  // Destroying a parent also destroys its children, so the handle may be dead already. Clearing
  // the user data first keeps messages sent during DestroyWindow from reaching an object that is
  // going away.
  if (IsWindow(m_hWnd)) {
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hWnd);
  }
}

std::vector<ReceivedMessage> RecordingWindow::Received(UINT msg) const {
  std::vector<ReceivedMessage> found;
  for (const auto& m : m_received)
    if (m.msg == msg)
      found.push_back(m);
  return found;
}

LRESULT CALLBACK RecordingWindow::Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
  if (self && Recorded(msg)) {
    ReceivedMessage received{msg, wParam, lParam, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
    if (msg == WM_UI_SNAPPOINT) {
      auto* point = reinterpret_cast<POINT*>(lParam);
      // Here lParam is an address, not two packed words. The point is copied before snapping, so
      // the record keeps what the sender asked for.
      received.point = *point;
      if (self->snapStep > 0) {
        // With a step of 8, 29 becomes 29 - 5 = 24, and the sender reads the result from its own
        // POINT.
        point->x -= point->x % self->snapStep;
        point->y -= point->y % self->snapStep;
      }
    }
    self->m_received.push_back(received);
    return 0;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

PaletteDesk::PaletteDesk(int frameX, int frameY) {
  // Test programs run side by side on one Wine desktop: the desk lies above
  // their windows, so that what is under the mouse is the desk's.
  frame = std::make_unique<RecordingWindow>(kDeskFrameClass, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, frameX, frameY,
                                            kFrameWidth, kFrameHeight, nullptr, WS_EX_TOPMOST);
  RECT area;
  GetClientRect(Frame(), &area);
  client = std::make_unique<RecordingWindow>(kDeskPlainClass, "client", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                             area.right, area.bottom, Frame());
  page = std::make_unique<RecordingWindow>(kDeskPlainClass, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                           area.right, area.bottom, Client());
  const RECT& c = kCanvasRect;
  canvas = std::make_unique<RecordingWindow>(kDeskCanvasClass, "canvas", WS_CHILD | WS_VISIBLE, c.left, c.top,
                                             c.right - c.left, c.bottom - c.top, Page());
  const RECT& r = kRulerRect;
  ruler = std::make_unique<RecordingWindow>(kDeskPlainClass, "ruler", WS_CHILD | WS_VISIBLE, r.left, r.top,
                                            r.right - r.left, r.bottom - r.top, Page());
  view.m_hWnd = Frame();
  view.m_hWndMDIClient = Client();
  services = std::make_unique<PaletteServices>(&view);
  manager = std::make_unique<JXTabPaletteMgr>(&view);
  view.m_pPaletteManager = manager.get();
}

PaletteDesk::~PaletteDesk() {
  // The members' own order would release the services before the manager. Here the manager goes
  // while its windows and services still exist, and the last pump empties the queue for the next
  // test.
  manager.reset();
  ruler.reset();
  canvas.reset();
  page.reset();
  client.reset();
  frame.reset();
  services.reset();
  PumpMessages();
}

SIZE PaletteDesk::FrameClientSize() const {
  RECT area;
  GetClientRect(Frame(), &area);
  return {area.right, area.bottom};
}

RECT PaletteDesk::InFrame(HWND hWnd) const {
  RECT r = OnScreen(hWnd);
  MapWindowPoints(nullptr, Frame(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT PaletteDesk::OnScreen(HWND hWnd) {
  RECT r{};
  GetWindowRect(hWnd, &r);
  return r;
}

HWND SendMouse(UINT msg, POINT screen, WPARAM keys) {
  HWND target = GetCapture();
  if (!target)
    target = WindowFromPoint(screen);
  if (!target)
    return nullptr;
  POINT p = screen;
  ScreenToClient(target, &p);
  // The WORD casts keep the low 16 bits, so -3 travels as 0xFFFD and GET_X_LPARAM reads -3 again.
  SendMessageA(target, msg, keys, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
  return target;
}

void PostMouse(HWND target, UINT msg, POINT screen, WPARAM keys) {
  POINT p = screen;
  ScreenToClient(target, &p);
  PostMessageA(target, msg, keys, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A quit message is dropped, so the messages queued behind it still run.
    if (msg.message == WM_QUIT)
      continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
