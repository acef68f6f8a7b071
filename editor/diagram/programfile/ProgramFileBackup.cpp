#include "ProgramFile.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <windows.h>

namespace {
const char* const kBackupExtension = ".BAK";
}

std::string ReplaceExtension(const std::string& path, const char* extension) {
  const std::size_t folderEnd = path.find_last_of("\\/:");
  const std::size_t dot = path.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd);
  return (hasExtension ? path.substr(0, dot) : path) + extension;
}

std::string BackupPathFor(const std::string& path) { return ReplaceExtension(path, kBackupExtension); }

void DeleteOldBackups(const std::string& backupPath) {
  if (::GetFileAttributesA(backupPath.c_str()) == INVALID_FILE_ATTRIBUTES)
    return;
  if (!::DeleteFileA(backupPath.c_str()))
    MessageBoxById(IDS_PF_BACKUP_PROTECTED, MB_ICONWARNING);
}

// A copy, not a rename: the program file stays at its path until the new one
// replaces it in one step, so an editor ended in between leaves one of them.
bool MakeBackup(const std::string& path) {
  const std::string backup = BackupPathFor(path);
  DeleteOldBackups(backup);
  // A protected older backup that could not go is kept as it is.
  return ::CopyFileA(path.c_str(), backup.c_str(), TRUE) != FALSE;
}

// Copying the whole file cost a save more than writing it. A file that is
// held open against being replaced (and then against the second name going
// again) gets a copy.
bool MakeBackupName(const std::string& path) {
  const std::string backup = BackupPathFor(path);
  DeleteOldBackups(backup);
  HANDLE probe = ::CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
  const bool replaceable = probe != INVALID_HANDLE_VALUE;
  if (replaceable)
    ::CloseHandle(probe);
  if (replaceable && ::CreateHardLinkA(backup.c_str(), path.c_str(), nullptr))
    return true;
  ::CopyFileA(path.c_str(), backup.c_str(), TRUE);
  return false;
}

void SeparateBackup(const std::string& path) {
  const std::string backup = BackupPathFor(path);
  if (::DeleteFileA(backup.c_str()))
    ::CopyFileA(path.c_str(), backup.c_str(), TRUE);
}
