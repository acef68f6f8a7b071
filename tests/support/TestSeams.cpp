/*
 * Message boxes and assertions are routed into handlers that turn them into test failures or
 * records. InstallTestSeams sets the strict defaults; a MessageBoxScript or AssertionCapture
 * replaces them while it lives and puts back what it found. Such objects must therefore end in the
 * reverse order of their creation. Helpers for temporary folders and files complete the set.
 */
#include "TestSeams.h"

#include <JXAssert.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// The innermost living capture, or null when assertions are to fail the test.
AssertionCapture* g_capture = nullptr;

void FailOnAssertion(const char* expression, const char* file, int line) {
  ADD_FAILURE_AT(file, line) << "assertion failed: " << expression;
}

class RefuseEveryBox : public JXMessageBoxAnswerer {
public:
  int Answer(const JXMessageBoxRequest& request) override {
    ADD_FAILURE() << "message box outside a script \"" << request.caption << "\": " << request.text;
    return IDCANCEL;
  }
};

} // namespace

// The libraries' message boxes come to the test's seam as well.
extern "C" __declspec(dllexport) int __cdecl JXHostMessageBox(HWND owner, const char* text, const char* caption,
                                                              UINT style) {
  return JXShowMessageBox(owner, text, caption, style);
}

void InstallTestSeams() {
  // Static, because the registered pointer is used long after this function returns.
  static RefuseEveryBox refuse;
  JXSetMessageBoxAnswerer(&refuse);
  JXSetAssertHandler(&FailOnAssertion);
}

AssertionCapture::AssertionCapture() : m_previous(g_capture) {
  g_capture = this;
  JXSetAssertHandler(&AssertionCapture::Record);
}

AssertionCapture::~AssertionCapture() {
  g_capture = m_previous;
  JXSetAssertHandler(g_capture ? &AssertionCapture::Record : &FailOnAssertion);
}

// The handler is a plain function without an object, so it finds its capture through g_capture.
// With nested captures only the innermost records.
void AssertionCapture::Record(const char* expression, const char* file, int line) {
  if (g_capture)
    g_capture->m_failures.push_back({expression, file, line});
  else
    FailOnAssertion(expression, file, line);
}

bool AssertionCapture::Saw(const std::string& expression) const {
  for (const auto& failure : m_failures)
    if (failure.expression == expression)
      return true;
  return false;
}

MessageBoxScript::MessageBoxScript() : m_previous(JXSetMessageBoxAnswerer(this)) {}

MessageBoxScript::~MessageBoxScript() { JXSetMessageBoxAnswerer(m_previous); }

MessageBoxScript& MessageBoxScript::Then(int answer) {
  m_answers.push_back(answer);
  return *this;
}

void MessageBoxScript::AllowUnplanned(int answer) {
  m_allowUnplanned = true;
  m_unplannedAnswer = answer;
}

const RecordedBox& MessageBoxScript::Last() const {
  // Stands in when no box has come, so that callers always get a valid reference.
  static const RecordedBox none{nullptr, "", "", 0};
  return m_boxes.empty() ? none : m_boxes.back();
}

// The box is recorded before an answer is chosen, so unplanned ones appear in Boxes() too. After
// Then(IDYES).Then(IDNO) the first box gets IDYES and the second IDNO; a third fails the test and
// gets IDOK, unless AllowUnplanned has set another answer.
int MessageBoxScript::Answer(const JXMessageBoxRequest& request) {
  m_boxes.push_back({request.owner, request.text, request.caption, request.style});
  m_events.push_back("box");
  if (!m_answers.empty()) {
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }
  if (!m_allowUnplanned)
    ADD_FAILURE() << "unplanned message box \"" << request.caption << "\": " << request.text;
  return m_unplannedAnswer;
}

void MessageBoxScript::Beep(UINT type) { m_events.push_back("beep:" + std::to_string(type)); }

TempFolder::TempFolder() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  // Shared by all objects, so several folders of one process get different numbers.
  static unsigned counter = 0;
  for (;;) {
    char path[MAX_PATH];
    std::snprintf(path, sizeof path, "%sjxtest-%lu-%u\\", base, GetCurrentProcessId(), ++counter);
    if (CreateDirectoryA(path, nullptr)) {
      m_path = path;
      break;
    }
    // Only a name left by an earlier process with this id is tried again.
    DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
      ADD_FAILURE() << "cannot create the temporary folder " << path << ": error " << error;
      throw std::runtime_error("no temporary folder");
    }
  }
}

TempFolder::~TempFolder() {
  // The process may stand in the folder; step out so that it can go.
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  std::string here(current);
  if (!here.empty() && here.back() != '\\')
    here += '\\';
  // Both paths end in a backslash, so a folder ending in "-1\" does not match one ending in
  // "-10\". The comparison ignores case, as Windows paths do. Windows does not remove a folder
  // that is a process's current directory.
  if (lstrcmpiA(here.substr(0, m_path.size()).c_str(), m_path.c_str()) == 0) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    SetCurrentDirectoryA(temp);
  }
  RemoveTree(m_path);
}

// Deletes depth first, since RemoveDirectoryA takes only empty folders. Failures are not reported,
// and a folder that does not exist is passed over.
void RemoveTree(const std::string& folder) {
  std::string base = folder;
  if (!base.empty() && base.back() != '\\')
    base += '\\';
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA((base + "*").c_str(), &data);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = data.cFileName;
      // Following these entries would recurse into the folder itself or its parent.
      if (name == "." || name == "..")
        continue;
      std::string path = base + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        // DeleteFileA refuses read-only files, so the attributes are cleared first.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &data));
    // The open search holds the folder, so it is closed before the removal.
    FindClose(search);
  }
  RemoveDirectoryA(base.c_str());
}

// Binary mode keeps line ends exactly as given, here and in ReadTextFile.
void WriteTextFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// True for folders as well as files.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
