/*
 * Builds the documentation address and the tutorial's path from configured text, and starts a
 * program by its full path. An unusable folder gives an empty path, which StartProgram turns down.
 */
#include "HelpPrograms.h"

#include <windows.h>

#include <cctype>

namespace {

constexpr const char* kDocumentationScheme = "http://";
constexpr const char* kDocumentationPath = "/vlmgr/vlaa/en-us/default.asp";
constexpr const char* kTutorialProgram = "cztutor.EXE";

// Letters, digits, hyphens and dots, as a host name or an IPv4 address is written.
bool IsPlainHostName(const std::string& host) {
  // 253 characters is the longest written DNS name. Colons and slashes fail the character test
  // below, so a name with a port is rejected too.
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-')
    return false;
  for (char ch : host)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '.')
      return false;
  return host.find("..") == std::string::npos;
}

} // namespace

std::string OnlineDocumentationAddress(const std::string& serverAddress, const std::string& localMachine) {
  std::string host = IsPlainHostName(serverAddress) ? serverAddress : localMachine;
  if (!IsPlainHostName(host))
    host = "localhost";
  return std::string(kDocumentationScheme) + host + kDocumentationPath;
}

std::string TutorialProgramPath(const std::string& helpFolder) {
  char drive[_MAX_DRIVE] = "", folder[_MAX_DIR] = "";
  _splitpath(helpFolder.c_str(), drive, folder, nullptr, nullptr);
  // For "C:\App\Help" the drive is "C:" and the folder "\App\", giving "C:\App\cztutor.EXE". A
  // network path has no drive and gives an empty result.
  if (drive[0] == '\0' || (folder[0] != '\\' && folder[0] != '/'))
    return std::string();
  return std::string(drive) + folder + kTutorialProgram;
}

bool StartProgram(const std::string& path) {
  if (path.empty())
    return false;
  // The quotes keep a path with spaces together as the first argument.
  std::string commandLine = "\"" + path + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
    return false;
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}
