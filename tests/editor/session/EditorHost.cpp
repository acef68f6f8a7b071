/*
 * Starts an editor host as a child process and gives both sides their helpers. The parent puts the
 * login's launch line on the command line and sends the secrets through a pipe that becomes the
 * child's standard input; the child gets its arguments back with LaunchArguments and reports its
 * message boxes as single lines. Other helpers write a first program for the server and query the
 * directory for locks and profile values.
 */
#include "EditorHost.h"

#include "FrameProgramSample.h"
#include "LDAPValues.h"
#include "ServerRig.h"

#include <Page.h>
#include <Program.h>
#include <ProgramFile.h>
#include <vok/VokTypes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

const char* LaunchArguments() {
  const char* line = GetCommandLineA();
  // A quoted program name may contain spaces, so it ends at the closing quote: "C:\My
  // Dir\host.exe" -x gives -x. Without a closing quote the result is empty.
  if (*line == '"') {
    line = std::strchr(line + 1, '"');
    line = line ? line + 1 : "";
  } else {
    while (*line && *line != ' ')
      ++line;
  }
  while (*line == ' ')
    ++line;
  return line;
}

void WriteBoxLines(std::ostream& report, const MessageBoxScript& boxes) {
  for (const RecordedBox& box : boxes.Boxes()) {
    std::string text = box.text;
    // CR goes first, so that each CR LF leaves one "|": "a\r\nb" becomes "a|b".
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::replace(text.begin(), text.end(), '\n', '|');
    report << "box=" << text << "\n";
  }
}

bool PutFirstProgramOnServer(int appID) {
  const std::string folder = ServerFile("kestrane\\apps\\" + std::to_string(appID));
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "\\v1.ED";
  std::unique_ptr<Program> model(new Program(path.c_str(), Program::kForEditing));
  auto* page = new Page(model.get(), "Main", Page::kMainPage, Page::kProgramPage);
  model->AddPage(*page);
  return PlaceBlock(*page, vok::kBlockBegin, "Begin", 34, 119) && SaveProgramFile(path.c_str(), *model, nullptr) == 1;
}

bool LockedBy(DirectoryProbe& probe, int appID, const std::wstring& user) {
  return probe.Exists(L"(&(objectclass=APPLICATION)(appid=" + std::to_wstring(appID) + L")(lockinguser=" + user +
                      L"))");
}

std::string VisibleProfileValue(DirectoryProbe& probe, int appID, const wchar_t* attribute) {
  auto found =
      probe.Search(L"(&(objectclass=APPPROFILE)(appprofid=" + std::to_wstring(appID) + L")(visible=1))", attribute);
  // Any count but one is returned as text, so a failed comparison shows how many there were.
  if (found.size() != 1)
    return "(" + std::to_string(found.size()) + " visible profiles)";
  return UnescapeSeparatedValue(found[0].c_str()).c_str();
}

EditorHostProcess::EditorHostProcess(const char* programName, const EditorLogin& login) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string program = exe;
  program = program.substr(0, program.find_last_of('\\') + 1) + programName;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
    ADD_FAILURE() << "no pipe for the secrets";
    return;
  }
  // If the child inherited the write end, it would never see the end of its input.
  SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = readEnd;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::string line = "\"" + program + "\" " + LaunchLine(login);
  const BOOL started =
      CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &m_process);
  // Read before CloseHandle, which may change the last error.
  const DWORD error = GetLastError();
  CloseHandle(readEnd);
  if (started) {
    const std::string secrets = LaunchSecrets(login);
    DWORD written = 0;
    WriteFile(writeEnd, secrets.data(), static_cast<DWORD>(secrets.size()), &written, nullptr);
  } else {
    // A null process handle is what the destructor, Kill and ExitCode take as "never started".
    m_process = {};
    ADD_FAILURE() << programName << " did not start: " << error;
  }
  CloseHandle(writeEnd);
}

EditorHostProcess::~EditorHostProcess() {
  if (!m_process.hProcess)
    return;
  Kill();
  CloseHandle(m_process.hThread);
  CloseHandle(m_process.hProcess);
}

void EditorHostProcess::Kill() {
  // A wait of 0 ms only polls; a host that has already ended keeps its own exit code.
  if (!m_process.hProcess || WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0)
    return;
  TerminateProcess(m_process.hProcess, 99);
  // TerminateProcess returns before the process is gone, so its end is awaited for up to ten
  // seconds.
  WaitForSingleObject(m_process.hProcess, 10000);
}

DWORD EditorHostProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  if (m_process.hProcess)
    GetExitCodeProcess(m_process.hProcess, &code);
  return code;
}
