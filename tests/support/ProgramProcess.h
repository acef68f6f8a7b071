#pragma once

// A program of this build started as a process of its own, with its message
// boxes written to a log file instead of shown; ended if it still runs when
// this goes.

#include <windows.h>

#include <string>

struct ProgramProcess {
  ProgramProcess(const char* commandLine, const std::string& boxLog) {
    SetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", boxLog.c_str());
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string command = commandLine;
    started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != 0;
    SetEnvironmentVariableA("JX_MESSAGE_BOX_LOG", nullptr);
  }
  ~ProgramProcess() {
    if (started) {
      if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(pi.hProcess, 99);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    }
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  // The exit code, or STILL_ACTIVE when it has not ended by then.
  DWORD Wait(DWORD milliseconds) {
    if (WaitForSingleObject(pi.hProcess, milliseconds) != WAIT_OBJECT_0)
      return STILL_ACTIVE;
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return code;
  }

  bool started = false;
  PROCESS_INFORMATION pi{};
};

// The shown frame of that process, once it is there (other test programs
// show frames of their own); null when the process ends first or after 30 s.
inline HWND WaitForFrameOf(const PROCESS_INFORMATION& pi) {
  struct Search {
    DWORD processId;
    HWND found;
  } search{pi.dwProcessId, nullptr};
  for (int i = 0; i < 600 && !search.found; ++i) {
    EnumWindows(
        [](HWND hWnd, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<Search*>(param);
          DWORD owner = 0;
          GetWindowThreadProcessId(hWnd, &owner);
          char name[16] = "";
          GetClassNameA(hWnd, name, sizeof name);
          if (owner == s->processId && lstrcmpA(name, "UIFRAME") == 0 && IsWindowVisible(hWnd)) {
            s->found = hWnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found && WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0)
      break;
  }
  return search.found;
}
