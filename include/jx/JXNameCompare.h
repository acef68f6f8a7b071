#pragma once

// Names of the editor and the model compare case-sensitively by the system's
// locale (lstrcmpA). Loads and saves compare names tens of thousands of
// times, and lstrcmpA costs a hundred times a byte compare: two names of
// printable ASCII alone that differ in a byte differ to lstrcmpA too, so only
// other names need it.

#include <windows.h>

namespace jx_name_compare {

inline bool IsPlain(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

inline bool IsPlainText(const unsigned char* text) {
  for (; *text != '\0'; ++text)
    if (!IsPlain(*text))
      return false;
  return true;
}

} // namespace jx_name_compare

// lstrcmpA(a, b) == 0, for names that are both given.
inline bool JXSameLocaleName(const char* a, const char* b) {
  const auto* p = reinterpret_cast<const unsigned char*>(a);
  const auto* q = reinterpret_cast<const unsigned char*>(b);
  for (; *p == *q; ++p, ++q) {
    if (*p == '\0')
      return true;
    if (!jx_name_compare::IsPlain(*p))
      return lstrcmpA(a, b) == 0;
  }
  if (jx_name_compare::IsPlainText(p) && jx_name_compare::IsPlainText(q))
    return false;
  return lstrcmpA(a, b) == 0;
}
