/*
 * Binds C++ objects to raw Win32 windows and turns their messages into virtual calls. Create parks
 * its object in one static slot, CreateWindowExA calls back into JXWndProc, and JXDispatchToWindow
 * takes the object from the slot, gives it its handle and enters it in the handle table. Later
 * messages find their object through that table, and the base handlers pass them on to
 * DefWindowProcA. WM_NCDESTROY removes the entry again. Slot, table and creation instance are
 * shared by all windows and have no lock, so creating and dispatching belong on one thread.
 */
#include "JXWnd.h"

#include "JXAssert.h"
#include "JXDC.h"
#include "PaletteMessages.h"

#include <owl/window.h>

#include <map>

// The per-window part of a JXWnd and the state shared by all of them.
class JXWndImpl {
public:
  explicit JXWndImpl(JXWnd* owner) : m_pOwner(owner) {}
  ~JXWndImpl() { delete m_pDC; }

  JXWnd* m_pOwner;
  // The DC cached by GetDC or GetDCEx; null while none is held.
  JXDC* m_pDC = nullptr;

  // The object whose Create is running and whose window has not sent a binding message yet. There
  // is one slot, so two objects cannot wait at once.
  static JXWnd* m_pNextWndToConnect;
  static JXWnd* m_pDesktopWindow;
  static HINSTANCE m_hInstance;
  // A function-local static is built on first use, so the table exists whenever the first window
  // or JXWnd destructor needs it.
  static std::map<HWND, JXWnd*>& Table() {
    static std::map<HWND, JXWnd*> table;
    return table;
  }
};

JXWnd* JXWndImpl::m_pNextWndToConnect = nullptr;
JXWnd* JXWndImpl::m_pDesktopWindow = nullptr;
HINSTANCE JXWndImpl::m_hInstance = nullptr;

namespace {

// Inverse of the LOWORD/HIWORD split in JXDispatchToWindow: x 5 and y 2 give 0x00020005. Negative
// coordinates survive the round trip because their 16 bits are not changed.
LPARAM Words(WORD low, WORD high) { return MAKELPARAM(low, high); }

} // namespace

JXWnd::JXWnd() : m_hWnd(nullptr), m_pImpl(new JXWndImpl(this)) {}

JXWnd::~JXWnd() {
  JX_ASSERT(m_hWnd == 0);
  // A window that outlives its object must not reach it any more.
  auto& table = JXWndImpl::Table();
  // Searches by object, not by handle, because m_hWnd is normally null by now and could not serve
  // as the key. erase hands back the next iterator, which keeps the loop valid while it removes
  // entries.
  for (auto it = table.begin(); it != table.end();)
    it = it->second == this ? table.erase(it) : std::next(it);
  if (JXWndImpl::m_pNextWndToConnect == this)
    JXWndImpl::m_pNextWndToConnect = nullptr;
  delete m_pImpl;
}

LRESULT JXWnd::Default(UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProcA(m_hWnd, msg, wParam, lParam); }

// The system sends WM_NCDESTROY from inside ::DestroyWindow, so the table entry and m_hWnd are
// normally cleared before the call returns.
BOOL JXWnd::DestroyWindow() {
  JX_ASSERT(::IsWindow(m_hWnd));
  BOOL result = ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
  return result;
}

// The base handlers rebuild the message from their split arguments and give it to the system. For
// WM_CLOSE that means the window is destroyed, so an override that wants to keep the window open
// must not call the base.
LRESULT JXWnd::OnClose() { return Default(WM_CLOSE, 0, 0); }
LRESULT JXWnd::OnCreate(LPARAM lParam) { return Default(WM_CREATE, 0, lParam); }
LRESULT JXWnd::OnLButtonDown(WPARAM keys, WORD x, WORD y) { return Default(WM_LBUTTONDOWN, keys, Words(x, y)); }
LRESULT JXWnd::OnLButtonDblClk(WPARAM keys, WORD x, WORD y) { return Default(WM_LBUTTONDBLCLK, keys, Words(x, y)); }
LRESULT JXWnd::OnLButtonUp(WPARAM keys, WORD x, WORD y) { return Default(WM_LBUTTONUP, keys, Words(x, y)); }
LRESULT JXWnd::OnMouseMove(WPARAM keys, WORD x, WORD y) { return Default(WM_MOUSEMOVE, keys, Words(x, y)); }
LRESULT JXWnd::OnNcHitTest(WORD x, WORD y) { return Default(WM_NCHITTEST, 0, Words(x, y)); }
// The default processing validates the update region. An override has to do so too, for instance
// with BeginPaint and EndPaint, or the system keeps sending WM_PAINT.
LRESULT JXWnd::OnPaint() { return Default(WM_PAINT, 0, 0); }
LRESULT JXWnd::OnSize(WPARAM type, WORD cx, WORD cy) { return Default(WM_SIZE, type, Words(cx, cy)); }

