/*
 * Shows message boxes through a replaceable hook, unless the application has BWCC enabled: then
 * BWCCMessageBox is called and the hook is passed over.
 */
#include <owl/msgbox.h>

#include <owl/applicat.h>

#include <bwcc/bwcc.h>

namespace owl {

namespace {

int RealMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return ::MessageBoxA(owner, text, caption, type);
}

TMessageBoxHook s_hook = RealMessageBox;

} // namespace

// Null brings back the real message box; hand the returned hook back to undo a replacement.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook) {
  TMessageBoxHook previous = s_hook;
  s_hook = hook != nullptr ? hook : RealMessageBox;
  return previous;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  TApplication* application = GetApplicationObject();
  if (application != nullptr && application->BWCCEnabled())
    return BWCCMessageBox(owner, text, caption, type);
  return s_hook(owner, text != nullptr ? text : "", caption, type);
}

} // namespace owl
