/*
 * Puts a recorder program in the editor's place and later collects what it was started with. The
 * constructor copies it in, points "BinDir" at it and passes the record path and event name
 * through the environment, which a child started afterwards inherits. WaitForRecord waits for that
 * event before it reads the file.
 */
#include "RecordingEditor.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

HANDLE OpenStartedEditor() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  // Process32First fails unless the size field is filled in.
  PROCESSENTRY32 entry = {sizeof entry};
  HANDLE editor = nullptr;
  for (BOOL more = Process32First(snapshot, &entry); more && !editor; more = Process32Next(snapshot, &entry))
    if (entry.th32ParentProcessID == GetCurrentProcessId() && lstrcmpiA(entry.szExeFile, "jxqplui.exe") == 0)
      editor = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
  CloseHandle(snapshot);
  // A zero timeout only polls: a signalled process handle means the program has already ended.
  if (editor && WaitForSingleObject(editor, 0) == WAIT_OBJECT_0) {
    CloseHandle(editor);
    editor = nullptr;
  }
  return editor;
}

RecordingEditor::RecordingEditor(ProductValues& values)
    : m_binDir(m_programs.Path().substr(0, m_programs.Path().size() - 1)), m_record(m_records.File("record.txt")) {
  EXPECT_TRUE(
      CopyFileA((ProgramFolder() + "\\launch_recorder.exe").c_str(), (m_binDir + "\\jxqplui.exe").c_str(), FALSE));
  values.Set("BinDir", m_binDir);
  std::string eventName = "JXLaunchRecorded-" + std::to_string(GetCurrentProcessId());
  // Manual reset keeps the event signalled, so a second wait also succeeds.
  m_done = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
  SetEnvironmentVariableA("JX_LAUNCH_RECORD", m_record.c_str());
  SetEnvironmentVariableA("JX_LAUNCH_EVENT", eventName.c_str());
}

RecordingEditor::~RecordingEditor() {
  if (HANDLE left = OpenStartedEditor()) {
    TerminateProcess(left, 99);
    // Termination is asynchronous, and Windows won't delete the program file while it still runs.
    WaitForSingleObject(left, 10000);
    CloseHandle(left);
  }
  SetEnvironmentVariableA("JX_LAUNCH_RECORD", nullptr);
  SetEnvironmentVariableA("JX_LAUNCH_EVENT", nullptr);
  CloseHandle(m_done);
}

bool RecordingEditor::WaitForRecord(std::string& record) {
  if (WaitForSingleObject(m_done, 30000) != WAIT_OBJECT_0)
    return false;
  record = ReadTextFile(m_record);
  return true;
}
