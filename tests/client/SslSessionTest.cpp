// The editor's session over SSL against the stand-in server: what the level
// asks for holds for every connection the server's components open, and the
// trusted certificate is the installation's, never the current folder's.

#include "CAOS.h"
#include "CLDAP.h"
#include "ProgDir.h"
#include "ServerSession.h"

#include <RegistryValues.h>
#include <TestSeams.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Env(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

// The value as it was, put back at the end.
class SavedMachineText {
public:
  // Only the pointer to the name is kept, so the name must outlive the object, as a string literal
  // does.
  explicit SavedMachineText(const char* name) : m_name(name) {
    HKEY key = nullptr;
    // If the key or the value is missing, m_had stays false and the destructor passes null, which
    // removes the value again.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, JX_PRODUCT_KEY, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
      char value[MAX_PATH] = {};
      DWORD size = sizeof value - 1;
      m_had = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS;
      m_value = value;
      RegCloseKey(key);
    }
  }
  ~SavedMachineText() { SetMachineText(JX_PRODUCT_KEY, m_name, m_had ? m_value.c_str() : nullptr); }

private:
  const char* m_name;
  bool m_had = false;
  std::string m_value;
};

// Starts sessions whose certificate and program folders are temporary ones named in the registry.
// The saved values are members, so they are read before SetUp changes the registry and put back
// after TearDown has run.
class SslSessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Env("JX_DIRECTORY_SSL_PORT").empty()) << "run through tools/with-directory with JX_DIRECTORY_TLS=1";
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // BinDir is where the client looks for the trusted certificate, so the server's own is put
    // there before the session starts.
    ASSERT_TRUE(CopyFileA(Env("JX_SERVER_CERT").c_str(), certificates.File("Velmora.cer").c_str(), FALSE));
    ASSERT_TRUE(SetMachineText(JX_PRODUCT_KEY, "BinDir", certificates.Path().c_str()));
    ASSERT_TRUE(SetMachineText(JX_PRODUCT_KEY, "ProgDir", programs.Path().c_str()));
    // The transfer password has to be stored before a file is sent; TearDown removes it.
    ASSERT_TRUE(StoreTransferPassword(Env("JX_TRANSFER_SECRET").c_str()));
    SetLoginServices({[](char* buffer, int size) {
                        lstrcpynA(buffer, "7.1.0", size);
                        return 0;
                      },
                      [](char* buffer, int size) {
                        lstrcpynA(buffer, "127.0.0.1", size);
                        return 0;
                      },
                      {}});
  }
  void TearDown() override {
    // Both instances are deleted while COM is still initialised, as they may hold components.
    CLDAP::DeleteInstance();
    CAOS::DeleteInstance();
    SetMachineText(JX_PRODUCT_KEY, "TransferSecret", nullptr);
    CoUninitialize();
  }
  // Nothing listens on the address's own port: only the SSL port answers.
  JXResultCode Start(int sslLevel) {
    // The local string keeps the context alive, since the arguments hold only a pointer to it.
    // Port 1 in the address is the plain port, so any connection that does not use SSL fails.
    std::string context = Env("JX_CONTEXT_ID");
    JXStartArguments args = {1,
                             0,
                             "",
                             "System",
                             "127.0.0.1:1",
                             "100",
                             context.c_str(),
                             "2",
                             atoi(Env("JX_DIRECTORY_SSL_PORT").c_str()),
                             sslLevel};
    return InitCadenzo(args);
  }
  SavedMachineText binDir{"BinDir"}, progDir{"ProgDir"};
  TempFolder certificates, programs;
};

TEST_F(SslSessionTest, ASessionAllOverSSLNeedsNoPlainPort) {
  ASSERT_EQ(Start(1), JX_RC_OK) << "administration calls of the session start over SSL";
  int32_t id = 0;
  EXPECT_EQ(GetUnusedID(&id), JX_RC_OK);
  // The ID comes from the server's data; the built-in answer of local mode would be 1000.
  EXPECT_EQ(id, 1006);
  WriteTextFile(programs.File("Secure.ED"), "program over SSL\n");
  std::string target = Env("JX_SERVER_DRIVE") + ":\\kestrane\\apps\\secure.ED";
  // The file name is passed as base name and extension, "Secure" and ".ED", and is found through
  // ProgDir, which names the temporary programs folder.
  EXPECT_EQ(CAOS::Instance().SendFileToServer(JX_PRODUCT_KEY, "Secure", target.c_str(), ".ED"), JX_RC_OK);
  EXPECT_TRUE(FileExists(target)) << "the transfer went over SSL";
}

TEST_F(SslSessionTest, SSLForTheLogOnOnlyLeavesTheRestPlain) {
  // Level 2 protects just the log-on. The next connection goes to port 1, where nothing listens,
  // so the start as a whole fails.
  EXPECT_EQ(Start(2), JX_RC_SERVER_UNAVAILABLE) << "after the log-on the components use the plain port";
}

TEST_F(SslSessionTest, WithoutBinDirTheCurrentFoldersCertificateIsNotTrusted) {
  // With BinDir gone, the only copy within reach is the one planted in the current folder. The
  // start uses the same level that succeeds in the first test, so the missing trust is what makes
  // it fail.
  ASSERT_TRUE(SetMachineText(JX_PRODUCT_KEY, "BinDir", nullptr));
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  std::string planted = std::string(current) + "\\Velmora.cer";
  ASSERT_TRUE(CopyFileA(Env("JX_SERVER_CERT").c_str(), planted.c_str(), FALSE));
  EXPECT_EQ(Start(1), JX_RC_SERVER_UNAVAILABLE);
  // The planted copy is removed so that it does not stay in the current folder for other tests.
  DeleteFileA(planted.c_str());
}

} // namespace
