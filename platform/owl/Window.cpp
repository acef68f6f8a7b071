/*
 * Binds framework objects to screen windows and runs their life from creation to deletion. Create
 * leaves the object in s_creatingWindow; the first message to reach StdWndProc attaches it, and
 * later messages find it through a window property. HandleMessage and WindowProc then look for a
 * response table entry and fall back on the default procedure. Exceptions caught in the window
 * procedure are parked and raised again once the system call has returned. Parents own their
 * children, create them during setup and exchange data with them through a transfer buffer.
 */
#include <owl/window.h>

#include <owl/applicat.h>
#include <owl/dc.h>
#include <owl/module.h>
#include <owl/scrollbar.h>

#include <cstddef>
#include <deque>
#include <exception>

namespace owl {

namespace {

// The window property that ties a screen window to its framework object.
const char kWindowProperty[] = "OwlWindowObject";

// The object whose screen window is being created: its first message binds it.
TWindow* s_creatingWindow = nullptr;

// Every exception a window procedure caught, oldest first: a second one
// parked before the first was resumed waits its turn instead of being lost.
std::deque<std::exception_ptr> s_pendingExceptions;

// A scroll bar control's notification moves the thumb of its TScrollBar object.
bool ForwardToScrollBar(unsigned scrollCode, unsigned thumbPos, HWND hWndCtl) {
  // A window's own scroll bar comes with a null control handle; the cast then gives null and the
  // caller uses default processing.
  auto* scrollBar = dynamic_cast<TScrollBar*>(GetWindowPtr(hWndCtl));
  if (scrollBar == nullptr)
    return false;
  scrollBar->HandleScroll(scrollCode, thumbPos);
  return true;
}

} // namespace

namespace detail {

void SuspendThrow() {
  // Works only inside a catch block; elsewhere current_exception is null and nothing is parked.
  if (std::exception_ptr current = std::current_exception())
    s_pendingExceptions.push_back(current);
}

void ResumeThrow() {
  if (!s_pendingExceptions.empty()) {
    // Taken off the queue before it is thrown, so it is not raised twice. One call raises one
    // exception; the rest wait for later calls.
    std::exception_ptr pending = s_pendingExceptions.front();
    s_pendingExceptions.pop_front();
    std::rethrow_exception(pending);
  }
}

std::size_t PendingThrowCount() { return s_pendingExceptions.size(); }

} // namespace detail

TWindow* GetWindowPtr(HWND hWnd) {
  return hWnd != nullptr ? static_cast<TWindow*>(::GetPropA(hWnd, kWindowProperty)) : nullptr;
}

DEFINE_RESPONSE_TABLE(TWindow)
EV_WM_CREATE, EV_WM_CLOSE, EV_WM_DESTROY, EV_WM_PAINT, EV_WM_HSCROLL, EV_WM_VSCROLL, END_RESPONSE_TABLE;

TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : m_module(module != nullptr   ? module
               : parent != nullptr ? parent->GetModule()
                                   : GetDefaultModule()) {
  if (title != nullptr)
    m_title = title;
  if (parent != nullptr) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
  } else {
    Attr.Style = WS_OVERLAPPEDWINDOW;
    Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
  }
  SetFlag(wfAutoCreate);
  // Enters this object in the parent's list, which also makes the parent responsible for deleting
  // it.
  SetParent(parent);
}

// An alias stands for a window that is managed elsewhere. The property is not set, so messages are
// not routed to this object, and neither the destructor nor Destroy destroys the window.
TWindow::TWindow(HWND hWnd, TModule* module) : m_module(module != nullptr ? module : GetDefaultModule()) {
  HWindow = hWnd;
  SetFlag(wfAlias);
}

TWindow::~TWindow() {
  const bool alias = IsFlagSet(wfAlias);
  if (HWindow != nullptr) {
    HWND hWnd = HWindow;
    if (!alias && GetWindowPtr(hWnd) == this) {
      // The object is going: its screen window must not reach it any more.
      DetachHandle();
      ::DestroyWindow(hWnd);
    }
    HWindow = nullptr;
  }
  std::vector<TWindow*> children;
  // The list is emptied and each child's Parent cleared before the delete; otherwise the child's
  // destructor would call RemoveChild on the list being walked. Children of an alias are released
  // but not deleted.
  children.swap(m_children);
  for (TWindow* child : children) {
    child->Parent = nullptr;
    if (!alias)
      delete child;
  }
  if (Parent != nullptr)
    Parent->RemoveChild(this);
}

