#pragma once

// The program file's messages, from the editor's string table.

#include <string>

std::string ProgramFileText(unsigned int id);
