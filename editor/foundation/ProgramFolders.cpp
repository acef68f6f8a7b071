/*
 * Finds the program folder through the registry and lists, describes and deletes the program files
 * in it. GetProgramFolder is the base of nearly every path, and JoinPath keeps the results within
 * kPathBufferSize, which output path buffers must hold. The program and library listings share one
 * search handle, so one listing must be finished before the other starts. Several functions also
 * change the process's current directory.
 */
#include "ProgramFolders.h"

#include <windows.h>

#include <jx/JXNameCheck.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

const char* const kProductRegistryKey = "SOFTWARE\\Kestrane\\Velmora\\Cadenzo";
const char* const kDefaultProgramFolder = "C:\\Kestrane\\Wevo\\Uprog\\";

namespace {

const char* const kLibrarySubfolder = "Export\\";
const char* const kDescriptionExtension = ".dsc";

// The open search of the First/Next functions, or INVALID_HANDLE_VALUE when none is running.
HANDLE g_search = INVALID_HANDLE_VALUE;

enum class QueryResult { NoKey, NoValue, Found };

// Without the key, buf is left untouched; with a missing, overlong or non-string value it is
// emptied.
QueryResult QueryProductValue(const char* valueName, char* buf) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return QueryResult::NoKey;
  char value[kPathBufferSize] = {};
  DWORD type = 0;
  // One byte is held back for the terminator, because registry strings may be stored without one.
  DWORD size = sizeof value - 1;
  LONG rc = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    buf[0] = '\0';
    return QueryResult::NoValue;
  }
  value[size < sizeof value ? size : sizeof value - 1] = '\0';
  std::strcpy(buf, value);
  return QueryResult::Found;
}

// Joins the parts into a path buffer; false when they do not fit.
bool JoinPath(char* out, const char* a, const char* b, const char* c = "") {
  int n = std::snprintf(out, kPathBufferSize, "%s%s%s", a, b, c);
  // snprintf returns the length it needed without the terminator, so a result equal to the buffer
  // size is already one too long. A cut path could name another file, so the output is emptied
  // instead.
  if (n < 0 || n >= kPathBufferSize) {
    out[0] = '\0';
    return false;
  }
  return true;
}

void GetLibraryFolder(char* buf) {
  char folder[kPathBufferSize];
  GetProgramFolder(folder);
  JoinPath(buf, folder, kLibrarySubfolder);
}

