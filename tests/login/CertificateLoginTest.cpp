// An SSL log-on: the server's certificate fetched once, accepted by the
// administrator and put into the certificate database with the installation's
// tool; a changed certificate refused until it is accepted again.

#include "CAOS.h"
#include "LoginApp.h"
#include "LoginLogFile.h"
#include "LoginTestSupport.h"
#include "ServerConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs SSL log-ons against a live directory server and checks what they leave in the data folder,
// the certificate database, the registry and the log. A test queues its answers in boxes before it
// calls LogOn, because the question comes up during the call, and afterwards counts the boxes to
// prove how often the administrator was asked. The bin and data folders are the test's own, so its
// first log-on finds no stored certificate.
class CertificateLoginTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Env("JX_DIRECTORY_SSL_PORT").empty()) << "run through tools/with-directory with JX_DIRECTORY_TLS=1";
    values.Set("Cadenzo Version", "7.1.2");
    values.Set("bindir", binDir.Path());
    values.Set("datadir", dataDir.Path());
    values.Remove("TransferSecret");
    ASSERT_TRUE(StoreTransferPassword(Env("JX_TRANSFER_SECRET").c_str()));
    // The tool must lie in the folder that "bindir" names. One test deletes this copy to make the
    // add fail.
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\certutil.exe").c_str(), binDir.File("certutil.exe").c_str(), FALSE));
    system.m_name = "Secure Server";
    system.m_serverAddress = Env("JX_DIRECTORY_ADDRESS").c_str();
    system.m_sslLevel = 1;
    system.m_sslPort = atoi(Env("JX_DIRECTORY_SSL_PORT").c_str());
    GetCurrentDirectoryA(MAX_PATH, startFolder);
  }
  // The order is fixed, and the first step that fails skips the rest. A false result therefore
  // does not tell which step failed.
  bool LogOn(CServerConnection& connection) {
    return connection.Initialize() && connection.Connect() && connection.Login();
  }
  // The folder below "datadir" carries the system's name, so this path has to follow m_name as
  // SetUp sets it.
  std::string Certificate() const { return dataDir.File("Secure Server\\Velmora.cer"); }
  // The variable holds the drive letter without its colon: S gives S:\kestrane\ssl\Velmora.cer.
  std::string ServerCopy() const { return Env("JX_SERVER_DRIVE") + ":\\kestrane\\ssl\\Velmora.cer"; }
  // Declared first and so destroyed last: both folders outlive the log and the product values.
  TempFolder binDir, dataDir;
  LoginLogFile log;
  ProductValues values;
  FrameworkBoxes boxes;
  CSystemInfo system;
  char startFolder[MAX_PATH] = {};
};

TEST_F(CertificateLoginTest, TheFirstLogOnAsksOnceAndTheSecondUsesTheStoredCertificate) {
  boxes.Then(IDYES);
  {
    // The block ends this connection before the second one is made, so the second has to rely on
    // what was stored.
    CServerConnection connection(system, CLoginData("400", "4711", ""), "");
    ASSERT_TRUE(LogOn(connection)) << connection.GetLastErrorText().c_str() << log.Text();
  }
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().caption, "Server Certificate");
  EXPECT_NE(boxes.Last().text.find("'Secure Server'"), std::string::npos) << boxes.Last().text;
  EXPECT_TRUE(FileExists(Certificate()));
  EXPECT_TRUE(FileExists(dataDir.File("Secure Server\\Velmora.ts")));
  // The database in the bin folder shows that the tool did its work, which the copied .cer file
  // alone would not.
  EXPECT_TRUE(FileExists(binDir.File("cert9.db")));
  char now[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, now);
  EXPECT_STREQ(now, startFolder) << "the current folder stays";
  std::string text = log.Text();
  EXPECT_NE(text.find("Adding server: Secure Server to certificate DB"), std::string::npos);
  EXPECT_EQ(text.find("Failed to install SSL certificate"), std::string::npos) << text;

  CServerConnection again(system, CLoginData("400", "4711", ""), "");
  EXPECT_TRUE(LogOn(again)) << again.GetLastErrorText().c_str();
  EXPECT_EQ(boxes.Boxes().size(), 1u) << "no second question";
}

