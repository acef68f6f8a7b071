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
