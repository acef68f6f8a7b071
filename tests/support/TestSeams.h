#pragma once

// Seams every test program runs behind: no message box ever reaches the
// screen, and a failed assertion fails the test instead of ending the program.

#include <MessageBoxSeam.h>

#include <deque>
#include <string>
#include <vector>

// Installed by the test main: assertions fail the test, boxes outside a
// MessageBoxScript fail it and answer IDCANCEL.
void InstallTestSeams();

struct RecordedAssertion {
  std::string expression;
  std::string file;
  int line;
};

// While alive, assertions are recorded here instead of failing the test.
class AssertionCapture {
public:
  AssertionCapture();
  ~AssertionCapture();
  AssertionCapture(const AssertionCapture&) = delete;
  AssertionCapture& operator=(const AssertionCapture&) = delete;

  const std::vector<RecordedAssertion>& Failures() const { return m_failures; }
  int Count() const { return static_cast<int>(m_failures.size()); }
  bool Saw(const std::string& expression) const;

private:
  static void Record(const char* expression, const char* file, int line);
  std::vector<RecordedAssertion> m_failures;
  AssertionCapture* m_previous;
};

struct RecordedBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
};

// Answers message boxes from a script and records every box and beep. A box
// beyond the script fails the test unless unplanned boxes were allowed.
class MessageBoxScript : public JXMessageBoxAnswerer {
public:
  MessageBoxScript();
  ~MessageBoxScript() override;
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  MessageBoxScript& Then(int answer);
  void AllowUnplanned(int answer);

  const std::vector<RecordedBox>& Boxes() const { return m_boxes; }
  // The order of boxes ("box") and beeps ("beep:<type>") as they happened.
  const std::vector<std::string>& Events() const { return m_events; }
  const RecordedBox& Last() const;

  int Answer(const JXMessageBoxRequest& request) override;
  void Beep(UINT type) override;

private:
  std::deque<int> m_answers;
  bool m_allowUnplanned = false;
  int m_unplannedAnswer = IDOK;
  std::vector<RecordedBox> m_boxes;
  std::vector<std::string> m_events;
  JXMessageBoxAnswerer* m_previous;
};

// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, ending with a backslash.
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + name; }

private:
  std::string m_path;
};

void WriteTextFile(const std::string& path, const std::string& content);
std::string ReadTextFile(const std::string& path);
bool FileExists(const std::string& path);
void RemoveTree(const std::string& folder);