// The administrator's yes has to outlive a failed add, while the certificate file must not. The
// second log-on, with the tool back in place, completes the add without a new question.
TEST_F(CertificateLoginTest, ACertificateThatNeverReachedTheDatabaseIsAddedAtTheNextLogOn) {
  // The installation's tool is missing: the add fails.
  ASSERT_TRUE(DeleteFileA(binDir.File("certutil.exe").c_str()));
  boxes.Then(IDYES);
  {
    CServerConnection connection(system, CLoginData("400", "4711", ""), "");
    EXPECT_FALSE(LogOn(connection));
  }
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(log.Text().find("Failed to install SSL certificate"), std::string::npos) << log.Text();
  EXPECT_FALSE(FileExists(Certificate())) << "no copy that the database lacks is kept";

  ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\certutil.exe").c_str(), binDir.File("certutil.exe").c_str(), FALSE));
  // No further answer is queued: the single IDYES was used up by the failed log-on.
  CServerConnection again(system, CLoginData("400", "4711", ""), "");
  EXPECT_TRUE(LogOn(again)) << again.GetLastErrorText().c_str() << log.Text();
  EXPECT_EQ(boxes.Boxes().size(), 1u) << "the accepted certificate is not asked about again";
  EXPECT_TRUE(FileExists(Certificate()));
  EXPECT_TRUE(FileExists(binDir.File("cert9.db")));
}

