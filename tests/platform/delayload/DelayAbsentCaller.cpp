// Calls a function of a DLL that is imported on first call and does not
// exist. The program's message box is written to the file that
// JX_MESSAGE_BOX_LOG names and answered at once.

#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllimport) int JXAbsentFunction();

extern "C" __declspec(dllexport) int __cdecl JXHostMessageBox(HWND, const char* text, const char* caption, UINT style) {
  char path[MAX_PATH] = "";
  DWORD length = GetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", path, sizeof path);
  if (length > 0 && length < sizeof path) {
    if (FILE* file = std::fopen(path, "ab")) {
      std::fprintf(file, "%s|%s|%u\n", caption, text, style);
      std::fclose(file);
    }
  }
  return IDOK;
}

int main() { return JXAbsentFunction() == 0 ? 2 : 3; }
