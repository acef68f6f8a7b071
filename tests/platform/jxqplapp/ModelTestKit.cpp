/*
 * Catches the model's notifications in a real window and sets up programs that are removed with
 * their helper objects. A recorder stores its own address in its window; the window procedure
 * reads it back and passes the message on, and the recorder decodes the data by its code, keeps a
 * copy and then runs the test's callback. The program helpers rely on a newly added program or
 * page being the active one for the calls that follow.
 */
#include "ModelTestKit.h"

#include <gtest/gtest.h>

namespace {
const char* const kRecorderClass = "VokNotificationRecorder";
}

NotificationRecorder::NotificationRecorder() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kRecorderClass;
  // The class stays registered after the first recorder, so later registrations fail; the result
  // is ignored because the window can use the class already there.
  RegisterClassA(&wc);
  m_window = CreateWindowA(kRecorderClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  EXPECT_NE(m_window, nullptr);
  // Messages sent while the window is being created arrive before this pointer is set, which is
  // why WindowProc allows for a null one.
  SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  vokSetNotificationMessage(kModelNotifyMessage);
}

NotificationRecorder::~NotificationRecorder() {
  // Sending stops before the window is destroyed. The message number is not tied to a window, so
  // another recorder still alive hears nothing more either.
  vokSetNotificationMessage(0);
  DestroyWindow(m_window);
}

std::vector<int32_t> NotificationRecorder::Codes() const {
  std::vector<int32_t> codes;
  for (const auto& n : m_received)
    codes.push_back(n.code);
  return codes;
}

std::vector<ReceivedNotification> NotificationRecorder::WithCode(int32_t code) const {
  std::vector<ReceivedNotification> found;
  for (const auto& n : m_received) {
    if (n.code == code)
      found.push_back(n);
  }
  return found;
}

LRESULT CALLBACK NotificationRecorder::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kModelNotifyMessage) {
    auto* self = reinterpret_cast<NotificationRecorder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self != nullptr)
      self->Record(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// What data means depends on the code: a pointer to a structure, a text, a program handle, or zero
// for the codes that carry nothing.
void NotificationRecorder::Record(WPARAM code, LPARAM data) {
  ReceivedNotification n{static_cast<int32_t>(code), nullptr, nullptr, std::string()};
  switch (n.code) {
  case vok::kNotifyBlockOutputs:
  case vok::kNotifyBlockDefinition: {
    const auto* d = reinterpret_cast<const vokBlockNotifyData*>(data);
    n.program = d->program;
    n.block = d->block;
    break;
  }
  case vok::kNotifyLibraries:
    n.program = reinterpret_cast<const vokProgramNotifyData*>(data)->program;
    break;
  case vok::kNotifyStatusText:
    n.text = reinterpret_cast<const char*>(data);
    break;
  case vok::kNotifyRepaint:
  case vok::kNotifyShowMainPage:
    n.program = reinterpret_cast<vokHandleType>(data);
    break;
  default:
    EXPECT_EQ(data, 0) << "code " << n.code;
    break;
  }
  m_received.push_back(n);
  // The callback gets the local copy, not the stored element: a nested notification may grow the
  // vector and move its elements.
  if (onReceive)
    onReceive(n);
}

TestProgram::TestProgram(HWND window) {
  m_program = vokAddProgram(window, vok::kProgramForEditing);
  EXPECT_NE(m_program, nullptr);
  m_mainPage = vokCreatePage("Main", vok::kPageKindMainOrSuper, 0);
  EXPECT_NE(m_mainPage, nullptr);
}

TestProgram::~TestProgram() { vokRemoveProgram(m_program); }

vokHandleType TestProgram::AddBlock(int32_t type, const char* name, const char* typeName) {
  // Starting at -1 makes the check below prove that the call itself wrote 0.
  int32_t refused = -1;
  vokHandleType block = vokCreatePowerBlock(type, name, &refused, typeName);
  EXPECT_NE(block, nullptr) << name;
  EXPECT_EQ(refused, 0) << name;
  return block;
}

vokHandleType TestProgram::AddPage(const char* name, int32_t modelKind) {
  vokHandleType page = vokCreatePage(name, modelKind, 0);
  EXPECT_NE(page, nullptr) << name;
  return page;
}

TestProgramShell::TestProgramShell() {
  m_program = vokAddProgram(nullptr, vok::kProgramForEditing);
  EXPECT_NE(m_program, nullptr);
}

TestProgramShell::~TestProgramShell() { vokRemoveProgram(m_program); }

// An empty string stands both for a block whose information cannot be had and for one without a
// type name.
std::string InfoTypeName(vokHandleType block) {
  PowerBlockInfo info = {};
  if (vokGetPowerBlockInfo(block, &info) != vok::kOk || info.typeName == nullptr)
    return std::string();
  return info.typeName;
}

std::vector<std::string> OutputNames(const PowerBlockInfo& info) {
  std::vector<std::string> names;
  for (int i = 0; i < info.numOutputs; ++i)
    names.push_back(info.outputs[i].name);
  return names;
}
