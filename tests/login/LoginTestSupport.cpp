/*
 * Implements the helpers that let the tests work real dialogs without a user: scripted steps for
 * dialogs, control access by window messages, and registry values and a systems file that are put
 * back or removed afterwards. A global environment makes every unplanned framework box fail the
 * test; a FrameworkBoxes object takes its place while it lives and then hands back to it.
 */
#include "LoginTestSupport.h"
#include "login_ids.h"

#include <JXInfoStructs.h>

#include <gtest/gtest.h>

#include <commctrl.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
const char* const kKey = "SOFTWARE\\Kestrane\\Velmora\\Cadenzo";

// No framework box may reach the screen, in any test of these programs.
class RefuseBoxes : public JXMessageBoxAnswerer {
public:
  // The failure is recorded without stopping the test, and the answer lets the calling code go on.
  int Answer(const JXMessageBoxRequest& request) override {
    ADD_FAILURE() << "unplanned framework box: " << request.text;
    return IDCANCEL;
  }
};

class BoxEnvironment : public ::testing::Environment {
public:
  void SetUp() override { AfxSetMessageBoxAnswerer(&m_refuse); }
  RefuseBoxes m_refuse;
};

// Registers the environment before main runs; GoogleTest owns the object and deletes it.
const ::testing::Environment* const g_boxes = ::testing::AddGlobalTestEnvironment(new BoxEnvironment);
} // namespace

void DialogDriver::Shown(HWND window, UINT, void* context) {
  auto* self = static_cast<DialogDriver*>(context);
  if (self->m_next >= self->m_steps.size()) {
    ADD_FAILURE() << "unplanned dialog";
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    // Posted, not sent, so that the dialog can finish coming up before it is cancelled.
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  // The step is copied and the index advanced before it runs. A step may queue more steps, which
  // can move the vector's contents, and may open another dialog, which enters this function again
  // and must get the next step.
  Step step = self->m_steps[self->m_next++];
  step(window);
}

void SetField(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

std::string Field(HWND dialog, int id) {
  char buffer[1024] = {};
  GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return buffer;
}

// Sent, so it returns after the handler is done, including any modal dialog that the handler
// opens.
void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Clears the whole group, then checks the one button. With A starting the group and B and C after
// it, a click on B clears B and A going back, then C going forward, and checks B.
void ClickRadio(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  for (HWND other = button; other; other = GetWindow(other, GW_HWNDPREV)) {
    // Cleared before the group test, because the control with WS_GROUP is itself the first of the
    // group.
    SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
    if (GetWindowLongA(other, GWL_STYLE) & WS_GROUP)
      break;
  }
  for (HWND other = GetWindow(button, GW_HWNDNEXT); other && !(GetWindowLongA(other, GWL_STYLE) & WS_GROUP);
       other = GetWindow(other, GW_HWNDNEXT))
    SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
  Click(dialog, id);
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

int FocusedId() { return GetDlgCtrlID(GetFocus()); }

void ProductValues::Remember(const char* name) {
  // Just the first call for a name counts; a later one would save the test's own value as the old
  // one.
  if (m_old.count(name))
    return;
  char value[1024] = {};
  // Leaves the last zero byte of the buffer alone as a terminator.
  DWORD size = sizeof value - 1;
  bool had = RegGetValueA(HKEY_LOCAL_MACHINE, kKey, name, RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS;
  m_old[name] = {had, value};
}

void ProductValues::Set(const char* name, const std::string& value) {
  Remember(name);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size of a REG_SZ value includes its terminator.
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

void ProductValues::Remove(const char* name) {
  Remember(name);
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    RegDeleteValueA(key, name);
    RegCloseKey(key);
  }
}

ProductValues::~ProductValues() {
  for (const auto& old : m_old) {
    // A value that existed is written back; one that did not is deleted, so the key ends as it
    // began.
    if (old.second.first) {
      HKEY key = nullptr;
      RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
      RegSetValueExA(key, old.first.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(old.second.second.c_str()),
                     static_cast<DWORD>(old.second.second.size() + 1));
      RegCloseKey(key);
    } else {
      HKEY key = nullptr;
      if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, old.first.c_str());
        RegCloseKey(key);
      }
    }
  }
}

SystemsFile::SystemsFile() : m_path(m_folder.File("Systems.ini")) {
  SetEnvironmentVariableA("JX_SYSTEMS_FILE", m_path.c_str());
}

SystemsFile::~SystemsFile() { SetEnvironmentVariableA("JX_SYSTEMS_FILE", nullptr); }

// A file that cannot be opened gives an empty text. Text mode turns CR LF into a single newline.
std::string ReadLog(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Env(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

std::string ProgramFolder() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string folder(self);
  return folder.substr(0, folder.rfind('\\'));
}

void StoreSystem(const char* name, const std::string& address, int sslLevel) {
  CSystemsRepository repository(CSystemInfo::appsCadenzo);
  CSystemInfo system;
  system.m_name = name;
  system.m_serverAddress = address.c_str();
  system.m_sslLevel = sslLevel;
  // Set changes the repository object, and Write has to follow for the dialog to find the system.
  ASSERT_TRUE(repository.Set(system));
  ASSERT_TRUE(repository.Write());
}

void SelectSystem(HWND dialog, const char* name) {
  HWND list = GetDlgItem(dialog, IDC_SYSTEMS);
  // An unknown name gives CB_ERR, -1, which clears the selection.
  SendMessageA(list, CB_SETCURSEL, SendMessageA(list, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(name)), 0);
  // Selecting by message sends no CBN_SELCHANGE, so the dialog is told here, as it would be after
  // a user's choice.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SYSTEMS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}