// Creation ------------------------------------------------------------------

HINSTANCE TWindow::ModuleInstance() const {
  return m_module != nullptr ? m_module->GetInstance() : ::GetModuleHandleA(nullptr);
}

const char* TWindow::GetClassName() { return "OwlWindow"; }

void TWindow::GetWindowClass(WNDCLASS& wndClass) {
  wndClass.style = CS_DBLCLKS;
  wndClass.lpfnWndProc = StdWndProc;
  wndClass.cbClsExtra = 0;
  wndClass.cbWndExtra = 0;
  wndClass.hInstance = ModuleInstance();
  wndClass.hIcon = nullptr;
  wndClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  // Windows accepts a system colour index plus one in place of a brush handle.
  wndClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wndClass.lpszMenuName = nullptr;
  wndClass.lpszClassName = GetClassName();
}

bool TWindow::Register() {
  const char* className = GetClassName();
  WNDCLASSA existing;
  // An existing class is taken as it is, so GetWindowClass has an effect only for the first window
  // of a class name in this module instance.
  if (::GetClassInfoA(ModuleInstance(), className, &existing))
    return true;
  WNDCLASSA wndClass{};
  GetWindowClass(wndClass);
  if (wndClass.lpszClassName == nullptr)
    wndClass.lpszClassName = className;
  return ::RegisterClassA(&wndClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Setup runs at one of two moments. A window whose class uses StdWndProc is bound by its first
// message and set up in EvCreate; a window of another class is attached and set up here, after
// PerformCreate returns. wfSetupDone keeps the second from repeating the first.
bool TWindow::Create() {
  if (HWindow != nullptr)
    return true;
  if (IsFlagSet(wfAlias))
    return false;
  // A child window cannot be created before its parent's window exists.
  if ((Attr.Style & WS_CHILD) && (Parent == nullptr || Parent->HWindow == nullptr))
    return false;
  if (!Register())
    return false;

  HMENU menu = nullptr;
  bool ownMenu = false;
  if (Attr.Style & WS_CHILD) {
    // For a child window, Windows reads the menu argument as the control's id.
    menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(Attr.Id));
  } else if (!Attr.Menu.IsNull()) {
    menu = ::LoadMenuA(ModuleInstance(), Attr.Menu);
    ownMenu = menu != nullptr;
  }

  TWindow* previous = s_creatingWindow;
  s_creatingWindow = this;
  HWND hWnd = PerformCreate(menu);
  // StdWndProc clears the pointer when it binds the object. If it never did, because creation
  // failed or the class has its own procedure, this keeps a later window from being bound to the
  // wrong object.
  s_creatingWindow = previous;

  if (hWnd == nullptr) {
    // A menu passes to the window only when creation succeeds, so after a failure it must be
    // destroyed here.
    if (ownMenu)
      ::DestroyMenu(menu);
    // If a handler threw during creation, the caller gets that exception instead of false.
    detail::ResumeThrow();
    return false;
  }
  // A system control class such as EDIT handles its first messages in its own procedure, so
  // nothing has bound the object yet.
  if (HWindow == nullptr)
    AttachHandle(hWnd);
  if (!IsFlagSet(wfSetupDone))
    PerformSetupAndTransfer();
  detail::ResumeThrow();
  return true;
}

HWND TWindow::PerformCreate(HMENU menuOrId) {
  HWND parent = Parent != nullptr ? Parent->HWindow : nullptr;
  return ::CreateWindowExA(Attr.ExStyle, GetClassName(), m_title.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H,
                           parent, menuOrId, ModuleInstance(), Attr.Param);
}

void TWindow::PerformSetupAndTransfer() {
  // The flag goes up before the work. If SetupWindow throws inside WM_CREATE, the exception is
  // parked and Create goes on; the flag then stops it from running the setup a second time.
  SetFlag(wfSetupDone);
  SetupWindow();
  // Comes after SetupWindow, so that the buffer's values reach children whose windows have been
  // made.
  TransferData(tdSetData);
}

void TWindow::SetupWindow() { CreateChildren(); }

// A child from a dialog resource already has a screen window, so it is looked up by id and
// attached; another child is created only if it carries wfAutoCreate. A failure is remembered but
// does not keep the remaining children from their turn.
bool TWindow::CreateChildren() {
  bool allCreated = true;
  ForEach([&](TWindow* child) {
    if (child->HWindow != nullptr)
      return;
    if (child->IsFlagSet(wfFromResource)) {
      HWND hWnd = HWindow != nullptr ? ::GetDlgItem(HWindow, child->Attr.Id) : nullptr;
      if (hWnd == nullptr) {
        allCreated = false;
        return;
      }
      child->AttachHandle(hWnd);
      // The window had its WM_CREATE before it was attached, so EvCreate cannot do this.
      child->PerformSetupAndTransfer();
    } else if (child->IsFlagSet(wfAutoCreate)) {
      if (!child->Create())
        allCreated = false;
    }
  });
  return allCreated;
}

// If the class has a procedure of its own, StdWndProc replaces it and the old one is kept in
// m_defaultProc for unhandled messages. wfPredefinedClass then tells EvPaint and EvClose to leave
// the work to that procedure.
void TWindow::AttachHandle(HWND hWnd) {
  HWindow = hWnd;
  ::SetPropA(hWnd, kWindowProperty, this);
  WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
  if (current != StdWndProc) {
    m_defaultProc =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc)));
    SetFlag(wfPredefinedClass);
  }
}

