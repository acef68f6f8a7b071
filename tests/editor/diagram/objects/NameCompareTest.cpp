/*
 * Checks SameName against lstrcmpA, the system's locale-aware compare, instead of against fixed
 * answers. One test covers each pair of printable ASCII characters, one covers chosen names with
 * control and accented characters, and one covers null names.
 */
#include <NameCompare.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// The character sits between two letters, so one that the locale ignores would make the result
// equal to "ab".
std::string Between(char c) { return std::string("a") + c + "b"; }

// The byte compare stands in for lstrcmpA only where the system's locale
// agrees: no printable ASCII character is ignored, and no two are equal.
TEST(NameCompare, PrintableCharactersDifferToTheLocaleExactlyWhenTheirBytesDiffer) {
  for (int c = 0x20; c <= 0x7E; ++c) {
    EXPECT_NE(lstrcmpA("ab", Between(static_cast<char>(c)).c_str()), 0) << "character " << c;
    // 95 characters against 95 make 9,025 pairs, both orders included.
    for (int d = 0x20; d <= 0x7E; ++d) {
      const std::string x = Between(static_cast<char>(c));
      const std::string y = Between(static_cast<char>(d));
      ASSERT_EQ(lstrcmpA(x.c_str(), y.c_str()) == 0, c == d) << "characters " << c << " and " << d;
      ASSERT_EQ(SameName(x.c_str(), y.c_str()), c == d) << "characters " << c << " and " << d;
    }
  }
}

TEST(NameCompare, AnswersAsTheLocaleDoes) {
  const struct {
    const char* a;
    const char* b;
  } cases[] = {
      {"No Answer", "No Answer"},
      {"No Answer", "No answer"},
      {"Busy", "Busy "},
      {"", ""},
      {"", "x"},
      {"co-op", "coop"},
      {"a\x01"
       "b",
       "ab"},
      {"a\x01"
       "b",
       "a\x01"
       "b"},
      {"caf\xE9", "cafe"},
      {"caf\xE9", "caf\xE9"},
      {"\xE9t\xE9", "ete"},
      {"x\x7F", "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameName(c.a, c.b), lstrcmpA(c.a, c.b) == 0) << c.a << " / " << c.b;
    // Asked in both orders, since the answer must not depend on which name comes first.
    EXPECT_EQ(SameName(c.b, c.a), lstrcmpA(c.b, c.a) == 0) << c.b << " / " << c.a;
  }
}

// Even two null names do not match each other.
TEST(NameCompare, AMissingNameEqualsNothing) {
  EXPECT_FALSE(SameName(nullptr, nullptr));
  EXPECT_FALSE(SameName(nullptr, ""));
  EXPECT_FALSE(SameName("", nullptr));
}

} // namespace
