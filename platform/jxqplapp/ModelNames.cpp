/*
 * Compares, checks and builds the names of model objects. Object names follow the symbol name
 * rules plus two of their own, so that a page and a block name can be joined with "$" and stay
 * distinguishable. A process-wide counter grows with each noted name change, so a holder of an
 * index can compare numbers.
 */
#include "ModelNames.h"

#include <jx/JXNameCompare.h>

#include <windows.h>

#include <cctype>
#include <cstring>

namespace vokmodel {

namespace {
constexpr char kModelNameSeparator = '$';
uint64_t g_nameGeneration = 1;

// The classes of the C locale, which the program keeps, without a call into
// the C runtime for every character of the tens of thousands of names a load reads.
bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
} // namespace

void NoteNameChange() { ++g_nameGeneration; }

uint64_t NameGeneration() { return g_nameGeneration; }

bool SameName(const std::string& a, const std::string& b) { return JXSameLocaleName(a.c_str(), b.c_str()); }

bool SameName(const char* a, const char* b) { return JXSameLocaleName(a, b); }

// Unlike SameName, this goes to the system's comparison without regard to case.
bool SameLibraryName(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

bool IsValidObjectName(const char* name, std::size_t maxLength) {
  if (!IsValidSymbolName(name, maxLength))
    return false;
  for (const char* p = name; *p != '\0'; ++p) {
    // Refusing "$" here is what keeps "P$B" readable in one way only.
    if (*p == kModelNameSeparator || IsSpace(static_cast<unsigned char>(*p)))
      return false;
  }
  return true;
}

bool IsValidSymbolName(const char* name, std::size_t maxLength) {
  if (name == nullptr)
    return false;
  const std::size_t length = std::strlen(name);
  if (length == 0 || length > maxLength)
    return false;
  for (const char* p = name; *p != '\0'; ++p) {
    if (IsControl(static_cast<unsigned char>(*p)))
      return false;
  }
  return true;
}

std::string ModelNameOf(const std::string& pageName, bool mainPage, const std::string& blockName) {
  if (mainPage)
    return blockName;
  return pageName + kModelNameSeparator + blockName;
}

std::string UpperCase(std::string text) {
  // Through unsigned char, as toupper is undefined for negative values other than EOF.
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

} // namespace vokmodel
