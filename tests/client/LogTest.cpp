/*
 * Checks which messages reach the log file, how they are formatted and when they are flushed. The
 * log is one open file for the whole process, reached through free functions, so a test opens it
 * on a path in its own folder, writes, and closes it before reading the text back. The fixture
 * closes it once more after each test, so closing a log that is not open has to be harmless.
 */
#include "Log.h"

#include <TestSeams.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogTest : public ::testing::Test {
protected:
  void TearDown() override { CloseLog(); }
  TempFolder folder;
  std::string path = folder.File("CadenzoLog.txt");
};

TEST_F(LogTest, LevelZeroOpensNothingAndWritesNothing) {
  OpenLogAt(path.c_str(), 0, 0);
  EXPECT_FALSE(IsLogOpen());
  LogMessage(JX_LOG_ERRORS, "x\n");
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LogTest, OnlyMessagesUpToTheLevelAreWrittenAndTheFirstLineNamesTheSettings) {
  OpenLogAt(path.c_str(), 1, 0);
  LogMessage(JX_LOG_ERRORS, "error %d\n", 1);
  LogMessage(JX_LOG_OPERATIONS, "operation\n");
  LogMessage(JX_LOG_DETAILS, "detail\n");
  CloseLog();
  EXPECT_EQ(ReadAll(path), "Start Logging -> Log Level:1 LogInterval:0\nerror 1\n");
}

// The countdown runs for every message, written or not: interval N flushes
// on every (N+1)-th message, the opening line included.
TEST_F(LogTest, FlushCountdownCountsEveryMessage) {
  // The opening line counts as a message: interval 2 with 8 messages makes 9, flushed at the 3rd,
  // 6th and 9th, so 3 flushes. Interval 4 with 9 messages makes 10 and 2 flushes.
  struct Case {
    int interval;
    int messages;
    int flushes;
  } cases[] = {{0, 5, 6}, {2, 8, 3}, {2, 5, 2}, {4, 9, 2}};
  for (const Case& c : cases) {
    OpenLogAt(path.c_str(), 1, c.interval);
    // Every second message lies above level 1 and is not written, yet it still moves the
    // countdown.
    for (int i = 0; i < c.messages; ++i)
      LogMessage(i % 2 ? JX_LOG_DETAILS : JX_LOG_ERRORS, "m\n");
    EXPECT_EQ(LogFlushCount(), c.flushes) << "interval " << c.interval << ", " << c.messages << " messages";
    CloseLog();
  }
}

TEST_F(LogTest, APercentSignInAValueIsWrittenAsItStands) {
  OpenLogAt(path.c_str(), 2, 0);
  // The value is an argument and not the format, so its own percent signs must not be expanded
  // again.
  LogMessage(JX_LOG_OPERATIONS, "appName=%s.\n", "100%s %d %n done");
  CloseLog();
  EXPECT_NE(ReadAll(path).find("appName=100%s %d %n done.\n"), std::string::npos);
}

TEST_F(LogTest, ALongMessageIsCutAt511Characters) {
  OpenLogAt(path.c_str(), 1, 0);
  std::string longText(700, 'x');
  LogMessage(JX_LOG_ERRORS, "%s", longText.c_str());
  CloseLog();
  std::string text = ReadAll(path);
  std::string first = "Start Logging -> Log Level:1 LogInterval:0\n";
  // The opening line is complete, and of the 700 characters 511 remain.
  EXPECT_EQ(text.size(), first.size() + 511);
}

} // namespace
