// The one name check: names that would reach another file, a device or
// nothing at all are refused.
#include <jx/JXNameCheck.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNameCheck, RefusesWhatIsNoPlainFileName) {
  struct Case {
    std::string name;
    bool valid;
  } cases[] = {
      {"Orders", true},    {"a b", true},   {"a.b", true},  {"CONSOLE", true}, {"COM10", true},    {"x.ed", true},
      {"", false},         {"CON", false},  {"con", false}, {"Nul.ed", false}, {"NUL .ed", false}, {"COM1", false},
      {"lpt9.txt", false}, {"AUX", false},  {"PRN", false}, {"x ", false},     {"x.", false},      {"..", false},
      {"a..b", false},     {"a\\b", false}, {"a/b", false}, {"c:x", false},    {"a*", false},      {"a?", false},
      {"a\"b", false},     {"<a>", false},  {"a|b", false}, {"a\tb", false},   {"a\nb", false},    {"\x1f", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JXIsSafeName(c.name.c_str()), c.valid) << '"' << c.name << '"';
  EXPECT_FALSE(JXIsSafeName(nullptr));
}

} // namespace
