/*
 * Answers the open-application calls from the program folder. LocalFileNew builds both paths, asks
 * before it replaces a file, copies the default program and then fills the answer through
 * LocalFileOpen, so the properties are written only after a successful copy. LocalFileOpen itself
 * touches no file.
 */
#include "LocalApplications.h"

#include "ProgDir.h"

#include <MfcApp.h>
#include <jx/JXNameCheck.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kDefaultProgram = "default\\default.ed";
constexpr const char* kProgramExtension = ".ed";
constexpr const char* kReplaceQuestion =
    "An application named '%s' already exists in the program folder.\nDo you want to replace it?";

// The request's name, however its field ends.
std::string RequestName(const JXAppListEntry& request) {
  size_t length = 0;
  // The scan is bounded by the field's size, because a name that fills the field has no zero.
  while (length < sizeof request.Name && request.Name[length])
    ++length;
  return std::string(request.Name, length);
}

bool Exists(const char* path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

} // namespace

JXResultCode LocalFileOpen(const JXAppListEntry* request, JXAppProperties* properties) {
  if (!request || !properties)
    return JX_RC_FAILURE;
  std::memset(properties, 0, sizeof *properties);
  const std::string name = RequestName(*request);
  // A longer name is cut to leave one byte, and the memset above has already made that byte the
  // terminating zero.
  std::memcpy(properties->Name, name.c_str(),
              name.size() < sizeof properties->Name ? name.size() : sizeof properties->Name - 1);
  properties->AppID = request->AppID;
  return JX_RC_OK;
}

JXResultCode LocalFileNew(const JXAppListEntry* request, JXAppProperties* properties) {
  if (!request || !properties)
    return JX_RC_FAILURE;
  char folder[JX_PROGDIR_SIZE] = {};
  if (ReadProgDir(folder, JX_PRODUCT_KEY) != JX_RC_OK)
    return JX_RC_NOT_OPENED;
  const std::string name = RequestName(*request);
  char target[MAX_PATH];
  char source[MAX_PATH];
  // snprintf returns the length it needed, so a result equal to the buffer size or larger means a
  // cut path, which is refused.
  if (!JXBuildProgramPath(target, sizeof target, folder, name.c_str(), kProgramExtension) ||
      std::snprintf(source, sizeof source, "%s%s", folder, kDefaultProgram) >= static_cast<int>(sizeof source))
    return JX_RC_NOT_OPENED;
  if (Exists(target)) {
    char question[512];
    std::snprintf(question, sizeof question, kReplaceQuestion, name.c_str());
    // No is the default button, so pressing Enter keeps the existing file.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return JX_RC_OPEN_DECLINED;
  }
  // FALSE allows overwriting; the user has agreed to that by now.
  if (!::CopyFileA(source, target, FALSE))
    return JX_RC_NOT_OPENED;
  return LocalFileOpen(request, properties);
}
