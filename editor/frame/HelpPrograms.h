#pragma once

#include <string>

// The address of the online documentation on the server: a fixed scheme, the
// configured server address when it is a plain host name (else the local
// machine's name) and the documentation's path.
std::string OnlineDocumentationAddress(const std::string& serverAddress, const std::string& localMachine);
// The tutorial program in the folder of the help folder, as an absolute path;
// empty when the help folder is not absolute.
std::string TutorialProgramPath(const std::string& helpFolder);
// Starts a program by its absolute path, without waiting; false when it could not start.
bool StartProgram(const std::string& path);
