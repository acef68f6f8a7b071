// The voice recorder: the voice comes from a WAV file the user picks, is
// converted to a voice block and stored as the record of the application's
// media file, where the server keeps its records.

#include <jxczdplayer/JXczdPlayer.h>
#include <kwxcd/KWxcd.h>

#include <windows.h>
#include <commdlg.h>

#include <string>

namespace {

std::string& ChosenSource() {
  static std::string source;
  return source;
}

bool AskForSource(std::string& path) {
  char file[MAX_PATH] = {};
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = "Wave files (*.wav)\0*.wav\0";
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&dialog))
    return false;
  path = file;
  return true;
}

// The media file's folder: an absolute path without parent steps.
bool IsPlainFolder(const std::string& path) {
  if (path.size() < 3 || path[1] != ':' || path[2] != '\\')
    return false;
  return path.find("..") == std::string::npos && path.find('/') == std::string::npos;
}

void MakeFolders(const std::string& file) {
  for (size_t at = file.find('\\', 3); at != std::string::npos; at = file.find('\\', at + 1))
    CreateDirectoryA(file.substr(0, at).c_str(), nullptr);
}

} // namespace

JXCZDPLAYER_API void __cdecl JXczdPlayer_SetSource(const char* wavPath) { ChosenSource() = wavPath ? wavPath : ""; }

JXCZDPLAYER_API int32_t __cdecl JXczdPlayer_RecordVoice(int16_t record, int16_t, const char* misaPath, const char*,
                                                        const char*, const char*, const char*, int16_t) {
  std::string folder = misaPath ? misaPath : "";
  if (!IsPlainFolder(folder))
    return JXCZDPLAYER_BAD_TARGET;
  std::string source = ChosenSource();
  if (source.empty() && !AskForSource(source))
    return JXCZDPLAYER_CANCELLED;
  std::string target = folder + "\\R" + std::to_string(static_cast<uint16_t>(record)) + ".WAV";
  MakeFolders(target);
  // Converted beside the record and moved into place, so a record is never half written.
  std::string partial = target + ".partial";
  int32_t rc = KWxcdWavToVoiceblk(source.c_str(), partial.c_str(), 2, 0, 0xC0320000u, 1);
  if (rc != 0) {
    DeleteFileA(partial.c_str());
    return rc;
  }
  if (!MoveFileExA(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(partial.c_str());
    return JXCZDPLAYER_STORE_FAILED;
  }
  return 0;
}
