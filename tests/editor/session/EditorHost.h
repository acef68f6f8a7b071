#pragma once

// An editor host program in a process of its own, started as the launcher
// starts the editor, and what both of its sides share: the command line it
// reads, the report lines of its messages, the server's first program.

#include "ServerEditor.h"

#include <TestSeams.h>

#include <windows.h>

#include <ostream>
#include <string>

// The command line after the program's own name.
const char* LaunchArguments();

// One "box=" line per message; the message's own line ends (CR LF) become "|".
void WriteBoxLines(std::ostream& report, const MessageBoxScript& boxes);

// The application's first program on the server: a main page with its Begin block.
bool PutFirstProgramOnServer(int appID);

class DirectoryProbe;

// True when the directory shows the application locked by the user ("*": anyone).
bool LockedBy(DirectoryProbe& probe, int appID, const std::wstring& user);
// A value of the application's visible profile, or how many visible profiles there were instead.
std::string VisibleProfileValue(DirectoryProbe& probe, int appID, const wchar_t* attribute);

// The host program next to this one, given the login's launch line and its
// secrets on standard input; ended by its handle when it still runs as this goes.
class EditorHostProcess {
public:
  EditorHostProcess(const char* programName, const EditorLogin& login);
  ~EditorHostProcess();
  EditorHostProcess(const EditorHostProcess&) = delete;
  EditorHostProcess& operator=(const EditorHostProcess&) = delete;

  HANDLE Handle() const { return m_process.hProcess; }
  // Ends it as a crash would: no close, no unlock.
  void Kill();
  // Its exit code; STILL_ACTIVE while it runs.
  DWORD ExitCode() const;

private:
  PROCESS_INFORMATION m_process = {};
};
