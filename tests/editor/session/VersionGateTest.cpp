// The server-version gate and the PowerBlock types that need server features.

#include <JXWinApp.h>

#include <gtest/gtest.h>

// Missing or unreadable parts count as 0, and reading goes on after them, as "x.3" shows. A letter
// fills the build and sets the letter mark: a is 1, while capital B is 26 + 2 = 28, with or
// without a space before it.
TEST(VersionGate, VersionTextsReadAsFourNumbers) {
  struct {
    const char* text;
    int major, minor, build, letter;
  } cases[] = {
      {"04.04.04.02", 4, 4, 4, 0}, {"1.06.04", 1, 6, 4, 0}, {"1.06a", 1, 6, 1, 1}, {"1.06 B", 1, 6, 28, 1},
      {"1.06", 1, 6, 0, 0},        {"", 0, 0, 0, 0},        {"7", 7, 0, 0, 0},     {"x.3", 0, 3, 0, 0},
  };
  for (const auto& c : cases) {
    JXVersion v = ParseVersion(c.text);
    EXPECT_EQ(v.major, c.major) << c.text;
    EXPECT_EQ(v.minor, c.minor) << c.text;
    EXPECT_EQ(v.build, c.build) << c.text;
    EXPECT_EQ(v.letter, c.letter) << c.text;
  }
}

// 0 means equal, 1 that the first is newer, 2 that the second is. "1.6d" has build 4 like "1.6.4",
// so its letter mark decides.
TEST(VersionGate, ComparisonGoesMajorMinorBuildLetter) {
  struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {
      {"01.07.02", "1.06.04", 1}, {"1.06.03", "1.06.04", 2}, {"1.06.04", "1.06.04", 0}, {"1.06", "1.06.04", 2},
      {"", "1.06.04", 2},         {"1.6c", "1.06.04", 2},    {"1.6d", "1.6.4", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JXWinApp::CompareVersions(c.a, c.b), c.result) << c.a << " vs " << c.b;
}
