/*
 * Checks which file names IsSafeFileName accepts, using names with path parts, device names,
 * wildcards and bad endings.
 */
#include "CAOS.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameTest, NamesThatWouldLeaveTheProgramFolderAreRefused) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {{"Main.ED", true},  {"Order Desk 2.RUN", true}, {"..\\x.ED", false},
               {"a\\b.ED", false}, {"a/b.ED", false},          {"c:x.ED", false},
               {"..", false},      {"x..ED", false},           {"CON", false},
               {"con.ED", false},  {"LPT1.RUN", false},        {"CONSOLE.ED", true},
               {"name.", false},   {"name ", false},           {"", false},
               {"a*b.ED", false},  {"tab\there.ED", false},    {"q?.ED", false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsSafeFileName(c.name), c.safe) << c.name;
}

} // namespace
