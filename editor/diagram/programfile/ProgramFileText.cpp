/*
 * Looks messages up in the running executable's string table; a failed load gives empty text.
 */
#include "ProgramFileText.h"

#include <windows.h>

std::string ProgramFileText(unsigned int id) {
  char text[512] = {};
  const int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, text, sizeof text);
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}
