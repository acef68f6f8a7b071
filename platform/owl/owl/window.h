#pragma once

// The framework's window: a C++ object that may or may not have a screen
// window. Its creation attributes are recorded before it is created, its
// messages go through its response table, and its child window objects belong
// to it. Without a screen window (HWindow null) the object still works: its
// response table can be consulted (Find, HandleMessage) and its handlers
// called, and every call that needs a screen window does nothing.

#include <owl/defs.h>
#include <owl/eventhandler.h>
#include <owl/geometry.h>
#include <owl/resid.h>

#include <cstddef>
#include <string>
#include <vector>

namespace owl {

enum TTransferDirection { tdGetData, tdSetData, tdSizeData };

enum TWindowFlag : unsigned {
  wfAlias = 0x0001,           // wraps a screen window it did not create; never destroys it
  wfAutoCreate = 0x0002,      // created with its parent's screen window
  wfMainWindow = 0x0004,      // the application's main window
  wfFromResource = 0x0008,    // a control of a dialog template, found by its id
  wfPredefinedClass = 0x0010, // a screen window of a class the framework did not register (subclassed)
  wfTransfer = 0x0020,        // takes part in TransferData
  wfSetupDone = 0x0040,       // SetupWindow has run for the current screen window
};

// What the window is created with; set before Create.
struct TWindowAttr {
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  TResId Menu;            // menu resource of a top-level window
  int Id = 0;             // control id of a child window
  LPVOID Param = nullptr; // creation parameter (lpParam of CreateWindowEx)
};

class TWindow {
public:
  TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
  // Wraps an existing screen window, for use as a parent or owner. The wrapper
  // neither destroys the window nor owns child objects given to it.
  explicit TWindow(HWND hWnd, TModule* module = nullptr);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND HWindow = nullptr;
  TWindow* Parent = nullptr; // read it; change it with SetParent
  TWindowAttr Attr;

  // Creation and destruction
  virtual bool Create();
  virtual void Destroy(int retVal = 0);
  bool IsWindow() const { return HWindow != nullptr && ::IsWindow(HWindow); }
  virtual void SetupWindow();
  virtual const char* GetClassName();
  virtual void GetWindowClass(WNDCLASS& wndClass);
  bool Register();

  // Messages
  // The framework's processing of a message: the response table, else the
  // default processing. Override to see every message first.
  virtual TResult WindowProc(TMsgId msg, TParam1 param1, TParam2 param2);
  // Dispatches a message to this object directly, with or without a screen window.
  TResult HandleMessage(TMsgId msg, TParam1 param1 = 0, TParam2 param2 = 0);
  // The default processing of the message being handled; 0 without a screen window.
  TResult DefaultProcessing();
  // The window's default window procedure (DefWindowProc, or the one that was
  // subclassed); frame and MDI windows override it.
  virtual TResult DefWindowProc(TMsgId msg, TParam1 param1, TParam2 param2);
  // Response-table lookup: this class's table, then its bases'.
  virtual bool Find(TEventInfo& eventInfo);
  // WM_COMMAND: the response table's command or notification entry, else default processing.
  virtual TResult EvCommand(unsigned id, HWND hWndCtl, unsigned notifyCode);
  // Called by the message loop before a message is dispatched; true when the window took it.
  virtual bool PreProcessMsg(MSG& msg);
  // Idle time of the message loop; true asks for more idle calls. The default asks the children.
  virtual bool IdleAction(long idleCount);

  TResult SendMessage(TMsgId msg, TParam1 param1 = 0, TParam2 param2 = 0);
  bool PostMessage(TMsgId msg, TParam1 param1 = 0, TParam2 param2 = 0);
  HWND GetDlgItem(int childId) const;
  TResult SendDlgItemMessage(int childId, TMsgId msg, TParam1 param1 = 0, TParam2 param2 = 0);
  bool CheckRadioButton(int firstId, int lastId, int checkId);
  bool CheckDlgButton(int buttonId, unsigned check);
  unsigned IsDlgButtonChecked(int buttonId) const;
  int GetDlgItemText(int childId, char* text, int maxChars) const;
  bool SetDlgItemText(int childId, const char* text);
  UINT GetDlgItemInt(int childId, BOOL* translated = nullptr, bool isSigned = true) const;
  bool SetDlgItemInt(int childId, UINT value, bool isSigned = true);

