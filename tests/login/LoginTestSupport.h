#pragma once

// What the login and wizard tests share: the framework's boxes answered from a
// script, dialogs driven once they are up, the product's registry values.

#include <MfcApp.h>
#include <MfcWnd.h>
#include <TestSeams.h>

#include <functional>
#include <map>
#include <string>

// Answers the framework's boxes while alive.
class FrameworkBoxes : public MessageBoxScript {
public:
  FrameworkBoxes() : m_previousAfx(AfxSetMessageBoxAnswerer(this)) {}
  ~FrameworkBoxes() override { AfxSetMessageBoxAnswerer(m_previousAfx); }

private:
  JXMessageBoxAnswerer* m_previousAfx;
};

// Runs one step per dialog or sheet that comes up, in order; a dialog beyond
// the steps fails the test and is cancelled.
class DialogDriver {
public:
  using Step = std::function<void(HWND window)>;
  DialogDriver() { AfxSetDialogWatcher(&DialogDriver::Shown, this); }
  ~DialogDriver() { AfxSetDialogWatcher(nullptr, nullptr); }
  DialogDriver& Then(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
  }
  int Remaining() const { return static_cast<int>(m_steps.size()); }

private:
  static void Shown(HWND window, UINT, void* context);
  std::vector<Step> m_steps;
  size_t m_next = 0;
  friend class DialogDriverAccess;
};

void SetField(HWND dialog, int id, const char* text);
std::string Field(HWND dialog, int id);
void Click(HWND dialog, int id);
// Checks a radio button as a click does, with its notification.
void ClickRadio(HWND dialog, int id);
bool Enabled(HWND dialog, int id);
// The id of the control that has the focus.
int FocusedId();

// Sets values of the product's key for the test and puts the old ones back.
class ProductValues {
public:
  ProductValues() = default;
  ~ProductValues();
  ProductValues(const ProductValues&) = delete;
  ProductValues& operator=(const ProductValues&) = delete;
  void Set(const char* name, const std::string& value);
  void Remove(const char* name);

private:
  void Remember(const char* name);
  std::map<std::string, std::pair<bool, std::string>> m_old;
};

// Points the stored systems at a file of the test's own.
class SystemsFile {
public:
  SystemsFile();
  ~SystemsFile();
  const std::string& Path() const { return m_path; }

private:
  TempFolder m_folder;
  std::string m_path;
};

std::string ReadLog(const std::string& path);

// A variable of the environment, empty when it is not set (the directory's
// address and the like, from tools/with-directory).
std::string Env(const char* name);
// The folder of this test program, without a closing backslash.
std::string ProgramFolder();

// Stores one server system with the given address in the test's systems file.
void StoreSystem(const char* name, const std::string& address, int sslLevel = 0);
// Selects a system of the login dialog's list as a click does.
void SelectSystem(HWND dialog, const char* name);
