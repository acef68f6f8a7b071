#pragma once

// Message-response tables. A window class declares its table with
// DECLARE_RESPONSE_TABLE(cls) and defines it with
//
//   DEFINE_RESPONSE_TABLE1(cls, base)
//     EV_COMMAND(CM_FILE_OPEN, CmFileOpen),
//     EV_WM_SIZE,
//   END_RESPONSE_TABLE;
//
// Find looks an event up in the class's own table, then in its base's, so a
// derived table falls back to every table below it. Each entry carries a
// dispatcher that cracks the message's parameters and calls the handler.

#include <owl/defs.h>
#include <owl/geometry.h>

namespace owl {

using TDispatcher = TResult (*)(TWindow& target, TParam1 param1, TParam2 param2);

struct TResponseTableEntry {
  TMsgId Msg;             // the window message; WM_COMMAND for commands and control notifications
  UINT Id;                // the command or control id; 0 for other messages
  UINT NotifyCode;        // the control's notification code; 0 for commands (and BN_CLICKED)
  TDispatcher Dispatcher; // null ends the table
};

// An event to look up, and where it was found.
struct TEventInfo {
  explicit TEventInfo(TMsgId msg, UINT id = 0, UINT notifyCode = 0) : Msg(msg), Id(id), NotifyCode(notifyCode) {}

  TMsgId Msg;
  UINT Id;
  UINT NotifyCode;
  const TResponseTableEntry* Entry = nullptr;
  TWindow* Object = nullptr;

  // Calls the handler found; the parameters are those of the original message.
  TResult Dispatch(TParam1 param1, TParam2 param2) const { return Entry->Dispatcher(*Object, param1, param2); }
};

// Searches one table; on a match records the entry and the object in the event.
bool SearchEntries(const TResponseTableEntry* entries, TEventInfo& eventInfo, TWindow* object);

namespace dispatch {

inline TPoint PointOf(TParam2 p2) { return TPoint(static_cast<short>(LOWORD(p2)), static_cast<short>(HIWORD(p2))); }

template <class T, auto F> TResult Void(TWindow& w, TParam1, TParam2) {
  (static_cast<T&>(w).*F)();
  return 0;
}
template <class T, auto F> TResult WithId(TWindow& w, TParam1 p1, TParam2) {
  (static_cast<T&>(w).*F)(static_cast<unsigned>(LOWORD(p1)));
  return 0;
}
template <class T, auto F> TResult Message(TWindow& w, TParam1 p1, TParam2 p2) {
  return (static_cast<T&>(w).*F)(p1, p2);
}
template <class T, auto F> TResult Create(TWindow& w, TParam1, TParam2 p2) {
  return (static_cast<T&>(w).*F)(*reinterpret_cast<CREATESTRUCT*>(p2));
}
template <class T, auto F> TResult Size(TWindow& w, TParam1 p1, TParam2 p2) {
  TSize size(LOWORD(p2), HIWORD(p2));
  (static_cast<T&>(w).*F)(static_cast<unsigned>(p1), size);
  return 0;
}
template <class T, auto F> TResult Move(TWindow& w, TParam1, TParam2 p2) {
  TPoint origin = PointOf(p2);
  (static_cast<T&>(w).*F)(origin);
  return 0;
}
template <class T, auto F> TResult Timer(TWindow& w, TParam1 p1, TParam2) {
  (static_cast<T&>(w).*F)(static_cast<unsigned>(p1));
  return 0;
}
template <class T, auto F> TResult SetCursor(TWindow& w, TParam1 p1, TParam2 p2) {
  return (static_cast<T&>(w).*F)(reinterpret_cast<HWND>(p1), LOWORD(p2), HIWORD(p2)) ? TRUE : FALSE;
}
template <class T, auto F> TResult HitTestPoint(TWindow& w, TParam1 p1, TParam2 p2) {
  TPoint point = PointOf(p2);
  (static_cast<T&>(w).*F)(static_cast<unsigned>(p1), point);
  return 0;
}
template <class T, auto F> TResult Mouse(TWindow& w, TParam1 p1, TParam2 p2) {
  TPoint point = PointOf(p2);
  (static_cast<T&>(w).*F)(static_cast<unsigned>(p1), point);
  return 0;
}
template <class T, auto F> TResult Scroll(TWindow& w, TParam1 p1, TParam2 p2) {
  (static_cast<T&>(w).*F)(LOWORD(p1), HIWORD(p1), reinterpret_cast<HWND>(p2));
  return 0;
}
// An MDI child gets the deactivated window in wParam and the activated one in lParam.
template <class T, auto F> TResult MDIActivate(TWindow& w, TParam1 p1, TParam2 p2) {
  (static_cast<T&>(w).*F)(reinterpret_cast<HWND>(p2), reinterpret_cast<HWND>(p1));
  return 0;
}
template <class T, auto F> TResult MinMaxInfo(TWindow& w, TParam1, TParam2 p2) {
  (static_cast<T&>(w).*F)(*reinterpret_cast<MINMAXINFO*>(p2));
  return 0;
}
// The item is the low word of wParam: a command id, or a popup's position in the menu.
template <class T, auto F> TResult MenuSelect(TWindow& w, TParam1 p1, TParam2 p2) {
  (static_cast<T&>(w).*F)(LOWORD(p1), HIWORD(p1), reinterpret_cast<HMENU>(p2));
  return 0;
}
template <class T, auto F> TResult InitMenuPopup(TWindow& w, TParam1 p1, TParam2 p2) {
  (static_cast<T&>(w).*F)(reinterpret_cast<HMENU>(p1), LOWORD(p2), HIWORD(p2) != 0);
  return 0;
}
template <class T, auto F> TResult ActivateApp(TWindow& w, TParam1 p1, TParam2 p2) {
  (static_cast<T&>(w).*F)(p1 != 0, static_cast<DWORD>(p2));
  return 0;
}

} // namespace dispatch
} // namespace owl

