/*
 * Formats a message, shows it under the product caption and returns the button chosen. The text
 * comes either from the caller or from a module's string table through LoadFormat; both ways meet
 * in ShowFormatted, which calls JXShowMessageBox. The variants differ in the owner window and in
 * the module that supplies the string.
 */
#include "MessageBoxes.h"

#include "AppMainWindow.h"
#include "MessageBoxSeam.h"

#include <CString.h>

#include <cstdarg>
#include <string>

const char* const kProductCaption = "Cadenzo";

namespace {

// The editor's own strings, whichever module's window is active.
HINSTANCE EditorModule() {
  HMODULE module = nullptr;
  // Asks which module contains this function's own address, which is right whether the code sits
  // in a program or a DLL. The reference count is left alone, so the handle needs no FreeLibrary.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&EditorModule), &module))
    module = GetModuleHandleA(nullptr);
  return module;
}

// The whole string, however long: the string table is read in place.
bool LoadFormat(HINSTANCE module, UINT id, std::string& format) {
  const wchar_t* text = nullptr;
  // With a buffer size of 0, LoadStringW stores a pointer to the resource itself and returns its
  // length. That text is read-only and need not end in a null, so length has to go along with it.
  const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || text == nullptr)
    return false;
  // The first conversion only measures. Bytes can outnumber characters: in a double-byte code page
  // 3 characters may need 6 bytes. As an explicit length is passed, no terminator is counted or
  // written.
  const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  format.assign(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, length, &format[0], size, nullptr, nullptr);
  return true;
}

int ShowFormatted(HWND owner, const char* format, UINT style, va_list args) {
  CString text;
  // Uses up args, so a caller may not read the list again and can only end it. The arguments must
  // fit the format's placeholders, also when the format was loaded by id.
  text.FormatV(format, args);
  return JXShowMessageBox(owner, text, kProductCaption, style);
}

} // namespace

bool LoadEditorString(UINT id, std::string& text) { return LoadFormat(EditorModule(), id, text); }

int MessageBoxText(const char* format, UINT style, ...) {
  va_list args;
  va_start(args, style);
  int result = ShowFormatted(JXGetMainWindow(), format, style, args);
  va_end(args);
  return result;
}

int MessageBoxById(UINT id, UINT style, ...) {
  std::string format;
  if (!LoadFormat(EditorModule(), id, format))
    return -1;
  va_list args;
  va_start(args, style);
  int result = ShowFormatted(JXGetMainWindow(), format.c_str(), style, args);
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
  std::string format;
  if (!LoadFormat(EditorModule(), id, format))
    return -1;
  va_list args;
  va_start(args, style);
  int result = ShowFormatted(window, format.c_str(), style, args);
  va_end(args);
  return result;
}

int MessageBoxByIdFrom(HWND window, HINSTANCE module, UINT id, UINT style, ...) {
  std::string format;
  if (!LoadFormat(module ? module : EditorModule(), id, format))
    return -1;
  va_list args;
  va_start(args, style);
  int result = ShowFormatted(window, format.c_str(), style, args);
  va_end(args);
  return result;
}
