#pragma once

// Texts the library hands out live for the process: the editor keeps the
// pointers (catalogue texts, library names) long after the call.

#include <string>

namespace vokmodel {

// The one stored copy of text; equal texts share it.
const char* Intern(const std::string& text);

} // namespace vokmodel
