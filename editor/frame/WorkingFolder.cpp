#include "WorkingFolder.h"

#include <windows.h>

namespace {

constexpr DWORD kValueLimit = MAX_PATH - 8;
constexpr const char* kDefaultRoot = "\\VOK";
constexpr const char* kSubFolder = "\\UPROG";
bool g_madeCurrent = false;

bool IsAcceptable(const std::string& value) {
  if (value.empty() || value.size() > kValueLimit)
    return false;
  if (value.find_first_of("*?\"<>|") != std::string::npos)
    return false;
  // No step up out of the folder the variable names.
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find_first_of("\\/", start);
    if (end == std::string::npos)
      end = value.size();
    if (value.compare(start, end - start, "..") == 0)
      return false;
    start = end + 1;
  }
  return true;
}

} // namespace

std::string WorkingProgramFolder() {
  char value[MAX_PATH] = "";
  DWORD length = GetEnvironmentVariableA(kWorkingFolderVariable, value, sizeof value);
  std::string root;
  if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
    root = kDefaultRoot;
  else if (length >= sizeof value)
    return std::string();
  else
    root.assign(value, length);
  if (!IsAcceptable(root))
    return std::string();
  while (!root.empty() && (root.back() == '\\' || root.back() == '/'))
    root.pop_back();
  return root + kSubFolder;
}

bool MakeProgramFolderCurrent() {
  if (g_madeCurrent)
    return true;
  std::string folder = WorkingProgramFolder();
  if (folder.empty() || !SetCurrentDirectoryA(folder.c_str()))
    return false;
  g_madeCurrent = true;
  return true;
}
