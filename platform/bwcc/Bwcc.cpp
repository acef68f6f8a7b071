/*
 * Provides six window classes built on the system's dialog, button and static classes, and a
 * message box that can be redirected. BWCCRegister copies each system class, puts a SuperclassProc
 * in front of its window procedure and registers the copy under the new name. When a window is
 * created, that procedure corrects the style bits, then leaves all messages to the system's
 * procedure.
 */
#include <bwcc/bwcc.h>

namespace {

using StyleAdjuster = DWORD (*)(DWORD style);

// One row per class. baseProc is null until RegisterSuperclass fills it, which happens before the
// class can have a window.
struct Superclass {
  const char* name;
  LPCSTR base;
  StyleAdjuster adjust;
  WNDPROC baseProc;
};

DWORD KeepStyle(DWORD style) { return style; }

DWORD ButtonType(DWORD style) { return style & BS_TYPEMASK; }

DWORD WithButtonType(DWORD style, DWORD type) { return (style & ~static_cast<DWORD>(BS_TYPEMASK)) | type; }

DWORD PushButtonStyle(DWORD style) {
  // Types other than the two push button kinds become a plain push button; the remaining style
  // bits are kept.
  return ButtonType(style) == BS_DEFPUSHBUTTON ? style : WithButtonType(style, BS_PUSHBUTTON);
}

DWORD CheckBoxStyle(DWORD style) {
  switch (ButtonType(style)) {
  case BS_CHECKBOX:
  case BS_AUTOCHECKBOX:
  case BS_3STATE:
  case BS_AUTO3STATE:
    return style;
  default:
    // A style of 0x50010000 carries type 0, a push button, and becomes 0x50010003, an automatic
    // check box.
    return WithButtonType(style, BS_AUTOCHECKBOX);
  }
}

DWORD RadioButtonStyle(DWORD style) {
  const DWORD type = ButtonType(style);
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ? style : WithButtonType(style, BS_AUTORADIOBUTTON);
}

// The shade's own kind bits mean something else to a static: only the window
// styles are kept.
DWORD ShadeStyle(DWORD style) {
  const DWORD kind = style & 0xF;
  DWORD staticType = SS_ETCHEDFRAME;
  if (kind == BSS_HDIP || kind == BSS_HBUMP)
    staticType = SS_ETCHEDHORZ;
  else if (kind == BSS_VDIP || kind == BSS_VBUMP)
    staticType = SS_ETCHEDVERT;
  // A horizontal dip with the window styles 0x50000000 gives 0x50000010, that is SS_ETCHEDHORZ.
  return (style & 0xFFFF0000u) | staticType;
}

// These values index both g_classes and g_procs, so the three must keep the same order.
enum ClassIndex { kDialog, kButton, kCheck, kRadio, kStatic, kShade, kClassCount };

Superclass g_classes[kClassCount] = {
    {BWCC_DIALOG_CLASS, WC_DIALOG, KeepStyle, nullptr},   {BWCC_BUTTON_CLASS, "BUTTON", PushButtonStyle, nullptr},
    {BWCC_CHECK_CLASS, "BUTTON", CheckBoxStyle, nullptr}, {BWCC_RADIO_CLASS, "BUTTON", RadioButtonStyle, nullptr},
    {BWCC_STATIC_CLASS, "STATIC", KeepStyle, nullptr},    {BWCC_SHADE_CLASS, "STATIC", ShadeStyle, nullptr},
};

// A window procedure gets no context argument, so each class has its own instance whose N finds
// its row.
template <int N> LRESULT CALLBACK SuperclassProc(HWND hWnd, UINT msg, WPARAM param1, LPARAM param2) {
  Superclass& superclass = g_classes[N];
  // The style is corrected before the system's procedure handles creation. Window and creation
  // data are both changed so that they agree whichever one is read.
  if (msg == WM_NCCREATE) {
    const DWORD style = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE));
    const DWORD adjusted = superclass.adjust(style);
    if (adjusted != style) {
      ::SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(adjusted));
      reinterpret_cast<CREATESTRUCTA*>(param2)->style = static_cast<LONG>(adjusted);
    }
  }
  return ::CallWindowProcA(superclass.baseProc, hWnd, msg, param1, param2);
}

const WNDPROC g_procs[kClassCount] = {SuperclassProc<kDialog>, SuperclassProc<kButton>, SuperclassProc<kCheck>,
                                      SuperclassProc<kRadio>,  SuperclassProc<kStatic>, SuperclassProc<kShade>};

// Finds the module from an address inside it, which works in a DLL as well as in a program. The
// reference count is unchanged, so nothing has to be released.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
  return module;
}

bool RegisterSuperclass(int index) {
  Superclass& superclass = g_classes[index];
  WNDCLASSEXA wndClass{};
  wndClass.cbSize = sizeof(wndClass);
  // Copying the whole class also takes over its extra window bytes, which the system's procedure
  // depends on.
  if (!::GetClassInfoExA(nullptr, superclass.base, &wndClass))
    return false;
  superclass.baseProc = wndClass.lpfnWndProc;
  wndClass.lpfnWndProc = g_procs[index];
  wndClass.hInstance = ThisModule();
  wndClass.lpszClassName = superclass.name;
  wndClass.lpszMenuName = nullptr;
  // A global class can be used by other modules in the process, not only by the one that registers
  // it.
  wndClass.style |= CS_GLOBALCLASS;
  // A class that already exists counts as success, so a repeated call can finish a registration
  // that failed halfway.
  return ::RegisterClassExA(&wndClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

int RealMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return ::MessageBoxA(owner, text, caption, type);
}

BWCCMessageBoxHook g_messageBoxHook = RealMessageBox;

} // namespace

BOOL BWCCRegister(HINSTANCE) {
  static bool registered = false;
  if (!registered) {
    bool all = true;
    // The call stands before && so that the remaining classes are still registered after one
    // fails. The flag stays false then, and the next call tries again.
    for (int i = 0; i < kClassCount; ++i)
      all = RegisterSuperclass(i) && all;
    registered = all;
  }
  return registered ? TRUE : FALSE;
}

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return g_messageBoxHook(owner, text != nullptr ? text : "", caption, type);
}

// Returns the former hook so that the caller can put it back; null restores the real message box.
BWCCMessageBoxHook BWCCSetMessageBoxHook(BWCCMessageBoxHook hook) {
  BWCCMessageBoxHook previous = g_messageBoxHook;
  g_messageBoxHook = hook != nullptr ? hook : RealMessageBox;
  return previous;
}
