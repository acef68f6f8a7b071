/*
 * Turns a finished log-on into a running editor process. BuildLaunchLine checks the session and
 * splits it into a command line and a separate text with the two secrets. LaunchEditor creates a
 * pipe, starts the editor with the read end as its standard input, then writes the secrets and
 * closes the pipe. Failures are logged and shown in a message box.
 */
#include "LaunchEditor.h"

#include "LoginApp.h"
#include "login_ids.h"

#include <MfcApp.h>
#include <jx/JXLaunchLine.h>

#include <windows.h>

#include <cerrno>
#include <cstring>

namespace {

bool TravelsWhole(const CString& piece) { return JXLaunchPieceTravelsWhole(piece.c_str()); }

bool IsDigits(const CString& text) {
  // Empty text is refused explicitly, as the loop would let it pass.
  if (text.IsEmpty())
    return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9')
      return false;
  return true;
}

CString Number(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

// Translates the Windows error into the nearest errno value so that the log can use strerror;
// codes not listed become EINVAL.
int ErrnoOf(DWORD error) {
  switch (error) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_DRIVE:
    return ENOENT;
  case ERROR_ACCESS_DENIED:
    return EACCES;
  case ERROR_NOT_ENOUGH_MEMORY:
  case ERROR_OUTOFMEMORY:
    return ENOMEM;
  case ERROR_BAD_EXE_FORMAT:
    return ENOEXEC;
  default:
    return EINVAL;
  }
}

void FailBox() { AfxMessageBox(LoginText(IDS_LAUNCH_FAILED), MB_OK | MB_ICONERROR); }

} // namespace

bool BuildLaunchLine(const JXLaunchSession& s, CString& arguments, CString& secrets) {
  // All checks come before the first assignment, so both output strings are untouched when false
  // is returned. Port 0 and level 0 are accepted.
  if (!IsDigits(s.userID) || !IsDigits(s.customerID) || s.sslPort < 0 || s.sslPort > 65535 || s.sslLevel < 0 ||
      s.sslLevel > 2)
    return false;
  // The pieces are positional: the order and the fixed values between them are part of the line's
  // format. Both places for secrets hold the marker instead of the value.
  const CString pieces[] = {s.systemLocation,
                            s.systemName,
                            "0",
                            s.serverAddress,
                            "0",
                            "0",
                            "0",
                            s.userID,
                            "0",
                            s.customerID,
                            "1",
                            kJXSecretsOnStdin,
                            s.locationID,
                            kJXSecretsOnStdin,
                            Number(s.sslPort),
                            Number(s.sslLevel),
                            kLaunchToken};
  for (const CString& piece : pieces)
    if (!TravelsWhole(piece))
      return false;
  // The secrets are not among the pieces but are joined in a similar way for the pipe, so they
  // have to pass the same test.
  if (!TravelsWhole(s.encodedPassword) || !TravelsWhole(s.contextID))
    return false;
  // Every piece and every ":" is an argument of its own, joined by single
  // blanks; the editor's reader undoes the pieces' escapes.
  arguments = kLaunchProductName;
  for (const CString& piece : pieces)
    arguments += CString(kJXLaunchSeparator) + JXEscapeLaunchPiece(piece.c_str()).c_str();
  secrets = JXFormatLaunchSecrets(s.encodedPassword.c_str(), s.contextID.c_str()).c_str();
  return true;
}

int LaunchEditor(const JXLaunchSession& session) {
  CString binDir;
  if (!ReadProductValue("BinDir", binDir)) {
    WriteLoginLog("Cadenzo Launcher: BinDir registry entry not found!");
    FailBox();
    return 0;
  }
  CString arguments, secrets;
  if (!BuildLaunchLine(session, arguments, secrets)) {
    WriteLoginLog("Cadenzo Launcher: the session holds a piece that cannot be passed to the editor.");
    AfxMessageBox(LoginText(IDS_LAUNCH_BAD_PIECE), MB_OK | MB_ICONERROR);
    FailBox();
    return 0;
  }
  bool separated = !binDir.IsEmpty() && binDir[binDir.GetLength() - 1] == '\\';
  CString program = binDir + (separated ? "" : "\\") + "jxqplui.exe";
  // The quotes keep a program path with blanks together as one argument.
  CString line = CString("\"") + program + "\" " + arguments;

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    WriteLoginLogF("Error launching Cadenzo. errno = %d, Error text: \"%s\"", ENOMEM, strerror(ENOMEM));
    FailBox();
    return 0;
  }
  // The pipe was created with both ends inheritable. The write end must stay out of the editor, or
  // the editor would hold it open itself and never see the end of its input.
  SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = readEnd;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  // CreateProcessA takes a writable command line, hence GetBuffer. Handle inheritance has to be on
  // for the editor to receive the read end.
  BOOL started = CreateProcessA(program, line.GetBuffer(line.GetLength() + 1), nullptr, nullptr, TRUE, 0, nullptr,
                                nullptr, &startup, &process);
  // Saved at once, because the calls that follow may overwrite the last error.
  DWORD error = GetLastError();
  line.ReleaseBuffer();
  // The editor has its own copy of the read end. With this one closed, a write fails if the editor
  // has exited, instead of waiting for a reader.
  CloseHandle(readEnd);
  if (!started) {
    CloseHandle(writeEnd);
    int number = ErrnoOf(error);
    WriteLoginLogF("Error launching Cadenzo. errno = %d, Error text: \"%s\"", number, strerror(number));
    WriteLoginLogF("Cadenzo Launcher: the editor \"%s\" could not be started (Windows error %lu).",
                   static_cast<const char*>(program), static_cast<unsigned long>(error));
    FailBox();
    return 0;
  }
  DWORD written = 0;
  WriteFile(writeEnd, secrets.c_str(), static_cast<DWORD>(secrets.GetLength()), &written, nullptr);
  SecureZeroMemory(secrets.GetBuffer(secrets.GetLength()), static_cast<size_t>(secrets.GetLength()));
  // Closing the last write end tells the editor that the secrets are complete.
  CloseHandle(writeEnd);
  // Closing these two handles does not end the editor; it only gives up this process's references
  // to it.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  WriteLoginLog("Cadenzo launched successfully");
  return 1;
}
