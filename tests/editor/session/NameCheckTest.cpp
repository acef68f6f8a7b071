// The one name check of names that become files of the program folder.

#include <jx/JXNameCheck.h>

#include <gtest/gtest.h>

#include <string>

// Device names are refused in either case, and also with an extension or a blank before it, as in
// "CON .ed". Only the whole name counts: "CONSOLE" and "COM10" pass.
TEST(NameCheck, OnlyPlainNamesPass) {
  struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"Banking", true},   {"Sales 2024", true},  {"My.App", true},     {"a", true},          {"", false},
      {"..\\evil", false}, {"a/b", false},        {"a\\b", false},      {"C:x", false},       {"*", false},
      {"what?", false},    {"say \"hi\"", false}, {"<x>", false},       {"a|b", false},       {"..", false},
      {"a..b", false},     {"trailing.", false},  {"trailing ", false}, {"tab\there", false}, {"CON", false},
      {"con", false},      {"Nul.ed", false},     {"COM1", false},      {"lpt9.txt", false},  {"CON .ed", false},
      {"CONSOLE", true},   {"COM10", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JXIsSafeName(c.name), c.safe) << "'" << c.name << "'";
  EXPECT_FALSE(JXIsSafeName(nullptr));
}

TEST(NameCheck, ABuiltPathStaysInTheFolderOrIsNotBuilt) {
  char path[32];
  // The result takes 15 characters and its terminator, well within the 32 bytes.
  ASSERT_TRUE(JXBuildProgramPath(path, sizeof path, "C:\\P\\", "Banking", ".ed"));
  EXPECT_STREQ(path, "C:\\P\\Banking.ed");
  // This path would fit the buffer, so the name alone causes the refusal; in the next call the 40
  // letters alone exceed it.
  EXPECT_FALSE(JXBuildProgramPath(path, sizeof path, "C:\\P\\", "..\\Windows\\x", ".ed"));
  EXPECT_FALSE(JXBuildProgramPath(path, sizeof path, "C:\\P\\", std::string(40, 'a').c_str(), ".ed"));
}
