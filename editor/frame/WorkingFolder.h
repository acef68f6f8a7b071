#pragma once

#include <string>

// The program folder that saving a program makes the current folder once a
// run: "<VOK>\UPROG", with the value of the environment variable "VOK", or
// "\VOK\UPROG" without it. A value that is too long for a path, or that would
// lead elsewhere through ".." or a wildcard, is refused.
constexpr const char* kWorkingFolderVariable = "VOK";

// The folder, or an empty text when the variable's value is refused.
std::string WorkingProgramFolder();
// Makes it the current folder the first time; answers whether it is.
bool MakeProgramFolderCurrent();