void TWindow::DetachHandle() {
  if (HWindow == nullptr)
    return;
  // The old procedure is put back only while StdWndProc is still installed. Writing it over a
  // later subclass would cut that one out of the chain.
  if (m_defaultProc != nullptr && ::IsWindow(HWindow) &&
      reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(HWindow, GWLP_WNDPROC)) == StdWndProc)
    ::SetWindowLongPtrA(HWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_defaultProc));
  ::RemovePropA(HWindow, kWindowProperty);
  HWindow = nullptr;
  m_defaultProc = nullptr;
  // Without wfSetupDone, a later Create on the same object sets up its new window from the start.
  ClearFlag(wfPredefinedClass | wfSetupDone);
}

void TWindow::Destroy(int) {
  if (HWindow == nullptr || IsFlagSet(wfAlias))
    return;
  HWND hWnd = HWindow;
  ::DestroyWindow(hWnd);
  // Usually WM_NCDESTROY has detached the object by now. This covers a window that went without
  // that message reaching the object, and the comparison spares a new handle attached in the
  // meantime.
  if (HWindow == hWnd && !::IsWindow(hWnd))
    DetachHandle();
}

// Messages ------------------------------------------------------------------

LRESULT CALLBACK TWindow::StdWndProc(HWND hWnd, UINT msg, WPARAM param1, LPARAM param2) {
  TWindow* window = owl::GetWindowPtr(hWnd);
  if (window == nullptr) {
    window = s_creatingWindow;
    // Nobody claims this window: no object is being created, or the one that is already has its
    // handle. A window whose object has detached itself also ends here.
    if (window == nullptr || window->HWindow != nullptr)
      return ::DefWindowProcA(hWnd, msg, param1, param2);
    // Cleared before the message is handled, because the handler may create further windows that
    // must not be bound to this object.
    s_creatingWindow = nullptr;
    window->AttachHandle(hWnd);
  }
  try {
    return window->HandleMessage(msg, param1, param2);
  } catch (...) {
    // A C++ exception must not unwind through the system's own frames, so it waits here until
    // ResumeThrow is called on the other side.
    detail::SuspendThrow();
    return 0;
  }
}

TResult TWindow::HandleMessage(TMsgId msg, TParam1 param1, TParam2 param2) {
  // Handlers can send messages to their own window, so calls nest. Saving the current event lets
  // DefaultProcessing still pass on the outer message after an inner one is done. The work sits in
  // a destructor so that it also happens when a handler throws.
  struct Scope {
    TWindow& window;
    TCurrentEvent saved;
    TMsgId msg;
    ~Scope() {
      window.m_currentEvent = saved;
      // This is the last message a window gets. Detaching waits until it has been handled, since
      // the default procedure needs the handle.
      if (msg == WM_NCDESTROY)
        window.DetachHandle();
      // ShutDownWindow only marks an object that is still handling messages. With two calls nested
      // the depth goes from 2 to 1 to 0, and the delete happens at 0, when no outer call on this
      // object is left.
      if (--window.m_dispatchDepth == 0 && window.m_deletePending)
        delete &window;
    }
  } scope{*this, m_currentEvent, msg};
  m_currentEvent = TCurrentEvent{true, msg, param1, param2};
  ++m_dispatchDepth;
  return WindowProc(msg, param1, param2);
}

