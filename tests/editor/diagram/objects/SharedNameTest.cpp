#include <Goto.h>
#include <GotoBlock.h>
#include <SharedName.h>

#include <gtest/gtest.h>

#include <string>

// Objects that hold the same name hold one stored copy of it; a name set
// from a text that goes away afterwards stays.
TEST(SharedName, EqualNamesShareOneCopyThatOutlivesTheTextsTheyCameFrom) {
  std::string text = "No Answer";
  SharedName a(text.c_str());
  text = "Busy";
  SharedName b("No Answer");
  EXPECT_STREQ(a.c_str(), "No Answer");
  EXPECT_EQ(a.c_str(), b.c_str());
  b = text.c_str();
  EXPECT_STREQ(b.c_str(), "Busy");
  EXPECT_STREQ(a.c_str(), "No Answer");
  EXPECT_FALSE(b.empty());
  b = nullptr;
  EXPECT_STREQ(b.c_str(), "");
  EXPECT_TRUE(b.empty());
  EXPECT_TRUE(SharedName().empty());
  EXPECT_TRUE(SharedName("").empty());

  GotoBlock box(nullptr, "Busy", true);
  Goto line;
  line.SetName("Busy");
  EXPECT_STREQ(box.GetName(), "Busy");
  EXPECT_EQ(line.GetName(), box.GetName());
  box.SetName(nullptr);
  EXPECT_STREQ(box.GetName(), "");
  line.SetName(line.GetName());
  EXPECT_STREQ(line.GetName(), "Busy");
  EXPECT_EQ(Goto(line).GetName(), line.GetName());
}
