// Program files between the program folder and the server's file space, with
// the service account's password kept by the system's data protection.

#include "CAOS.h"
#include "CLDAP.h"
#include "ProgDir.h"
#include "ServerSession.h"

#include <RegistryValues.h>
#include <TestSeams.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Env(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileTransferTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    std::string address = Env("JX_DIRECTORY_ADDRESS"), context = Env("JX_CONTEXT_ID");
    ASSERT_FALSE(address.empty()) << "run through tools/with-directory";
    drive = Env("JX_SERVER_DRIVE");
    // The program folder is looked up in the registry, so it is pointed at the temporary folder,
    // and the password is stored anew for each test. Both come before the session starts and
    // before any transfer.
    ASSERT_TRUE(SetMachineText(JX_PRODUCT_KEY, "ProgDir", folder.Path().c_str()));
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
    JXStartArguments args = {1, 0, "", "System", address.c_str(), "100", context.c_str(), "2", 636, 0};
    ASSERT_EQ(InitCadenzo(args), JX_RC_OK);
  }
  void TearDown() override {
    CLDAP::DeleteInstance();
    CAOS::DeleteInstance();
    // Registry values outlive the process, so the folder and the secret are removed here; a null
    // text deletes the value.
    SetMachineText(JX_PRODUCT_KEY, "ProgDir", nullptr);
    SetMachineText(JX_PRODUCT_KEY, "TransferSecret", nullptr);
    CoUninitialize();
  }
  std::string Server(const std::string& rest) { return drive + ":\\kestrane\\apps\\" + rest; }
  TempFolder folder;
  std::string drive;
};

TEST_F(FileTransferTest, ThePasswordIsStoredProtectedNotInTheClear) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, JX_PRODUCT_KEY, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  BYTE blob[4096];
  DWORD size = sizeof blob, type = 0;
  ASSERT_EQ(RegQueryValueExA(key, "TransferSecret", nullptr, &type, blob, &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  std::string secret = Env("JX_TRANSFER_SECRET");
  // The blob is searched by its length because binary data can contain zero bytes, where a C
  // string would end. Reading the account back below shows that the stored form still yields the
  // same password.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(blob), size).find(secret), std::string::npos);
  CString name, password;
  ASSERT_TRUE(ReadTransferAccount(name, password));
  EXPECT_STREQ(name, "vlfilexfer");
  EXPECT_STREQ(password, secret.c_str());
}

TEST_F(FileTransferTest, ProgramFilesTravelBothWays) {
  WriteTextFile(folder.File("Order.ED"), "program one");
  // Each separator is doubled in the string itself, as in d:\\kestrane\\apps, and the file must
  // still arrive under the path with single separators.
  std::string doubled = drive + ":\\\\kestrane\\\\apps\\\\1003\\\\v9.ED";
  ASSERT_EQ(CAOS::Instance().SendFileToServer(JX_PRODUCT_KEY, "Order", doubled.c_str(), ".ED"), JX_RC_OK);
  EXPECT_EQ(ReadAll(Server("1003\\v9.ED")), "program one");

  WriteTextFile(Server("1003\\v9.ED"), "program two");
  ASSERT_EQ(CAOS::Instance().SendFileToClient(JX_PRODUCT_KEY, "Order", Server("1003\\v9.ED").c_str(), ".ED"), JX_RC_OK);
  EXPECT_EQ(ReadAll(folder.File("Order.ED")), "program two");
}

TEST_F(FileTransferTest, AFailedFetchKeepsTheOldCopy) {
  WriteTextFile(folder.File("Order.ED"), "kept");
  EXPECT_EQ(CAOS::Instance().SendFileToClient(JX_PRODUCT_KEY, "Order", Server("1003\\missing.ED").c_str(), ".ED"),
            JX_RC_FAILURE);
  // The old content must still be there after the failure, so the local file may not be emptied
  // before the source has been opened.
  EXPECT_EQ(ReadAll(folder.File("Order.ED")), "kept");
}

TEST_F(FileTransferTest, NamesAndPathsThatLeaveTheirFoldersAreRefused) {
  // The local file exists, so the uploads below cannot fail merely for want of something to send.
  WriteTextFile(folder.File("Order.ED"), "x");
  for (const char* name : {"..\\Order", "sub\\Order", "c:Order", "CON", ".."})
    EXPECT_EQ(CAOS::Instance().SendFileToClient(JX_PRODUCT_KEY, name, Server("1003\\v1.ED").c_str(), ".ED"),
              JX_RC_FAILURE)
        << name;
  // The first path starts in the right folder but climbs out through its two .. parts; the second
  // names a folder outside kestrane from the start.
  std::string outside = drive + ":\\kestrane\\..\\..\\x.ED";
  EXPECT_EQ(CAOS::Instance().SendFileToServer(JX_PRODUCT_KEY, "Order", outside.c_str(), ".ED"), JX_RC_FAILURE);
  EXPECT_EQ(CAOS::Instance().SendFileToServer(JX_PRODUCT_KEY, "Order", "c:\\windows\\x.ED", ".ED"), JX_RC_FAILURE);
}

TEST_F(FileTransferTest, AWrongServicePasswordIsRefused) {
  // File and target match the upload that succeeds in the two-way test, which leaves the password
  // as the only cause of failure. SetUp stores the right one again for the next test.
  ASSERT_TRUE(StoreTransferPassword("not-the-one"));
  WriteTextFile(folder.File("Order.ED"), "x");
  EXPECT_EQ(CAOS::Instance().SendFileToServer(JX_PRODUCT_KEY, "Order", Server("1003\\v9.ED").c_str(), ".ED"),
            JX_RC_FAILURE);
}

} // namespace