  // Painting
  virtual void Paint(TDC& dc, bool erase, TRect& rect);
  void Invalidate(bool erase = true);
  void InvalidateRect(const TRect& rect, bool erase = true);
  void UpdateWindow();
  HDC GetDC();
  int ReleaseDC(HDC dc);

  // Position and size
  bool SetWindowPos(HWND hWndInsertAfter, int x, int y, int w, int h, UINT flags);
  bool SetWindowPos(HWND hWndInsertAfter, const TRect& rect, UINT flags);
  bool MoveWindow(int x, int y, int w, int h, bool repaint = false);
  bool MoveWindow(const TRect& rect, bool repaint = false);
  TRect GetClientRect() const;
  void GetClientRect(TRect& rect) const { rect = GetClientRect(); }
  TRect GetWindowRect() const;
  void GetWindowRect(TRect& rect) const { rect = GetWindowRect(); }
  void ClientToScreen(TPoint& point) const;
  void ScreenToClient(TPoint& point) const;

  // State
  bool Show(int cmdShow);
  HWND SetFocus();
  bool BringWindowToTop();
  bool EnableWindow(bool enable);
  bool IsWindowVisible() const;
  HWND SetCapture();
  void ReleaseCapture();
  UINT_PTR SetTimer(UINT_PTR timerId, UINT timeout, TIMERPROC proc = nullptr);
  bool KillTimer(UINT_PTR timerId);
  virtual void SetCaption(const char* title);
  const char* GetCaption() const { return m_title.c_str(); }
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

  // Closing
  // True when every child with a screen window can close.
  virtual bool CanClose();
  // The main window closes when the application can close; any other window
  // closes when it can and is then deleted (ShutDownWindow).
  virtual void CloseWindow(int retVal = 0);
  // Destroys the screen window and deletes the object, once its own message
  // handling has returned when called from inside it.
  void ShutDownWindow(int retVal = 0);

  // Family. Children are kept in the order they were given their parent; the
  // parent deletes them with itself.
  TWindow* GetParent() const { return Parent; }
  HWND GetParentH() const;
  virtual void SetParent(TWindow* newParent);
  TWindow* GetFirstChild() const { return m_children.empty() ? nullptr : m_children.front(); }
  TWindow* GetLastChild() const { return m_children.empty() ? nullptr : m_children.back(); }
  // The next and previous sibling; null at either end.
  TWindow* Next() const;
  TWindow* Previous() const;
  unsigned NumChildren() const { return static_cast<unsigned>(m_children.size()); }
  TWindow* ChildWithId(int id) const;
  // Calls f(TWindow*) for each child, over a copy of the list, so f may remove children.
  template <class F> void ForEach(F f) {
    std::vector<TWindow*> children = m_children;
    for (TWindow* child : children)
      f(child);
  }
  template <class F> TWindow* FirstThat(F f) const {
    for (TWindow* child : m_children)
      if (f(child))
        return child;
    return nullptr;
  }
  bool CreateChildren();

  TModule* GetModule() const { return m_module; }
  void SetModule(TModule* module);
  TApplication* GetApplication() const;
  TWindow* GetWindowPtr(HWND hWnd) const;

  // Data transfer between the controls and the transfer buffer: each child
  // with transfer enabled moves its part of the buffer, in child order.
  void SetTransferBuffer(void* buffer) { m_transferBuffer = buffer; }
  void* GetTransferBuffer() const { return m_transferBuffer; }
  virtual unsigned TransferData(TTransferDirection direction);
  // One control's part: answers the number of bytes it takes in the buffer.
  virtual unsigned Transfer(void* buffer, TTransferDirection direction);
  void EnableTransfer() { SetFlag(wfTransfer); }
  void DisableTransfer() { ClearFlag(wfTransfer); }
  void EnableAutoCreate() { SetFlag(wfAutoCreate); }
  void DisableAutoCreate() { ClearFlag(wfAutoCreate); }