bool IsNormalFile(const WIN32_FIND_DATAA& data) {
  return (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

bool HasExtension(const char* fileName, const char* extension) {
  size_t nameLength = std::strlen(fileName);
  size_t extLength = std::strlen(extension);
  // The Windows wildcard can also match short file names, so "*.rll" may return a longer
  // extension; this check is exact apart from case. For "a.ed" it compares from index 1, while a
  // bare ".ed" fails because 3 is not greater than 3.
  return nameLength > extLength && lstrcmpiA(fileName + nameLength - extLength, extension) == 0;
}

void EndSearch() {
  if (g_search != INVALID_HANDLE_VALUE) {
    FindClose(g_search);
    g_search = INVALID_HANDLE_VALUE;
  }
}

// Steps the shared search to the next normal file with the extension.
bool NextMatch(WIN32_FIND_DATAA& data, const char* extension, bool first, const char* pattern) {
  if (first) {
    // Closes a listing that was abandoned halfway, whose handle would otherwise leak.
    EndSearch();
    g_search = FindFirstFileA(pattern, &data);
    if (g_search == INVALID_HANDLE_VALUE)
      return false;
  } else {
    if (g_search == INVALID_HANDLE_VALUE || !FindNextFileA(g_search, &data)) {
      EndSearch();
      return false;
    }
  }
  for (;;) {
    if (IsNormalFile(data) && HasExtension(data.cFileName, extension))
      return true;
    if (!FindNextFileA(g_search, &data)) {
      EndSearch();
      return false;
    }
  }
}

bool ProgramStep(char* path, bool first) {
  char folder[kPathBufferSize];
  GetProgramFolder(folder);
  SetCurrentDirectoryA(folder);
  WIN32_FIND_DATAA data;
  char pattern[kPathBufferSize];
  if (!JoinPath(pattern, folder, "*.ed")) {
    path[0] = '\0';
    return false;
  }
  while (NextMatch(data, ".ed", first, pattern)) {
    // A path that does not fit is skipped by stepping on. Leaving first set would restart the
    // search and find the same file again.
    first = false;
    if (JoinPath(path, folder, data.cFileName))
      return true;
  }
  path[0] = '\0';
  return false;
}

void ReadDescription(const char* baseName, char* description) {
  description[0] = '\0';
  char folder[kPathBufferSize];
  char path[kPathBufferSize];
  GetProgramFolder(folder);
  if (!JoinPath(path, folder, baseName, kDescriptionExtension))
    return;
  FILE* file = std::fopen(path, "r");
  if (!file)
    return;
  int length = 0;
  int ch;
  // Takes the first line at most, and also stops at the null that WriteProgramDescription puts at
  // the end. The caller's buffer needs kDescriptionLength + 1 bytes.
  while (length < kDescriptionLength && (ch = std::fgetc(file)) != EOF && ch != '\n' && ch != '\r' && ch != '\0')
    description[length++] = static_cast<char>(ch);
  description[length] = '\0';
  std::fclose(file);
}

bool LibraryStep(char* name, char* description, bool first) {
  char libraryFolder[kPathBufferSize];
  char programFolder[kPathBufferSize];
  GetLibraryFolder(libraryFolder);
  GetProgramFolder(programFolder);
  name[0] = '\0';
  description[0] = '\0';
  bool found = false;
  WIN32_FIND_DATAA data;
  char pattern[kPathBufferSize];
  SetCurrentDirectoryA(libraryFolder);
  if (JoinPath(pattern, libraryFolder, "*.rll")) {
    while (NextMatch(data, ".rll", first, pattern)) {
      first = false;
      // The library's base name runs up to the first dot.
      const char* dot = std::strchr(data.cFileName, '.');
      size_t length = dot ? static_cast<size_t>(dot - data.cFileName) : std::strlen(data.cFileName);
      // A file name that starts with a dot has no base name and is passed over.
      if (length == 0 || length >= kPathBufferSize)
        continue;
      std::memcpy(name, data.cFileName, length);
      name[length] = '\0';
      found = true;
      break;
    }
  }
  // Moves on from the library folder whether or not something was found. The description is looked
  // up in the program folder, not beside the library.
  SetCurrentDirectoryA(programFolder);
  if (found)
    ReadDescription(name, description);
  return found;
}

// Literal match of "name" or "name.<extension>": the program's own files.
// "name.v2.ed" is a file of the program "name.v2", never of "name".
bool IsFileOfProgram(const char* fileName, const char* name, size_t nameLength) {
  if (std::strlen(fileName) < nameLength)
    return false;
  // For the name "song", "song" and "song.ed" pass, while "songs.ed" fails because index 4 holds
  // an "s" and not a dot.
  if (fileName[nameLength] != '\0' && (fileName[nameLength] != '.' || std::strchr(fileName + nameLength + 1, '.')))
    return false;
  int length = static_cast<int>(nameLength);
  return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, fileName, length, name, length) == CSTR_EQUAL;
}

} // namespace

bool IsPlainProgramName(const char* name) { return JXIsSafeName(name); }

// Ignores case by the same system locale rules as IsFileOfProgram. Null counts as an empty name,
// so two nulls are the same.
bool IsSameProgramName(const char* name, const char* other) {
  return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, name ? name : "", -1, other ? other : "", -1) ==
         CSTR_EQUAL;
}

bool GetProgDir(char* buf) { return QueryProductValue("ProgDir", buf) == QueryResult::Found; }

// Gives no sign of failure, and buf keeps its old content when the registry key cannot be opened,
// so set it before calling.
void GetHelpDir(char* buf) { QueryProductValue("HelpDir", buf); }

void GetProgramFolder(char* buf) {
  char folder[kPathBufferSize];
  // A missing or empty setting falls back to the default folder; the check for an empty string
  // also keeps the index length - 1 below valid.
  if (!GetProgDir(folder) || folder[0] == '\0') {
    std::strcpy(buf, kDefaultProgramFolder);
    return;
  }
  size_t length = std::strlen(folder);
  // Callers append file names directly, so the separator is added here: "D:\Work" has length 7,
  // gets a backslash at index 7 and its terminator at index 8.
  if (folder[length - 1] != '\\' && length + 1 < kPathBufferSize) {
    folder[length] = '\\';
    folder[length + 1] = '\0';
  }
  std::strcpy(buf, folder);
}

bool FindFirstProgram(char* path) { return ProgramStep(path, true); }

bool FindNextProgram(char* path) { return ProgramStep(path, false); }

bool FindFirstRll(char* name, char* description) { return LibraryStep(name, description, true); }