#define DECLARE_RESPONSE_TABLE(cls)                                                                                    \
private:                                                                                                               \
  using TMyClass = cls;                                                                                                \
  static const ::owl::TResponseTableEntry ResponseTableEntries_[];                                                     \
                                                                                                                       \
public:                                                                                                                \
  bool Find(::owl::TEventInfo& eventInfo) override

// A table with no base table (the root window class).
#define DEFINE_RESPONSE_TABLE(cls)                                                                                     \
  bool cls::Find(::owl::TEventInfo& eventInfo) {                                                                       \
    return ::owl::SearchEntries(cls::ResponseTableEntries_, eventInfo, this);                                          \
  }                                                                                                                    \
  const ::owl::TResponseTableEntry cls::ResponseTableEntries_[] = {

#define DEFINE_RESPONSE_TABLE1(cls, base)                                                                              \
  bool cls::Find(::owl::TEventInfo& eventInfo) {                                                                       \
    return ::owl::SearchEntries(cls::ResponseTableEntries_, eventInfo, this) || base::Find(eventInfo);                 \
  }                                                                                                                    \
  const ::owl::TResponseTableEntry cls::ResponseTableEntries_[] = {

#define END_RESPONSE_TABLE                                                                                             \
  { 0, 0, 0, nullptr }                                                                                                 \
  }

#define OWL_ENTRY(msg, id, code, kind, method)                                                                         \
  { (msg), static_cast<UINT>(id), static_cast<UINT>(code), &::owl::dispatch::kind<TMyClass, &TMyClass::method> }

// Commands (menu, accelerator, button click): void method()
#define EV_COMMAND(id, method) OWL_ENTRY(WM_COMMAND, id, 0, Void, method)
// A command whose handler takes the id: void method(unsigned id)
#define EV_COMMAND_AND_ID(id, method) OWL_ENTRY(WM_COMMAND, id, 0, WithId, method)
// Any window message other than WM_COMMAND: TResult method(TParam1, TParam2)
#define EV_MESSAGE(msg, method) OWL_ENTRY(msg, 0, 0, Message, method)

// Control notifications to the parent: void method()
#define EV_BN_CLICKED(id, method) OWL_ENTRY(WM_COMMAND, id, BN_CLICKED, Void, method)
#define EV_EN_CHANGE(id, method) OWL_ENTRY(WM_COMMAND, id, EN_CHANGE, Void, method)
#define EV_LBN_DBLCLK(id, method) OWL_ENTRY(WM_COMMAND, id, LBN_DBLCLK, Void, method)
#define EV_LBN_SELCHANGE(id, method) OWL_ENTRY(WM_COMMAND, id, LBN_SELCHANGE, Void, method)
#define EV_CBN_SELCHANGE(id, method) OWL_ENTRY(WM_COMMAND, id, CBN_SELCHANGE, Void, method)

// Window messages, each bound to the handler of the conventional name.
#define EV_WM_CREATE OWL_ENTRY(WM_CREATE, 0, 0, Create, EvCreate)             // int EvCreate(CREATESTRUCT&)
#define EV_WM_CLOSE OWL_ENTRY(WM_CLOSE, 0, 0, Void, EvClose)                  // void EvClose()
#define EV_WM_DESTROY OWL_ENTRY(WM_DESTROY, 0, 0, Void, EvDestroy)            // void EvDestroy()
#define EV_WM_PAINT OWL_ENTRY(WM_PAINT, 0, 0, Void, EvPaint)                  // void EvPaint()
#define EV_WM_SIZE OWL_ENTRY(WM_SIZE, 0, 0, Size, EvSize)                     // void EvSize(unsigned, TSize&)
#define EV_WM_MOVE OWL_ENTRY(WM_MOVE, 0, 0, Move, EvMove)                     // void EvMove(TPoint&)
#define EV_WM_TIMER OWL_ENTRY(WM_TIMER, 0, 0, Timer, EvTimer)                 // void EvTimer(unsigned)
#define EV_WM_SETCURSOR OWL_ENTRY(WM_SETCURSOR, 0, 0, SetCursor, EvSetCursor) // bool (HWND, unsigned, unsigned)
#define EV_WM_NCMOUSEMOVE OWL_ENTRY(WM_NCMOUSEMOVE, 0, 0, HitTestPoint, EvNCMouseMove) // void (unsigned, TPoint&)
#define EV_WM_MOUSEMOVE OWL_ENTRY(WM_MOUSEMOVE, 0, 0, Mouse, EvMouseMove) // void (unsigned modKeys, TPoint&)
#define EV_WM_LBUTTONDOWN OWL_ENTRY(WM_LBUTTONDOWN, 0, 0, Mouse, EvLButtonDown)
#define EV_WM_LBUTTONUP OWL_ENTRY(WM_LBUTTONUP, 0, 0, Mouse, EvLButtonUp)
#define EV_WM_LBUTTONDBLCLK OWL_ENTRY(WM_LBUTTONDBLCLK, 0, 0, Mouse, EvLButtonDblClk)
#define EV_WM_RBUTTONDOWN OWL_ENTRY(WM_RBUTTONDOWN, 0, 0, Mouse, EvRButtonDown)
#define EV_WM_RBUTTONDBLCLK OWL_ENTRY(WM_RBUTTONDBLCLK, 0, 0, Mouse, EvRButtonDblClk)
#define EV_WM_HSCROLL OWL_ENTRY(WM_HSCROLL, 0, 0, Scroll, EvHScroll) // void (unsigned code, unsigned pos, HWND)
#define EV_WM_VSCROLL OWL_ENTRY(WM_VSCROLL, 0, 0, Scroll, EvVScroll)
#define EV_WM_MDIACTIVATE                                                                                              \
  OWL_ENTRY(WM_MDIACTIVATE, 0, 0, MDIActivate, EvMDIActivate) // void (HWND activated, HWND deactivated)
#define EV_WM_CHILDACTIVATE OWL_ENTRY(WM_CHILDACTIVATE, 0, 0, Void, EvChildActivate)       // void EvChildActivate()
#define EV_WM_GETMINMAXINFO OWL_ENTRY(WM_GETMINMAXINFO, 0, 0, MinMaxInfo, EvGetMinMaxInfo) // void (MINMAXINFO&)
#define EV_WM_MENUSELECT                                                                                               \
  OWL_ENTRY(WM_MENUSELECT, 0, 0, MenuSelect, EvMenuSelect) // void (unsigned item, unsigned flags, HMENU)
#define EV_WM_INITMENUPOPUP                                                                                            \
  OWL_ENTRY(WM_INITMENUPOPUP, 0, 0, InitMenuPopup, EvInitMenuPopup) // void (HMENU, unsigned, bool)
#define EV_WM_ACTIVATEAPP                                                                                              \
  OWL_ENTRY(WM_ACTIVATEAPP, 0, 0, ActivateApp, EvActivateApp) // void (bool active, DWORD threadId)
