/*
 * Turns an import request into the upper-case name of a library, or into an empty string when it
 * cannot. ResolveLibraryName first refuses names with folder parts or wildcards, then goes by what
 * follows the last dot. Digits make the name complete as it stands; a bare name or one with the
 * library extension sends LibraryFromFile to read the id from the file's header. The program
 * folder is read from the registry on each such search.
 */
#include "LibraryNames.h"

#include "ModelNames.h"
#include "RuntimeFile.h"

#include <vok/VokTypes.h>

#include <windows.h>

#include <cctype>
#include <cstring>
#include <vector>

namespace vokmodel {

namespace {

const char* const kProductRegistryKey = "SOFTWARE\\Kestrane\\Velmora\\Cadenzo";
const char* const kProgramFolderValue = "ProgDir";
const char* const kDefaultProgramFolder = "C:\\Kestrane\\Wevo\\Uprog\\";
const char* const kLibraryFolder = "Export\\";
const char* const kLibraryExtension = "RLL";
constexpr DWORD kPathSize = MAX_PATH;

std::string ProgramFolder() {
  std::string folder = kDefaultProgramFolder;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
    char buffer[kPathSize] = {};
    // A registry string may be stored without its null, so one zeroed byte is held back to end it.
    DWORD size = sizeof buffer - 1;
    DWORD type = 0;
    // A missing, empty or differently typed value leaves the default folder. The folder is thus
    // never empty, which back() below relies on.
    if (RegQueryValueExA(key, kProgramFolderValue, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ && buffer[0] != '\0')
      folder = buffer;
    RegCloseKey(key);
  }
  if (folder.back() != '\\')
    folder += '\\';
  return folder;
}

bool AllDigits(const std::string& text) {
  if (text.empty())
    return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  }
  return true;
}

// A request names one file of a known folder: no folder parts, no wildcards.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:*?\"<>|") == std::string::npos && name != "." && name != "..";
}

std::string LibraryFromFile(const std::string& base) {
  const std::string file = base + "." + kLibraryExtension;
  const std::vector<std::string> candidates = {ProgramFolder() + kLibraryFolder + file, kLibraryFolder + file, file};
  for (const std::string& path : candidates) {
    RuntimeHeader header;
    if (ReadRuntimeHeader(path, header))
      return UpperCase(base) + "." + std::to_string(header.applicationId);
  }
  return std::string();
}

} // namespace

std::string ResolveLibraryName(const char* request) {
  if (request == nullptr || !IsPlainFileName(request))
    return std::string();
  const std::string text = request;
  const std::size_t dot = text.find_last_of('.');
  std::string name;
  // "sales.12" becomes "SALES.12" without any file being opened, and ".12" gives an empty name.
  // "sales" and "sales.rll" both become "SALES.40" when the header holds id 40. Any other ending,
  // or a dot at the very end, matches no branch and stays empty.
  if (dot != std::string::npos && AllDigits(text.substr(dot + 1))) {
    name = dot > 0 ? UpperCase(text) : std::string();
  } else if (dot == std::string::npos) {
    name = LibraryFromFile(text);
  } else if (lstrcmpiA(text.c_str() + dot + 1, kLibraryExtension) == 0 && dot > 0) {
    name = LibraryFromFile(text.substr(0, dot));
  }
  if (name.size() > static_cast<std::size_t>(vok::kMaxLibraryName))
    return std::string();
  return name;
}

} // namespace vokmodel
