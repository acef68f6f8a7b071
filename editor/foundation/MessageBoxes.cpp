#include "MessageBoxes.h"

#include "AppMainWindow.h"
#include "MessageBoxSeam.h"

#include <CString.h>

#include <cstdarg>

const char* const kProductCaption = "Cadenzo";

namespace {

// Strings are read into a buffer of this size, so only the first 127 characters count.
constexpr int kStringBufferSize = 128;

HINSTANCE ModuleOfActiveWindow() {
  HWND active = GetActiveWindow();
  HINSTANCE module = active ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(active, GWLP_HINSTANCE)) : nullptr;
  return module ? module : GetModuleHandleA(nullptr);
}

bool LoadFormat(HINSTANCE module, UINT id, char (&buffer)[kStringBufferSize]) {
  return LoadStringA(module, id, buffer, kStringBufferSize) > 0;
}

int ShowFormatted(HWND owner, const char* format, UINT style, va_list args) {
  CString text;
  text.FormatV(format, args);
  return JXShowMessageBox(owner, text, kProductCaption, style);
}

} // namespace

int MessageBoxText(const char* format, UINT style, ...) {
  va_list args;
  va_start(args, style);
  int result = ShowFormatted(JXGetMainWindow(), format, style, args);
  va_end(args);
  return result;
}

int MessageBoxById(UINT id, UINT style, ...) {
  char format[kStringBufferSize];
  if (!LoadFormat(ModuleOfActiveWindow(), id, format))
    return -1;
  va_list args;
  va_start(args, style);
  int result = ShowFormatted(JXGetMainWindow(), format, style, args);
  va_end(args);
  return result;
}

int MessageBoxTextFor(HWND window, const char* format, UINT style, ...) {
  va_list args;
  va_start(args, style);
  int result = ShowFormatted(window, format, style, args);
  va_end(args);
  return result;
}

int MessageBoxByIdFor(HWND window, UINT id, UINT style, ...) {
  char format[kStringBufferSize];
  if (!LoadFormat(ModuleOfActiveWindow(), id, format))
    return -1;
  va_list args;
  va_start(args, style);
  int result = ShowFormatted(window, format, style, args);
  va_end(args);
  return result;
}

int MessageBoxByIdFrom(HWND window, HINSTANCE module, UINT id, UINT style, ...) {
  char format[kStringBufferSize];
  if (!LoadFormat(module ? module : ModuleOfActiveWindow(), id, format))
    return -1;
  va_list args;
  va_start(args, style);
  int result = ShowFormatted(window, format, style, args);
  va_end(args);
  return result;
}