// The temporary files the certificate tool was handed its password in.
int PasswordFilesLeft() {
  char temp[MAX_PATH] = {};
  // The path comes back with its closing backslash, so the pattern can be appended directly.
  GetTempPathA(MAX_PATH, temp);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((std::string(temp) + "jxp*.tmp").c_str(), &found);
  // No match is reported as an invalid handle, which must not reach FindClose.
  if (search == INVALID_HANDLE_VALUE)
    return 0;
  int count = 0;
  // FindFirstFileA has already delivered one file, so counting comes before asking for the next:
  // with three files the loop body runs three times.
  do
    ++count;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

TEST_F(CertificateLoginTest, TheDatabasePasswordIsKeptProtectedAndItsFileGoes) {
  // An older installation left it in the clear.
  values.Set("CertDBPassword", "db-secret-4711");
  // Other files of this pattern may already lie in the temporary folder, so the test compares two
  // counts and does not expect zero.
  int filesBefore = PasswordFilesLeft();
  boxes.Then(IDYES);
  CServerConnection connection(system, CLoginData("400", "4711", ""), "");
  ASSERT_TRUE(LogOn(connection)) << connection.GetLastErrorText().c_str() << log.Text();
  EXPECT_EQ(PasswordFilesLeft(), filesBefore);

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Kestrane\\Velmora\\Cadenzo", 0, KEY_QUERY_VALUE, &key),
            ERROR_SUCCESS);
  BYTE blob[4096] = {};
  // The size goes in as the room in the buffer and comes back as the number of bytes read, which
  // bounds the search below.
  DWORD size = sizeof blob, type = 0;
  ASSERT_EQ(RegQueryValueExA(key, "CertDBPassword", nullptr, &type, blob, &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  // The string is built with its length because binary data may hold zero bytes, and a search that
  // ended at the first one would prove little.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(blob), size).find("db-secret-4711"), std::string::npos);
  CString password;
  // The protected value must still give back the old password, so converting it loses nothing.
  ASSERT_TRUE(ReadCertDBPassword(password));
  EXPECT_STREQ(password, "db-secret-4711");
  EXPECT_EQ(log.Text().find("db-secret-4711"), std::string::npos);
}

// Three stages: a normal log-on fills the database, a log-on with swapped files still binds
// through that database, and a forced check then meets the swapped certificate and is answered
// with no.
TEST_F(CertificateLoginTest, AChangedCertificateIsRefusedUntilAccepted) {
  boxes.Then(IDYES);
  {
    CServerConnection connection(system, CLoginData("400", "4711", ""), "");
    ASSERT_TRUE(LogOn(connection)) << connection.GetLastErrorText().c_str() << log.Text();
  }
  // The server now hands out another certificate than the one it presents.
  std::string other = Env("JX_OTHER_CERT");
  ASSERT_TRUE(CopyFileA(other.c_str(), ServerCopy().c_str(), FALSE));
  // The local copy is swapped as well, so it equals the server's copy. The forced check is
  // expected to report a change all the same.
  ASSERT_TRUE(CopyFileA(other.c_str(), Certificate().c_str(), FALSE));
  DeleteFileA(dataDir.File("Secure Server\\Velmora.ts").c_str());
  {
    // The database still trusts the presented one: the bind needs no refresh.
    CServerConnection connection(system, CLoginData("400", "4711", ""), "");
    EXPECT_TRUE(LogOn(connection)) << connection.GetLastErrorText().c_str();
  }
  EXPECT_EQ(boxes.Boxes().size(), 1u);

  // A forced refresh meets the changed certificate: refused, nothing trusted.
  boxes.Then(IDNO);
  // Initialize is enough for the direct check; this connection neither connects nor logs in.
  CServerConnection refusing(system, CLoginData("400", "4711", ""), "");
  ASSERT_TRUE(refusing.Initialize());
  EXPECT_FALSE(refusing.CheckSSLCertificate("Secure Server", true));
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  // Position 0 means that the text begins with this sentence, not merely that it contains it.
  EXPECT_EQ(boxes.Last().text.find("The server's certificate has changed"), 0u) << boxes.Last().text;
  EXPECT_EQ(boxes.Last().style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  // Refusing also removes the local copy, so the unaccepted certificate does not stay behind.
  EXPECT_FALSE(FileExists(Certificate()));
}

// The server's copy of its certificate, replaced by this file, with a time of its own.
void ReplaceServerCopy(const std::string& source, const std::string& copy, int hoursAhead) {
  ASSERT_TRUE(CopyFileA(source.c_str(), copy.c_str(), FALSE));
  // Changing the times needs only the right to write attributes, and the contents just copied stay
  // untouched.
  HANDLE file = CreateFileA(copy.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME time;
  GetSystemTimeAsFileTime(&time);
  // A FILETIME comes in two halves; joined into 64 bits, the addition carries from the low half to
  // the high one.
  ULARGE_INTEGER value = {{time.dwLowDateTime, time.dwHighDateTime}};
  // FILETIME counts steps of 100 nanoseconds, 36,000,000,000 to the hour, so 2 hours ahead adds
  // 72,000,000,000.
  value.QuadPart += static_cast<ULONGLONG>(hoursAhead) * 36000000000ULL;
  time = {value.LowPart, value.HighPart};
  // The null arguments leave the creation and access times as they are; only the last write time
  // moves.
  SetFileTime(file, nullptr, nullptr, &time);
  CloseHandle(file);
}

// The time stamp decides whether a failed bind leads to another fetch. The wrong certificate is
// stamped one hour ahead and fetched once; the right one, at two hours ahead, counts as newer and
// is fetched on the next failure.
TEST_F(CertificateLoginTest, AnUnexplainedBindFailureRefreshesTheCertificateOnce) {
  // The server hands out a certificate other than the one it presents.
  ReplaceServerCopy(Env("JX_OTHER_CERT"), ServerCopy(), 1);
  boxes.Then(IDYES);
  {
    CServerConnection connection(system, CLoginData("400", "4711", ""), "");
    EXPECT_FALSE(LogOn(connection));
    EXPECT_STREQ(connection.GetLastErrorText(), "Login Failed.  Please check log file and try again.");
  }
  EXPECT_EQ(boxes.Boxes().size(), 1u) << "the same time stamp: no second fetch";

  // The right one, newer: the forced refresh fetches it, asks, and the retry binds.
  ReplaceServerCopy(Env("JX_SERVER_CERT"), ServerCopy(), 2);
  boxes.Then(IDYES);
  CServerConnection connection(system, CLoginData("400", "4711", ""), "");
  EXPECT_TRUE(LogOn(connection)) << connection.GetLastErrorText().c_str() << log.Text();
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Last().text.find("The server's certificate has changed"), 0u) << boxes.Last().text;
}

// The system's name becomes a folder below the data folder: ".." would lead out of it and a
// backslash would make two levels. Both are refused before any question is shown.
TEST_F(CertificateLoginTest, ANameThatCannotBeAFolderIsRefused) {
  CServerConnection connection(system, CLoginData("400", "4711", ""), "");
  ASSERT_TRUE(connection.Initialize());
  EXPECT_FALSE(connection.CheckSSLCertificate("..", false));
  EXPECT_FALSE(connection.CheckSSLCertificate("a\\b", false));
  EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
