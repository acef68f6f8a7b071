#pragma once

// The login log of a test, in a folder of its own, read back by the test.

#include "LoginApp.h"
#include "LoginTestSupport.h"

class LoginLogFile {
public:
  LoginLogFile() : m_path(m_folder.File("login.txt")) {
    SetEnvironmentVariableA("JX_TOOLKIT_LOG", m_path.c_str());
    CloseLoginLog();
  }
  ~LoginLogFile() {
    CloseLoginLog();
    SetEnvironmentVariableA("JX_TOOLKIT_LOG", nullptr);
  }
  LoginLogFile(const LoginLogFile&) = delete;
  LoginLogFile& operator=(const LoginLogFile&) = delete;
  std::string Text() const { return ReadLog(m_path); }

private:
  TempFolder m_folder;
  std::string m_path;
};