bool FindNextRll(char* name, char* description) { return LibraryStep(name, description, false); }

bool WriteProgramDescription(const char* name, const char* text) {
  char folder[kPathBufferSize];
  char path[kPathBufferSize];
  GetProgramFolder(folder);
  SetCurrentDirectoryA(folder);
  if (!IsPlainProgramName(name) || !JoinPath(path, folder, name, kDescriptionExtension))
    return false;
  // CREATE_NEW fails when the file exists, so a description already there is not overwritten. The
  // handle is closed at once and the empty file reopened as a text stream.
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  CloseHandle(file);
  // Text mode: a line feed in the description is stored as carriage return and line feed.
  FILE* stream = std::fopen(path, "w");
  if (!stream)
    return false;
  const char* description = text ? text : "";
  bool ok = std::fputs(description, stream) >= 0 && std::fputc('\0', stream) != EOF;
  // fclose comes first in the condition so that it runs even after a failed write. It also flushes
  // the buffer, so a full disk may show up only here.
  ok = std::fclose(stream) == 0 && ok;
  return ok;
}

bool HasProgramDescription(const char* name) {
  char folder[kPathBufferSize];
  char path[kPathBufferSize];
  GetProgramFolder(folder);
  SetCurrentDirectoryA(folder);
  if (!IsPlainProgramName(name) || !JoinPath(path, folder, name, kDescriptionExtension))
    return false;
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Only the file name of path is used; the deleting takes place in the program folder, whatever
// folder path names.
void DeleteProgramFiles(const char* path) {
  if (!path)
    return;
  const char* fileName = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':')
      fileName = p + 1;
  // Cuts at the last dot, so "name.v2.ed" gives "name.v2" with a length of 7.
  const char* dot = std::strrchr(fileName, '.');
  size_t nameLength = dot ? static_cast<size_t>(dot - fileName) : std::strlen(fileName);
  char name[kPathBufferSize];
  if (nameLength == 0 || nameLength >= sizeof name)
    return;
  std::memcpy(name, fileName, nameLength);
  name[nameLength] = '\0';
  if (!IsPlainProgramName(name))
    return;

  // Every file of the program folder is compared with the name literally, so
  // that no character of a name can widen what is deleted.
  char folder[kPathBufferSize];
  char pattern[kPathBufferSize];
  GetProgramFolder(folder);
  if (!JoinPath(pattern, folder, "*"))
    return;
  WIN32_FIND_DATAA data;
  // Uses its own handle, so a listing in progress through g_search is not disturbed.
  HANDLE search = FindFirstFileA(pattern, &data);
  if (search == INVALID_HANDLE_VALUE)
    return;
  do {
    // Folders, hidden files and system files are spared. In a do-while loop, continue jumps to the
    // condition, so the search still advances.
    if (!IsNormalFile(data) || !IsFileOfProgram(data.cFileName, name, nameLength))
      continue;
    char victim[kPathBufferSize];
    if (JoinPath(victim, folder, data.cFileName))
      DeleteFileA(victim);
  } while (FindNextFileA(search, &data));
  FindClose(search);
}

namespace {
const char* const kRecoveryFolder = "Recovery\\";
}

void GetRecoveryFolder(char* buf) {
  char folder[kPathBufferSize];
  GetProgramFolder(folder);
  // When the subfolder does not fit, the program folder itself is the answer.
  if (!JoinPath(buf, folder, kRecoveryFolder))
    std::strcpy(buf, folder);
}

bool GetRecoveryCopyPath(const char* name, char* buf) {
  char folder[kPathBufferSize];
  GetRecoveryFolder(folder);
  return JXBuildProgramPath(buf, kPathBufferSize, folder, name, ".ed");
}

bool MakeRecoveryFolder() {
  char folder[kPathBufferSize];
  GetRecoveryFolder(folder);
  // An existing folder counts as success. CreateDirectoryA makes one level only, so the program
  // folder must already be there.
  return CreateDirectoryA(folder, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

void DeleteRecoveryCopy(const char* name) {
  char path[kPathBufferSize];
  if (!GetRecoveryCopyPath(name, path))
    return;
  DeleteFileA(path);
  std::string backup = path;
  // Swaps the three characters of ".ed" for ".BAK": "song.ed" has size 7, so the replacement
  // starts at index 4 and gives "song.BAK".
  backup.replace(backup.size() - 3, 3, ".BAK");
  DeleteFileA(backup.c_str());
}