LRESULT JXWnd::OnBeginDrag(NMHDR* pnmh) {
  JX_ASSERT(0);
  return Default(WM_NOTIFY, pnmh ? pnmh->idFrom : 0, reinterpret_cast<LPARAM>(pnmh));
}

LRESULT JXWnd::OnSelChange() {
  JX_ASSERT(0);
  return 0;
}

LRESULT JXWnd::OnAddPaletteItem(LPARAM) {
  JX_ASSERT(0);
  return 0;
}

LRESULT JXWnd::OnClearPaletteItems() {
  JX_ASSERT(0);
  return 0;
}

LRESULT JXWnd::OnAddPaletteTab(WPARAM, LPARAM) {
  JX_ASSERT(0);
  return 0;
}

LRESULT JXWnd::OnSelectPaletteTab(WPARAM) {
  JX_ASSERT(0);
  return 0;
}

LRESULT JXWnd::OnResetPalette() {
  JX_ASSERT(0);
  return 0;
}

LRESULT JXWnd::OnCancelMode() { return Default(WM_CANCELMODE, 0, 0); }
LRESULT JXWnd::OnCaptureChanged(HWND hwndNew) {
  return Default(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwndNew));
}

BOOL JXWnd::Create(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                   int height, HWND hwndParent, HMENU hMenu, LPVOID lpParam) {
  JX_ASSERT(JXWndImpl::m_pNextWndToConnect == 0);
  // Must be set before CreateWindowExA, which sends the first messages before it returns; they are
  // bound through this slot.
  JXWndImpl::m_pNextWndToConnect = this;
  JX_ASSERT(::IsWindow(hwndParent));
  // The window is made with its parent's module instance, because a window class is looked up by
  // name and instance together.
  JXWndImpl::m_hInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwndParent, GWLP_HINSTANCE));
  HWND hWnd = CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, hwndParent, hMenu,
                              JXWndImpl::m_hInstance, lpParam);
  // A window that never reached the procedure leaves nobody waiting to be bound.
  if (JXWndImpl::m_pNextWndToConnect == this)
    JXWndImpl::m_pNextWndToConnect = nullptr;
  // Binding has already stored the handle in m_hWnd during the call. On failure both sides are
  // null, since WM_NCDESTROY or a missing binding leaves m_hWnd empty.
  JX_ASSERT(hWnd == m_hWnd);
  return hWnd != nullptr;
}

BOOL JXWnd::GetWindowRect(RECT* rect) const {
  JX_ASSERT(::IsWindow(m_hWnd));
  return ::GetWindowRect(m_hWnd, rect);
}

BOOL JXWnd::GetClientRect(RECT* rect) const {
  JX_ASSERT(::IsWindow(m_hWnd));
  return ::GetClientRect(m_hWnd, rect);
}

BOOL JXWnd::LockWindowUpdate() {
  JX_ASSERT(::IsWindow(m_hWnd));
  return ::LockWindowUpdate(m_hWnd);
}

BOOL JXWnd::UnlockWindowUpdate() { return ::LockWindowUpdate(nullptr); }

BOOL JXWnd::InvalidateRect(BOOL bErase) {
  JX_ASSERT(::IsWindow(m_hWnd));
  return ::InvalidateRect(m_hWnd, nullptr, bErase);
}

HWND JXWnd::SetParent(JXWnd* pWndNewParent) {
  JX_ASSERT(::IsWindow(pWndNewParent->m_hWnd));
  return ::SetParent(m_hWnd, pWndNewParent->m_hWnd);
}

BOOL JXWnd::MoveWindow(int x, int y, int width, int height, BOOL bRepaint) {
  JX_ASSERT(::IsWindow(m_hWnd));
  return ::MoveWindow(m_hWnd, x, y, width, height, bRepaint);
}

