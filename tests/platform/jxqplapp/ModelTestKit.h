#pragma once

// Small helpers of the model library's tests: a real window that records the
// notifications, and a program with its main page that goes away afterwards.

#include <vok/VokApi.h>

#include <functional>
#include <string>
#include <vector>

// The frame's message number for model notifications.
constexpr UINT kModelNotifyMessage = 2025;

struct ReceivedNotification {
  int32_t code;
  vokHandleType program;
  vokHandleType block;
  std::string text;
};

class NotificationRecorder {
public:
  NotificationRecorder();
  ~NotificationRecorder();
  NotificationRecorder(const NotificationRecorder&) = delete;
  NotificationRecorder& operator=(const NotificationRecorder&) = delete;

  HWND Window() const { return m_window; }
  const std::vector<ReceivedNotification>& All() const { return m_received; }
  std::vector<int32_t> Codes() const;
  std::vector<ReceivedNotification> WithCode(int32_t code) const;
  void Clear() { m_received.clear(); }

  // Runs inside the model's SendMessage, after the notification was recorded.
  std::function<void(const ReceivedNotification&)> onReceive;

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Record(WPARAM code, LPARAM data);

  HWND m_window = nullptr;
  std::vector<ReceivedNotification> m_received;
};

// A program for editing (notifications to window) with a main page "Main".
class TestProgram {
public:
  explicit TestProgram(HWND window = nullptr);
  ~TestProgram();
  TestProgram(const TestProgram&) = delete;
  TestProgram& operator=(const TestProgram&) = delete;

  vokHandleType Handle() const { return m_program; }
  vokHandleType MainPage() const { return m_mainPage; }
  // A block on the active page; fails the test when the model refuses it.
  vokHandleType AddBlock(int32_t type, const char* name, const char* typeName = nullptr);
  vokHandleType AddPage(const char* name, int32_t modelKind);

private:
  vokHandleType m_program = nullptr;
  vokHandleType m_mainPage = nullptr;
};

// A program for editing without any page, as a program file is read into.
class TestProgramShell {
public:
  TestProgramShell();
  ~TestProgramShell();
  TestProgramShell(const TestProgramShell&) = delete;
  TestProgramShell& operator=(const TestProgramShell&) = delete;
  vokHandleType Handle() const { return m_program; }

private:
  vokHandleType m_program = nullptr;
};

std::string InfoTypeName(vokHandleType block);
std::vector<std::string> OutputNames(const PowerBlockInfo& info);
