/*
 * Moves the process into the program folder and remembers success in a flag.
 */
#include "WorkingFolder.h"

#include <ProgramFolders.h>

#include <windows.h>

namespace {
bool g_madeCurrent = false;
} // namespace

std::string WorkingProgramFolder() {
  char folder[kPathBufferSize] = "";
  GetProgramFolder(folder);
  return folder;
}

bool MakeProgramFolderCurrent() {
  if (g_madeCurrent)
    return true;
  const std::string folder = WorkingProgramFolder();
  // A failure leaves the flag clear, so a later call tries again.
  if (folder.empty() || !SetCurrentDirectoryA(folder.c_str()))
    return false;
  g_madeCurrent = true;
  return true;
}