// Turns edges into a size: left 10, top 20, right 110, bottom 70 becomes a 100 by 50 window at 10,
// 20.
BOOL JXWnd::MoveWindow(const RECT* rect, BOOL bRepaint) {
  return MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, bRepaint);
}

BOOL JXWnd::ScreenToClient(POINT* point) const {
  JX_ASSERT(::IsWindow(m_hWnd));
  return ::ScreenToClient(m_hWnd, point);
}

BOOL JXWnd::ScreenToClient(RECT* rect) const {
  // A RECT is four LONGs in the order left, top, right, bottom, so it can be read as two POINTs:
  // the top-left and the bottom-right corner. If the first conversion fails, the second corner is
  // left as it was.
  POINT* corners = reinterpret_cast<POINT*>(rect);
  return ScreenToClient(&corners[0]) && ScreenToClient(&corners[1]);
}

BOOL JXWnd::ClientToScreen(POINT* point) const {
  JX_ASSERT(::IsWindow(m_hWnd));
  return ::ClientToScreen(m_hWnd, point);
}

BOOL JXWnd::SetWindowPos(HWND hwndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  JX_ASSERT(nFlags & SWP_NOZORDER);
  JX_ASSERT(::IsWindow(m_hWnd));
  // The flag is added again here, so hwndInsertAfter has no effect even where the assertion above
  // is not active.
  return ::SetWindowPos(m_hWnd, hwndInsertAfter, x, y, cx, cy, nFlags | SWP_NOZORDER);
}

LRESULT JXWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  JX_ASSERT(::IsWindow(m_hWnd));
  return ::SendMessageA(m_hWnd, msg, wParam, lParam);
}

// Repeated calls share one JXDC, so drawing state set by one user is seen by the next until
// ReleaseDC. A failed ::GetDC caches nothing, and the next call tries again.
JXDC* JXWnd::GetDC() {
  if (m_pImpl->m_pDC)
    return m_pImpl->m_pDC;
  HDC hDC = ::GetDC(m_hWnd);
  if (!hDC)
    return nullptr;
  JX_ASSERT(m_pImpl->m_pDC == 0);
  m_pImpl->m_pDC = new JXDC(hDC);
  return m_pImpl->m_pDC;
}

JXDC* JXWnd::GetDCEx(HRGN hrgnClip, DWORD flags) {
  // A DC that is already cached is returned as it is, and hrgnClip and flags are then ignored.
  // Call ReleaseDC first when the clipping matters.
  if (m_pImpl->m_pDC)
    return m_pImpl->m_pDC;
  HDC hDC = ::GetDCEx(m_hWnd, hrgnClip, flags);
  if (!hDC)
    return nullptr;
  m_pImpl->m_pDC = new JXDC(hDC);
  return m_pImpl->m_pDC;
}

int JXWnd::ReleaseDC(JXDC* pDC) {
  if (!pDC)
    return 0;
  // The handle is read from the wrapper before the wrapper is deleted below. After this call a
  // pointer to the cached JXDC is dangling; any other JXDC passed in is not deleted here.
  int result = ::ReleaseDC(m_hWnd, pDC->m_hDC);
  if (pDC == m_pImpl->m_pDC) {
    delete m_pImpl->m_pDC;
    m_pImpl->m_pDC = nullptr;
  }
  return result;
}

JXWnd* JXWnd::GetDesktopWindow() {
  if (!JXWndImpl::m_pDesktopWindow) {
    JXWndImpl::m_pDesktopWindow = new JXWnd;
    // The handle is set directly and not entered in the table: the desktop window does not use
    // JXWndProc, so FromHandle does not find this object.
    JXWndImpl::m_pDesktopWindow->m_hWnd = ::GetDesktopWindow();
  }
  JX_ASSERT(::IsWindow(JXWndImpl::m_pDesktopWindow->m_hWnd));
  return JXWndImpl::m_pDesktopWindow;
}

JXWnd* JXWnd::FromHandle(HWND hWnd) {
  auto& table = JXWndImpl::Table();
  auto found = table.find(hWnd);
  return found == table.end() ? nullptr : found->second;
}

std::size_t JXWnd::BoundWindowCount() { return JXWndImpl::Table().size(); }

HINSTANCE JXWnd::GetCreationInstance() { return JXWndImpl::m_hInstance; }

