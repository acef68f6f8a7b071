#pragma once

// Texts the library reports (status line, log): from its own string table.

#include <vok/VokRecords.h>

#include <windows.h>

#include <string>

namespace vokmodel {

void SetModuleInstance(HINSTANCE instance);
// The library's module, whose resources its dialogs use.
HINSTANCE ModuleInstance();
// The string-table text of id with %s replaced by insert; empty when missing.
std::string FormatModelString(UINT id, const std::string& insert);
// Writes one line to a caller's log stream, when one is given.
void WriteLog(vokLineStream* log, const std::string& line);

} // namespace vokmodel
