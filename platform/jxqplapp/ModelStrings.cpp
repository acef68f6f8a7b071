/*
 * Loads message texts from the module's string table, fills in one insert and writes log lines.
 * The module handle is a global that SetModuleInstance should set before texts are loaded.
 */
#include "ModelStrings.h"

#include <cstring>

namespace vokmodel {

namespace {
HINSTANCE g_instance = nullptr;
constexpr int kStringSize = 256;
const char* const kInsertMark = "%s";
} // namespace

void SetModuleInstance(HINSTANCE instance) { g_instance = instance; }

HINSTANCE ModuleInstance() { return g_instance; }

// A plain replacement of the first "%s" only, not a printf format, so percent signs in the insert
// stay as they are. Texts longer than 255 characters are cut by LoadStringA.
std::string FormatModelString(UINT id, const std::string& insert) {
  char buffer[kStringSize] = {};
  if (LoadStringA(g_instance, id, buffer, kStringSize) <= 0)
    return std::string();
  std::string text = buffer;
  const std::size_t at = text.find(kInsertMark);
  if (at != std::string::npos)
    text.replace(at, std::strlen(kInsertMark), insert);
  return text;
}

void WriteLog(vokLineStream* log, const std::string& line) {
  if (log != nullptr && log->writeLine != nullptr)
    log->writeLine(log->context, line.c_str());
}

} // namespace vokmodel