TResult TWindow::WindowProc(TMsgId msg, TParam1 param1, TParam2 param2) {
  // For example, a param1 of 0x00010065 carries id 101 in its low word and notify code 1 in its
  // high word.
  if (msg == WM_COMMAND)
    return EvCommand(LOWORD(param1), reinterpret_cast<HWND>(param2), HIWORD(param1));
  TEventInfo eventInfo(msg);
  if (Find(eventInfo))
    return eventInfo.Dispatch(param1, param2);
  return DefaultProcessing();
}

TResult TWindow::EvCommand(unsigned id, HWND hWndCtl, unsigned notifyCode) {
  // Menus and accelerators carry no control; an accelerator's code 1 is not a notification.
  TEventInfo eventInfo(WM_COMMAND, id, hWndCtl != nullptr ? notifyCode : 0);
  // The handler still receives the notify code as it came, even where the search used 0.
  if (Find(eventInfo))
    return eventInfo.Dispatch(MAKEWPARAM(id, notifyCode), reinterpret_cast<LPARAM>(hWndCtl));
  return DefaultProcessing();
}

// Passes on the event that HandleMessage saved, so a handler need not rebuild the raw parameters.
// It gives 0 outside a message or after the handler has destroyed the window.
TResult TWindow::DefaultProcessing() {
  if (!m_currentEvent.Valid || HWindow == nullptr)
    return 0;
  return DefWindowProc(m_currentEvent.Msg, m_currentEvent.Param1, m_currentEvent.Param2);
}

TResult TWindow::DefWindowProc(TMsgId msg, TParam1 param1, TParam2 param2) {
  if (HWindow == nullptr)
    return 0;
  // A subclassed control must get its messages back or it loses its behaviour. CallWindowProcA is
  // required because the stored value may be a conversion handle and not a plain function address.
  if (m_defaultProc != nullptr)
    return ::CallWindowProcA(m_defaultProc, HWindow, msg, param1, param2);
  return ::DefWindowProcA(HWindow, msg, param1, param2);
}

bool TWindow::PreProcessMsg(MSG&) { return false; }

bool TWindow::IdleAction(long idleCount) {
  bool wantsMore = false;
  ForEach([&](TWindow* child) {
    // The call comes first in the test, so a child gets its idle turn even after another has asked
    // for more.
    if (child->IdleAction(idleCount))
      wantsMore = true;
  });
  return wantsMore;
}

TResult TWindow::SendMessage(TMsgId msg, TParam1 param1, TParam2 param2) {
  if (HWindow == nullptr)
    return 0;
  TResult result = ::SendMessageA(HWindow, msg, param1, param2);
  // An exception from the receiving handler was parked while SendMessageA ran; it continues here,
  // in the sender. PostMessage has no such step because its handler runs later, from the message
  // loop.
  detail::ResumeThrow();
  return result;
}

bool TWindow::PostMessage(TMsgId msg, TParam1 param1, TParam2 param2) {
  return HWindow != nullptr && ::PostMessageA(HWindow, msg, param1, param2) != FALSE;
}

HWND TWindow::GetDlgItem(int childId) const { return HWindow != nullptr ? ::GetDlgItem(HWindow, childId) : nullptr; }

TResult TWindow::SendDlgItemMessage(int childId, TMsgId msg, TParam1 param1, TParam2 param2) {
  if (HWindow == nullptr)
    return 0;
  TResult result = ::SendDlgItemMessageA(HWindow, childId, msg, param1, param2);
  detail::ResumeThrow();
  return result;
}

bool TWindow::CheckRadioButton(int firstId, int lastId, int checkId) {
  return HWindow != nullptr && ::CheckRadioButton(HWindow, firstId, lastId, checkId) != FALSE;
}

bool TWindow::CheckDlgButton(int buttonId, unsigned check) {
  return HWindow != nullptr && ::CheckDlgButton(HWindow, buttonId, check) != FALSE;
}

unsigned TWindow::IsDlgButtonChecked(int buttonId) const {
  return HWindow != nullptr ? ::IsDlgButtonChecked(HWindow, buttonId) : 0;
}

