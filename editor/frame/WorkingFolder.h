#pragma once

#include <string>

// The folder that saving a program makes the current folder once a run: the
// program folder the installation recorded (absolute), never a folder named
// by the environment.
std::string WorkingProgramFolder();
// Makes it the current folder the first time; answers whether it is.
bool MakeProgramFolderCurrent();