  void SetFlag(unsigned flag) { m_flags |= flag; }
  void ClearFlag(unsigned flag) { m_flags &= ~flag; }
  bool IsFlagSet(unsigned flag) const { return (m_flags & flag) != 0; }

  // Default handlers, bound where a response table names them.
  int EvCreate(CREATESTRUCT& createStruct);
  void EvClose();
  void EvDestroy();
  void EvPaint();
  void EvSize(unsigned sizeType, TSize& size);
  void EvMove(TPoint& clientOrigin);
  void EvTimer(unsigned timerId);
  bool EvSetCursor(HWND hWndCursor, unsigned hitTest, unsigned mouseMsg);
  void EvNCMouseMove(unsigned hitTest, TPoint& point);
  void EvMouseMove(unsigned modKeys, TPoint& point);
  void EvLButtonDown(unsigned modKeys, TPoint& point);
  void EvLButtonUp(unsigned modKeys, TPoint& point);
  void EvLButtonDblClk(unsigned modKeys, TPoint& point);
  void EvRButtonDown(unsigned modKeys, TPoint& point);
  void EvRButtonDblClk(unsigned modKeys, TPoint& point);
  // A scroll bar control's notification goes to its TScrollBar object, which moves the thumb.
  void EvHScroll(unsigned scrollCode, unsigned thumbPos, HWND hWndCtl);
  void EvVScroll(unsigned scrollCode, unsigned thumbPos, HWND hWndCtl);
  void EvMDIActivate(HWND hWndActivated, HWND hWndDeactivated);
  void EvChildActivate();
  void EvGetMinMaxInfo(MINMAXINFO& info);
  void EvMenuSelect(unsigned menuItemId, unsigned flags, HMENU hMenu);
  void EvInitMenuPopup(HMENU hPopupMenu, unsigned index, bool sysMenu);
  void EvActivateApp(bool active, DWORD threadId);

protected:
  // Creates the screen window from the attributes; MDI children override it.
  virtual HWND PerformCreate(HMENU menuOrId);
  // SetupWindow, then TransferData(tdSetData).
  void PerformSetupAndTransfer();
  // Binds a screen window to this object; a window of a class the framework
  // did not register is subclassed.
  void AttachHandle(HWND hWnd);
  void DetachHandle();
  HINSTANCE ModuleInstance() const;
  // Window procedure of the classes the framework registers, and of subclassed windows.
  static LRESULT CALLBACK StdWndProc(HWND hWnd, UINT msg, WPARAM param1, LPARAM param2);

  std::string m_title;

private:
  struct TCurrentEvent {
    bool Valid = false;
    TMsgId Msg = 0;
    TParam1 Param1 = 0;
    TParam2 Param2 = 0;
  };

  void AddChild(TWindow* child);
  void RemoveChild(TWindow* child);

  static const TResponseTableEntry ResponseTableEntries_[];
  using TMyClass = TWindow;

  TModule* m_module;
  std::vector<TWindow*> m_children;
  unsigned m_flags = 0;
  WNDPROC m_defaultProc = nullptr;
  TCurrentEvent m_currentEvent;
  int m_dispatchDepth = 0;
  bool m_deletePending = false;
  void* m_transferBuffer = nullptr;
};

// The framework window object of a screen window; null when it has none.
TWindow* GetWindowPtr(HWND hWnd);

namespace detail {
// An exception that escaped a message handler is held here, since it may not
// unwind through the system's window procedures, and is thrown again by the
// framework call that dispatched the message. Several wait in the order they
// were caught; each ResumeThrow throws the oldest.
void SuspendThrow();
void ResumeThrow();
std::size_t PendingThrowCount();
} // namespace detail

} // namespace owl