int TWindow::GetDlgItemText(int childId, char* text, int maxChars) const {
  if (text == nullptr || maxChars <= 0)
    return 0;
  text[0] = '\0';
  return HWindow != nullptr ? static_cast<int>(::GetDlgItemTextA(HWindow, childId, text, maxChars)) : 0;
}

bool TWindow::SetDlgItemText(int childId, const char* text) {
  return HWindow != nullptr && ::SetDlgItemTextA(HWindow, childId, text != nullptr ? text : "") != FALSE;
}

UINT TWindow::GetDlgItemInt(int childId, BOOL* translated, bool isSigned) const {
  // Setting translated to FALSE lets the caller tell a missing window from a field that holds 0.
  if (HWindow == nullptr) {
    if (translated != nullptr)
      *translated = FALSE;
    return 0;
  }
  return ::GetDlgItemInt(HWindow, childId, translated, isSigned);
}

bool TWindow::SetDlgItemInt(int childId, UINT value, bool isSigned) {
  return HWindow != nullptr && ::SetDlgItemInt(HWindow, childId, value, isSigned) != FALSE;
}

// Painting, position, state -------------------------------------------------

void TWindow::Paint(TDC&, bool, TRect&) {}

void TWindow::Invalidate(bool erase) {
  if (HWindow != nullptr)
    ::InvalidateRect(HWindow, nullptr, erase);
}

void TWindow::InvalidateRect(const TRect& rect, bool erase) {
  if (HWindow != nullptr)
    ::InvalidateRect(HWindow, &rect, erase);
}

void TWindow::UpdateWindow() {
  if (HWindow != nullptr) {
    ::UpdateWindow(HWindow);
    // WM_PAINT is handled inside UpdateWindow, so an exception from Paint comes out here.
    detail::ResumeThrow();
  }
}

HDC TWindow::GetDC() { return HWindow != nullptr ? ::GetDC(HWindow) : nullptr; }

int TWindow::ReleaseDC(HDC dc) { return HWindow != nullptr && dc != nullptr ? ::ReleaseDC(HWindow, dc) : 0; }

bool TWindow::SetWindowPos(HWND hWndInsertAfter, int x, int y, int w, int h, UINT flags) {
  return HWindow != nullptr && ::SetWindowPos(HWindow, hWndInsertAfter, x, y, w, h, flags) != FALSE;
}

bool TWindow::SetWindowPos(HWND hWndInsertAfter, const TRect& rect, UINT flags) {
  return SetWindowPos(hWndInsertAfter, rect.left, rect.top, rect.Width(), rect.Height(), flags);
}

bool TWindow::MoveWindow(int x, int y, int w, int h, bool repaint) {
  return HWindow != nullptr && ::MoveWindow(HWindow, x, y, w, h, repaint) != FALSE;
}

