#pragma once

// The launch recorder (LaunchRecorder.cpp) put in the editor's place: a
// program folder of its own holds it as "jxqplui.exe", and the product's
// "BinDir" names that folder while this lives.

#include "LoginTestSupport.h"

#include <string>

// The editor program ("jxqplui.exe") this process started and that still
// runs, or null; the launcher keeps no handle of it.
HANDLE OpenStartedEditor();

class RecordingEditor {
public:
  explicit RecordingEditor(ProductValues& values);
  // Ends a started program that is still running (a test that failed).
  ~RecordingEditor();
  RecordingEditor(const RecordingEditor&) = delete;
  RecordingEditor& operator=(const RecordingEditor&) = delete;
  // The program folder, without a closing backslash.
  const std::string& BinDir() const { return m_binDir; }
  // Waits for the started stand-in's record: its command line, a line break,
  // then what its standard input carried. False when none came.
  bool WaitForRecord(std::string& record);
  // True when a stand-in was started and wrote its record.
  bool Recorded() const { return FileExists(m_record); }

private:
  TempFolder m_programs;
  TempFolder m_records;
  std::string m_binDir;
  std::string m_record;
  HANDLE m_done = nullptr;
};
