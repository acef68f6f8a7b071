#include "RecordingEditor.h"

#include <gtest/gtest.h>

RecordingEditor::RecordingEditor(ProductValues& values)
    : m_binDir(m_programs.Path().substr(0, m_programs.Path().size() - 1)), m_record(m_records.File("record.txt")) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string bin(self);
  bin = bin.substr(0, bin.rfind('\\'));
  EXPECT_TRUE(CopyFileA((bin + "\\launch_recorder.exe").c_str(), (m_binDir + "\\jxqplui.exe").c_str(), FALSE));
  values.Set("BinDir", m_binDir);
  std::string eventName = "JXLaunchRecorded-" + std::to_string(GetCurrentProcessId());
  m_done = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
  SetEnvironmentVariableA("JX_LAUNCH_RECORD", m_record.c_str());
  SetEnvironmentVariableA("JX_LAUNCH_EVENT", eventName.c_str());
}

RecordingEditor::~RecordingEditor() {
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