bool TWindow::MoveWindow(const TRect& rect, bool repaint) {
  return MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

TRect TWindow::GetClientRect() const {
  TRect rect;
  if (HWindow != nullptr)
    ::GetClientRect(HWindow, &rect);
  return rect;
}

TRect TWindow::GetWindowRect() const {
  TRect rect;
  if (HWindow != nullptr)
    ::GetWindowRect(HWindow, &rect);
  return rect;
}

void TWindow::ClientToScreen(TPoint& point) const {
  if (HWindow != nullptr)
    ::ClientToScreen(HWindow, &point);
}

void TWindow::ScreenToClient(TPoint& point) const {
  if (HWindow != nullptr)
    ::ScreenToClient(HWindow, &point);
}

bool TWindow::Show(int cmdShow) { return HWindow != nullptr && ::ShowWindow(HWindow, cmdShow) != FALSE; }

HWND TWindow::SetFocus() { return HWindow != nullptr ? ::SetFocus(HWindow) : nullptr; }

bool TWindow::BringWindowToTop() { return HWindow != nullptr && ::BringWindowToTop(HWindow) != FALSE; }

bool TWindow::EnableWindow(bool enable) { return HWindow != nullptr && ::EnableWindow(HWindow, enable) != FALSE; }

bool TWindow::IsWindowVisible() const { return HWindow != nullptr && ::IsWindowVisible(HWindow) != FALSE; }

HWND TWindow::SetCapture() { return HWindow != nullptr ? ::SetCapture(HWindow) : nullptr; }

void TWindow::ReleaseCapture() {
  // A capture held by another window is left alone.
  if (HWindow != nullptr && ::GetCapture() == HWindow)
    ::ReleaseCapture();
}

UINT_PTR TWindow::SetTimer(UINT_PTR timerId, UINT timeout, TIMERPROC proc) {
  return HWindow != nullptr ? ::SetTimer(HWindow, timerId, timeout, proc) : 0;
}

bool TWindow::KillTimer(UINT_PTR timerId) { return HWindow != nullptr && ::KillTimer(HWindow, timerId) != FALSE; }

void TWindow::SetCaption(const char* title) {
  // The title is kept even without a window, because PerformCreate uses it as the initial text.
  m_title = title != nullptr ? title : "";
  if (HWindow != nullptr)
    ::SetWindowTextA(HWindow, m_title.c_str());
}

int TWindow::MessageBox(const char* text, const char* caption, UINT type) {
  const TModule* module = m_module != nullptr ? m_module : GetDefaultModule();
  return module->MessageBox(HWindow, text, caption, type);
}

// Closing -------------------------------------------------------------------

bool TWindow::CanClose() {
  // Looks for an open child that refuses to close; finding none means yes. Children without a
  // window are not asked.
  return FirstThat([](TWindow* child) { return child->HWindow != nullptr && !child->CanClose(); }) == nullptr;
}

// The main window puts the question to the application and is then only destroyed, so its object
// stays. Another window that may close goes to ShutDownWindow, which deletes the object too.
void TWindow::CloseWindow(int retVal) {
  if (IsFlagSet(wfMainWindow)) {
    TApplication* application = GetApplication();
    if (application != nullptr ? application->CanClose() : CanClose())
      Destroy(retVal);
  } else if (CanClose()) {
    ShutDownWindow(retVal);
  }
}

// The object must come from new, and the caller must not touch it afterwards. During a message the
// delete is left to HandleMessage, since the handlers still on the stack use the object.
void TWindow::ShutDownWindow(int retVal) {
  Destroy(retVal);
  if (m_dispatchDepth > 0)
    m_deletePending = true;
  else
    delete this;
}

// Family --------------------------------------------------------------------

HWND TWindow::GetParentH() const { return HWindow != nullptr ? ::GetParent(HWindow) : nullptr; }

void TWindow::SetParent(TWindow* newParent) {
  if (newParent == Parent)
    return;
  if (Parent != nullptr)
    Parent->RemoveChild(this);
  Parent = newParent;
  if (Parent != nullptr)
    Parent->AddChild(this);
  // The objects have changed families already; the screen window follows only if it is a child
  // window and both sides have handles.
  if (HWindow != nullptr && (Attr.Style & WS_CHILD) && Parent != nullptr && Parent->HWindow != nullptr)
    ::SetParent(HWindow, Parent->HWindow);
}

// The order of adding is also the order of Next and Previous and of the fields in the transfer
// buffer.
void TWindow::AddChild(TWindow* child) { m_children.push_back(child); }

void TWindow::RemoveChild(TWindow* child) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it) {
    if (*it == child) {
      m_children.erase(it);
      return;
    }
  }
}

TWindow* TWindow::Next() const {
  if (Parent == nullptr)
    return nullptr;
  const std::vector<TWindow*>& siblings = Parent->m_children;
  // Written as i + 1 so that an empty list does not wrap below zero; with three children, indexes
  // 0 and 1 have a next sibling.
  for (size_t i = 0; i + 1 < siblings.size(); ++i)
    if (siblings[i] == this)
      return siblings[i + 1];
  return nullptr;
}

TWindow* TWindow::Previous() const {
  if (Parent == nullptr)
    return nullptr;
  const std::vector<TWindow*>& siblings = Parent->m_children;
  // Starts at 1 because the first child has no predecessor.
  for (size_t i = 1; i < siblings.size(); ++i)
    if (siblings[i] == this)
      return siblings[i - 1];
  return nullptr;
}

TWindow* TWindow::ChildWithId(int id) const {
  return FirstThat([id](TWindow* child) { return child->Attr.Id == id; });
}

void TWindow::SetModule(TModule* module) { m_module = module != nullptr ? module : GetDefaultModule(); }

TApplication* TWindow::GetApplication() const { return GetApplicationObject(); }

TWindow* TWindow::GetWindowPtr(HWND hWnd) const { return owl::GetWindowPtr(hWnd); }

