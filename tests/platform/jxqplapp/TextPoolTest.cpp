#include "TextPool.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using vokmodel::SharedText;

// Records that hold the same name hold one stored copy of it, which reads
// as the name wherever a text is asked for.
TEST(SharedText, EqualTextsShareOneCopyThatReadsAsTheText) {
  const std::string busy = "Busy";
  const SharedText a(busy);
  const SharedText b("Busy");
  const SharedText other("No Answer");
  EXPECT_EQ(&a.str(), &b.str());
  EXPECT_EQ(a.c_str(), b.c_str());
  EXPECT_NE(a.c_str(), other.c_str());
  EXPECT_EQ(a.str(), "Busy");
  const std::string& asText = a;
  EXPECT_EQ(asText, busy);
  EXPECT_STREQ(SharedText(static_cast<const char*>(nullptr)).c_str(), "");
  EXPECT_EQ(SharedText(std::string("a\0b", 3)).str(), std::string("a\0b", 3));
  EXPECT_EQ(vokmodel::Intern(busy), a.c_str());

  std::vector<std::pair<SharedText, int>> connections;
  connections.emplace_back(busy, 1);
  connections.emplace_back("No Answer", 2);
  connections.erase(connections.begin());
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_EQ(connections[0].first.str(), "No Answer");
  EXPECT_EQ(connections[0].second, 2);
}
