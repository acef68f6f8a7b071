/*
 * Files are moved between disk and a byte vector in one piece, and a short read or write counts as
 * failure.
 */
#include "BlockFile.h"

#include <windows.h>

bool ReadWholeFile(const char* path, std::vector<unsigned char>& bytes) {
  if (!path)
    return false;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  LARGE_INTEGER size;
  // Files of 67,108,864 bytes or more are refused, which also keeps the size within the DWORD that
  // ReadFile takes.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (64 << 20);
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file succeeds without a read.
    ok = bytes.empty() ||
         (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size());
  }
  CloseHandle(file);
  return ok;
}

bool WriteWholeFile(const char* path, const std::vector<unsigned char>& bytes) {
  if (!path)
    return false;
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  // The handle was opened without sharing, so it must be closed before DeleteFileA can remove the
  // partial file.
  CloseHandle(file);
  if (!ok)
    DeleteFileA(path);
  return ok;
}
