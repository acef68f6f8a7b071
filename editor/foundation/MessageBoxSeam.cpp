/*
 * Sends message boxes and beeps to the installed answerer, or to the system when there is none.
 */
#include "MessageBoxSeam.h"

namespace {
JXMessageBoxAnswerer* g_answerer = nullptr;
}

// Callers can keep the returned pointer and install it again later, which lets answerers nest.
JXMessageBoxAnswerer* JXSetMessageBoxAnswerer(JXMessageBoxAnswerer* answerer) {
  JXMessageBoxAnswerer* previous = g_answerer;
  g_answerer = answerer;
  return previous;
}

int JXShowMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  // An answerer receives empty strings for null, so it can read both texts unchecked.
  if (g_answerer)
    return g_answerer->Answer({owner, text ? text : "", caption ? caption : "", style});
  return MessageBoxExA(owner, text, caption, style, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

void JXMessageBeep(UINT type) {
  if (g_answerer)
    g_answerer->Beep(type);
  else
    MessageBeep(type);
}
