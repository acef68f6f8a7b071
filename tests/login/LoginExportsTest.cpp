// The small exports: the installed version and the client's address into a
// caller's buffer, and the log that keeps one entry on one line.

#include "LoginApp.h"
#include "LoginExports.h"
#include "LoginLogFile.h"
#include "LoginTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Calls the library's small exports directly and checks their result codes, the caller's buffer
// and the log. The fixture gives each test a log of its own and restores the registry values it
// changes. Success is 0; the version export answers 60 when it has nothing to deliver.
class LoginExportsTest : public ::testing::Test {
protected:
  LoginLogFile log;
  ProductValues values;
};

TEST_F(LoginExportsTest, TheVersionFitsTheBufferTerminatedOrNothingIsWritten) {
  values.Set("Cadenzo Version", "7.1.2");
  // "7.1.2" needs 5 characters and a terminator: size 6 just fits, size 5 is refused with the
  // buffer untouched.
  struct Case {
    int size;
    int result;
    const char* buffer;
  } cases[] = {{16, 0, "7.1.2"}, {6, 0, "7.1.2"}, {5, 60, "#####"}, {0, 60, "#####"}};
  for (const Case& c : cases) {
    char buffer[16];
    memset(buffer, '#', sizeof buffer);
    // Ends the filler after five characters, so an untouched buffer reads as "#####".
    buffer[5] = '\0';
    EXPECT_EQ(JXGetCadenzoVersion(buffer, c.size), c.result) << c.size;
    EXPECT_STREQ(buffer, c.buffer) << c.size;
  }
}

TEST_F(LoginExportsTest, AMissingVersionLeavesTheBufferAndIsLogged) {
  values.Remove("Cadenzo Version");
  char buffer[16] = "unchanged";
  EXPECT_EQ(JXGetCadenzoVersion(buffer, sizeof buffer), 60);
  EXPECT_STREQ(buffer, "unchanged");
  EXPECT_NE(log.Text().find("CLoginApp::GetCadenzoVersion. Could not read Cadenzo Version from the registry"),
            std::string::npos);
}

TEST_F(LoginExportsTest, TheClientAddressIsDotted) {
  // The longest dotted address has 15 characters, so 16 bytes hold it with its terminator.
  char buffer[16] = {};
  ASSERT_EQ(JXGetClientIP(buffer, sizeof buffer), 0);
  int parts[4];
  EXPECT_EQ(sscanf(buffer, "%d.%d.%d.%d", &parts[0], &parts[1], &parts[2], &parts[3]), 4) << buffer;
}

TEST_F(LoginExportsTest, ALogTextWithLineBreaksStaysOneEntry) {
  EXPECT_EQ(JXLoginLog("first\r\nforged entry"), 0);
  EXPECT_EQ(JXLoginLog("second"), 0);
  std::string text = log.Text();
  // The line break appears as the visible characters \r\n, so two calls give exactly two lines.
  EXPECT_NE(text.find("first\\r\\nforged entry\n"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

} // namespace