// Transfer ------------------------------------------------------------------

unsigned TWindow::TransferData(TTransferDirection direction) {
  // A size query needs no buffer, but moving data does.
  if (m_transferBuffer == nullptr && direction != tdSizeData)
    return 0;
  unsigned char* buffer = static_cast<unsigned char*>(m_transferBuffer);
  unsigned offset = 0;
  // Fields lie end to end in child order: edits with limits 21 and 11 sit at offsets 0 and 21, and
  // the total is 32. Reordering children or changing a limit shifts the fields behind them.
  for (TWindow* child : m_children) {
    if (child->IsFlagSet(wfTransfer))
      offset += child->Transfer(buffer != nullptr ? buffer + offset : nullptr, direction);
  }
  return offset;
}

unsigned TWindow::Transfer(void*, TTransferDirection) { return 0; }

// Default handlers ----------------------------------------------------------

int TWindow::EvCreate(CREATESTRUCT&) {
  if (!IsFlagSet(wfSetupDone))
    PerformSetupAndTransfer();
  return static_cast<int>(DefaultProcessing());
}

void TWindow::EvClose() {
  // Here the default procedure decides about closing; other windows ask CanClose first.
  if (IsFlagSet(wfPredefinedClass) || IsFlagSet(wfAlias))
    DefaultProcessing();
  else
    CloseWindow();
}

void TWindow::EvDestroy() {
  // The quit message ends the thread's message loop once the main window goes.
  if (IsFlagSet(wfMainWindow))
    ::PostQuitMessage(0);
  DefaultProcessing();
}

void TWindow::EvPaint() {
  // A subclassed control paints itself. Opening a paint DC here first would mark the area as
  // painted and leave the control nothing to draw.
  if (IsFlagSet(wfPredefinedClass) || HWindow == nullptr) {
    DefaultProcessing();
    return;
  }
  TPaintDC dc(HWindow);
  TRect rect(dc.Ps.rcPaint);
  Paint(dc, dc.Ps.fErase != FALSE, rect);
}

// The handlers from here to EvActivateApp only pass the message on, so an override can call its
// base version to get the default behaviour.
void TWindow::EvSize(unsigned, TSize&) { DefaultProcessing(); }
void TWindow::EvMove(TPoint&) { DefaultProcessing(); }
void TWindow::EvTimer(unsigned) { DefaultProcessing(); }
bool TWindow::EvSetCursor(HWND, unsigned, unsigned) { return DefaultProcessing() != 0; }
void TWindow::EvNCMouseMove(unsigned, TPoint&) { DefaultProcessing(); }
void TWindow::EvMouseMove(unsigned, TPoint&) { DefaultProcessing(); }
void TWindow::EvLButtonDown(unsigned, TPoint&) { DefaultProcessing(); }
void TWindow::EvLButtonUp(unsigned, TPoint&) { DefaultProcessing(); }
void TWindow::EvLButtonDblClk(unsigned, TPoint&) { DefaultProcessing(); }
void TWindow::EvRButtonDown(unsigned, TPoint&) { DefaultProcessing(); }
void TWindow::EvRButtonDblClk(unsigned, TPoint&) { DefaultProcessing(); }
void TWindow::EvMDIActivate(HWND, HWND) { DefaultProcessing(); }
void TWindow::EvChildActivate() { DefaultProcessing(); }
void TWindow::EvGetMinMaxInfo(MINMAXINFO&) { DefaultProcessing(); }
void TWindow::EvMenuSelect(unsigned, unsigned, HMENU) { DefaultProcessing(); }
void TWindow::EvInitMenuPopup(HMENU, unsigned, bool) { DefaultProcessing(); }
void TWindow::EvActivateApp(bool, DWORD) { DefaultProcessing(); }

void TWindow::EvHScroll(unsigned scrollCode, unsigned thumbPos, HWND hWndCtl) {
  // When a TScrollBar object takes the notification, the default procedure is not called.
  if (!ForwardToScrollBar(scrollCode, thumbPos, hWndCtl))
    DefaultProcessing();
}

void TWindow::EvVScroll(unsigned scrollCode, unsigned thumbPos, HWND hWndCtl) {
  if (!ForwardToScrollBar(scrollCode, thumbPos, hWndCtl))
    DefaultProcessing();
}

} // namespace owl