// Called by the system, often from inside another module's SendMessage (the
// model library's notifications): nothing may unwind into it, so a failure is
// kept for the message loop, as the framework's windows keep theirs.
LRESULT CALLBACK JXWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    return JXDispatchToWindow(hwnd, msg, wParam, lParam);
  } catch (...) {
    owl::detail::SuspendThrow();
    return 0;
  }
}

LRESULT JXDispatchToWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& table = JXWndImpl::Table();
  JXWnd* pWnd = JXWnd::FromHandle(hwnd);
  if (!pWnd) {
    // The first message of a window is usually WM_NCCREATE, but windows with a sizing border or
    // caption can get WM_GETMINMAXINFO before it. Binding on either one lets the object see its
    // messages from the start, WM_CREATE included.
    if ((msg == WM_NCCREATE || msg == WM_GETMINMAXINFO) && JXWndImpl::m_pNextWndToConnect) {
      pWnd = JXWndImpl::m_pNextWndToConnect;
      pWnd->m_hWnd = hwnd;
      // Emptied before any handler runs, so that OnCreate can itself call Create for child
      // windows.
      JXWndImpl::m_pNextWndToConnect = nullptr;
      table[hwnd] = pWnd;
    }
  }
  // A window of the class whose object is gone (or never came) gets the
  // default processing.
  if (!pWnd)
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  if (!::IsWindow(pWnd->m_hWnd))
    JX_ASSERT(0);

  WORD low = LOWORD(lParam), high = HIWORD(lParam);
  // For most of the handled messages the handler's result is dropped and 0, meaning processed,
  // goes back to the system. WM_CREATE and WM_NCHITTEST are different because the system acts on
  // their answer.
  switch (msg) {
  case WM_CREATE: {
    LRESULT lR = pWnd->OnCreate(lParam);
    JX_ASSERT(lR == 0);
    return lR;
  }
  case WM_NCHITTEST:
    return pWnd->OnNcHitTest(low, high);
  case WM_NCDESTROY: {
    // WM_NCDESTROY is the last message a window gets. The default processing runs while the
    // binding still stands; afterwards the handle is forgotten, since the system may give the same
    // value to a new window.
    LRESULT lR = DefWindowProcA(hwnd, msg, wParam, lParam);
    table.erase(hwnd);
    pWnd->m_hWnd = nullptr;
    JX_ASSERT(lR == 0);
    return lR;
  }
  case WM_CLOSE:
    pWnd->OnClose();
    return 0;
  case WM_PAINT:
    pWnd->OnPaint();
    return 0;
  case WM_SIZE:
    pWnd->OnSize(wParam, low, high);
    return 0;
  case WM_MOUSEMOVE:
    pWnd->OnMouseMove(wParam, low, high);
    return 0;
  case WM_LBUTTONDOWN:
    pWnd->OnLButtonDown(wParam, low, high);
    return 0;
  case WM_LBUTTONUP:
    pWnd->OnLButtonUp(wParam, low, high);
    return 0;
  case WM_LBUTTONDBLCLK:
    pWnd->OnLButtonDblClk(wParam, low, high);
    return 0;
  case WM_UI_ADDPALETTEITEM:
    pWnd->OnAddPaletteItem(lParam);
    return 0;
  case WM_UI_CLEARPALETTEITEMS:
    pWnd->OnClearPaletteItems();
    return 0;
  case WM_UI_ADDPALETTETAB:
    pWnd->OnAddPaletteTab(wParam, lParam);
    return 0;
  case WM_UI_SELECTPALETTETAB:
    pWnd->OnSelectPaletteTab(wParam);
    return 0;
  case WM_UI_RESETPALETTE:
    pWnd->OnResetPalette();
    return 0;
  case WM_CANCELMODE:
    pWnd->OnCancelMode();
    return 0;
  case WM_CAPTURECHANGED:
    pWnd->OnCaptureChanged(reinterpret_cast<HWND>(lParam));
    return 0;
  case WM_NOTIFY: {
    NMHDR* pnmh = reinterpret_cast<NMHDR*>(lParam);
    // Two notification codes have handlers, a tab selection change and the start of a list view
    // drag; others get the default processing.
    if (pnmh && pnmh->code == TCN_SELCHANGE) {
      pWnd->OnSelChange();
      return 0;
    }
    if (pnmh && pnmh->code == LVN_BEGINDRAG) {
      pWnd->OnBeginDrag(pnmh);
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  default:
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}
