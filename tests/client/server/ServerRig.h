#pragma once

// The client library's exports against the stand-in server: a private slapd
// (tools/with-directory), the registered components, a program folder, the
// file-transfer account, and a session started through JXInitCadenzo.

#include <jx/JXClientApi.h>
#include <jx/ServerComponents.h>

#include <TestSeams.h>

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

std::string Env(const char* name);

// The product's registry values that a session needs: program folder and the
// file-transfer account; removed again at the end.
class ProductInstallation {
public:
  explicit ProductInstallation(const std::string& programFolder);
  ~ProductInstallation();
};

// Loads the login library's stand-in before the client library asks for it.
void UseLoginDouble();

// Starts the library's session as a user of the directory.
JXResultCode StartSession(const char* user, const char* location, const std::string& context);

// The request of open and new.
JXAppListEntry Request(int32_t appID, const char* name, int32_t volume = 1);

// A path in the server's file space ("kestrane\apps\1003\v1.ED" and so on).
std::string ServerFile(const std::string& rest);
// Puts a program file where the server keeps an application's version.
void PutServerProgram(int appID, int version, const std::string& content = "program\n");

// Changes made as the directory's administrator, behind the server's back:
// the server forgets a session, or an administrator breaks a lock.
bool DropSessionEntry(const std::string& context);
bool BreakLock(int appID);
// How often the login stand-in was asked for a new log-on.
int ReloginsAsked();

// A session of its own on the directory component, to read what the library
// wrote and to change the server behind the library's back.
class DirectoryProbe {
public:
  DirectoryProbe(const char* user, const char* location, const std::string& context);
  ~DirectoryProbe();
  DirectoryProbe(const DirectoryProbe&) = delete;
  DirectoryProbe& operator=(const DirectoryProbe&) = delete;
  // The entries of a search, each as the component's value text.
  std::vector<std::string> Search(const std::wstring& filter, const std::wstring& attributes);
  bool Exists(const std::wstring& filter) { return !Search(filter, L"objectclass").empty(); }
  // Takes the application's lock for this user; true when the server granted it.
  bool Lock(int appID);
  // Releases the application's lock of this user.
  HRESULT Unlock(int appID);

private:
  ILDAPBean* m_bean = nullptr;
  BSTR m_context = nullptr;
  std::wstring m_user;
};

// The rig of one test: folders, installation, login stand-in and session.
class ServerTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // A local program file of the application (name and extension) in the program folder.
  std::string Local(const std::string& file) const { return programs.File(file); }
  TempFolder programs;
  std::unique_ptr<ProductInstallation> installation;
  std::string context = Env("JX_CONTEXT_ID");
  std::string context2 = Env("JX_CONTEXT_ID_2");
};
