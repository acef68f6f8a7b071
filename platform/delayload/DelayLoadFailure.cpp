/*
 * Installs a hook that the delay-load helper calls when a library or one of its functions cannot
 * be found. The hook turns the notification into a sentence, shows it in a box and ends the
 * process, so the failed call never resumes.
 */
#include "DelayLoadFailure.h"

namespace {

constexpr UINT kExitCode = 1;

// A program's box goes through the host's seam when it offers one, so that a
// test answers it.
void ShowFailure(const std::string& text) {
  using HostBox = int(__cdecl*)(HWND, const char*, const char*, UINT);
  // Looks the function up by name in the running executable; null means the program does not
  // export it and the system's box is used.
  auto host =
      reinterpret_cast<HostBox>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "JXHostMessageBox")));
  UINT style = MB_OK | MB_ICONERROR | MB_TASKMODAL;
  if (host)
    host(nullptr, text.c_str(), "Error", style);
  else
    MessageBoxA(nullptr, text.c_str(), "Error", style);
}

// For other notifications null tells the helper to carry on with its own handling. For the two
// failures handled here the function does not return.
FARPROC WINAPI DelayLoadFailed(unsigned notification, PDelayLoadInfo info) {
  if ((notification != dliFailLoadLib && notification != dliFailGetProc) || !info)
    return nullptr;
  ShowFailure(DelayLoadFailureText(notification, *info));
  ExitProcess(kExitCode);
}

} // namespace

std::string DelayLoadFailureText(unsigned notification, const DelayLoadInfo& info) {
  std::string dll = info.szDll ? info.szDll : "?";
  std::string text;
  if (notification == dliFailGetProc) {
    std::string function;
    // A function may be imported by number alone and then has no name; number 12 is shown as
    // "#12".
    if (info.dlp.fImportByName && info.dlp.szProcName)
      function = info.dlp.szProcName;
    else
      function = "#" + std::to_string(info.dlp.dwOrdinal);
    text = "The function " + function + " was not found in the library " + dll + ".";
  } else {
    text = "The library " + dll + " could not be loaded.";
  }
  return text + " The program must close.";
}

// Declared with C linkage by the toolchain's header.
PfnDliHook __pfnDliFailureHook2 = DelayLoadFailed;
