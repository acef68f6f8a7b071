/*
 * Checks the text layer beneath the directory calls: escaping for filters and distinguished names,
 * building filters and attribute lists, and reading the values of an entry back one by one. The
 * writers put a value into a larger text, and the readers take it out again and shorten that text
 * as they go. Several tests use values that contain the syntax around them, to show that data
 * stays data. Hex coding for the password bytes comes last.
 */
#include "LDAPValues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LDAPValuesTest, FilterValuesAreEscapedAsAssertionValues) {
  struct Case {
    const char* value;
    const char* escaped;
  } cases[] = {{"Main", "Main"},
               {"*", "\\2A"},
               {"a*)(objectclass=*", "a\\2A\\29\\28objectclass=\\2A"},
               {"x\\y", "x\\5Cy"},
               {"(|(uid=*))", "\\28|\\28uid=\\2A\\29\\29"},
               {"", ""}};
  for (const Case& c : cases)
    EXPECT_STREQ(EscapeFilterValue(c.value), c.escaped) << c.value;
}

TEST(LDAPValuesTest, DNValuesAreEscapedAsDistinguishedNameValues) {
  struct Case {
    const char* value;
    const char* escaped;
  } cases[] = {{"d:\\a,b+c", "d:\\5Ca\\2Cb\\2Bc"},
               {"plain", "plain"},
               {"#lead", "\\23lead"},
               {" both ", "\\20both\\20"},
               {"a\"b<c>d;e=f", "a\\22b\\3Cc\\3Ed\\3Be\\3Df"}};
  for (const Case& c : cases)
    EXPECT_STREQ(EscapeDNValue(c.value), c.escaped) << c.value;
}

TEST(LDAPValuesTest, FilterTermsFollowTheOperatorTable) {
  CLDAPFilter filter("APPPROFILE");
  filter.AddTerm("customerid", 1);
  filter.AddTerm("visible", 1);
  EXPECT_STREQ(filter, "(&(objectclass=APPPROFILE)(customerid=1)(visible=1))");
  filter.Reset("X");
  filter.AddTerm("a", 2, CLDAPFilter::GreaterOrEqual);
  filter.AddTerm("b", 3, CLDAPFilter::LessOrEqual);
  // LDAP filters have no strict comparison, so less than 4 is written as not at least 4, and
  // greater than 5 as not at most 5.
  filter.AddTerm("c", 4, CLDAPFilter::LessThan);
  filter.AddTerm("d", 5, CLDAPFilter::GreaterThan);
  EXPECT_STREQ(filter, "(&(objectclass=X)(a>=2)(b<=3)(!(c>=4))(!(d<=5)))");
  filter.Reset(nullptr);
  EXPECT_STREQ(filter, "");
}

TEST(LDAPValuesTest, AValueCannotAddTermsToAFilter) {
  CLDAPFilter filter("APPPROFILE");
  filter.AddTerm("appname", "x)(visible=*");
  EXPECT_STREQ(filter, "(&(objectclass=APPPROFILE)(appname=x\\29\\28visible=\\2A))");
}

TEST(LDAPValuesTest, GroupsAreInsertedBeforeTheLastParenthesis) {
  CLDAPFilter group = CLDAPFilter::Group(CLDAPFilter::OrGroup);
  group.AddTerm("volumeid", 1);
  group.AddTerm("volumeid", 2);
  EXPECT_STREQ(group, "(|(volumeid=1)(volumeid=2))");
  CLDAPFilter filter("X");
  // The group goes in before the filter's final parenthesis and so becomes one more term of the
  // outer and-group.
  filter.AddGroup(group);
  EXPECT_STREQ(filter, "(&(objectclass=X)(|(volumeid=1)(volumeid=2)))");
  EXPECT_STREQ(CLDAPFilter::Group(0), "(&)");
}

TEST(LDAPValuesTest, AttributeListKeepsTheNamesThatFit) {
  CAttrList list;
  list.Add(3, "rplname", "rplid", "modnum");
  EXPECT_STREQ(list.Text(), "rplname,rplid,modnum");
  std::string name(127, 'n');
  // Seven names of 127 characters and their commas take 896 characters; the
  // eighth with its comma would pass 1023 and ends the list.
  list.Add(9, name.c_str(), name.c_str(), name.c_str(), name.c_str(), name.c_str(), name.c_str(), name.c_str(),
           name.c_str(), "last");
  std::string text = list.Text();
  // The length also shows that Add starts over: 7 * 127 characters and 6 commas make 895, with no
  // room for the three names added before. The short last name would fit but comes after the one
  // that ended the list.
  EXPECT_EQ(text.size(), 7u * 127 + 6);
  EXPECT_EQ(text.find("last"), std::string::npos);
  EXPECT_NE(text.back(), ',');
}

TEST(LDAPValuesTest, AttributeValueTextsJoinItemsWithTheSeparators) {
  CAttrValList list;
  // The final argument marks the last item; false puts an attribute separator after the value,
  // true leaves it out.
  list.Add("customerid", 1, false);
  list.Add("appname", "Main", true);
  EXPECT_STREQ(list, "customerid~{value}~1~{attrib}~appname~{value}~Main");
}

TEST(LDAPValuesTest, AValueHoldingASeparatorRoundTripsAndAddsNoAttribute) {
  // The 5C after a backslash already looks like an escape, so it must itself be escaped or it
  // would come back as a single backslash.
  const char* hostile = "a~{attrib}~visible~{value}~1\\5C~{mv}~";
  CAttrValList list;
  list.Add("appdescr", hostile, true);
  std::string text = list.Text().c_str();
  EXPECT_EQ(text.find(JX_SEP_ATTRIB), std::string::npos);
  // The first value separator stands right after the eight letters of appdescr, so it is the
  // list's own and not one from the value.
  EXPECT_EQ(text.find(JX_SEP_VALUE), std::string("appdescr").size());
  CString entry = CString(EscapeSeparatedValue(hostile)) + JX_SEP_VALUE + "7";
  CString value;
  int32_t number = 0;
  ASSERT_TRUE(NextStringValue(entry, value, JX_SEP_VALUE));
  EXPECT_STREQ(value, hostile);
  ASSERT_TRUE(NextIntValue(entry, &number, JX_SEP_VALUE));
  EXPECT_EQ(number, 7);
}

TEST(LDAPValuesTest, ReadersTakeOneValueAtATime) {
  CString text("12~{value}~abc");
  int32_t number = 0;
  CString value;
  // A reader removes the value and the separator behind it from the text. The last value needs no
  // separator and leaves the text empty, after which both readers return false.
  ASSERT_TRUE(NextIntValue(text, &number, JX_SEP_VALUE));
  EXPECT_EQ(number, 12);
  EXPECT_STREQ(text, "abc");
  ASSERT_TRUE(NextStringValue(text, value, JX_SEP_VALUE));
  EXPECT_STREQ(value, "abc");
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(NextStringValue(text, value, JX_SEP_VALUE));
  EXPECT_FALSE(NextIntValue(text, nullptr, JX_SEP_VALUE));

  // The text starts with a separator and has two in a row: the first empty value reads as 0, the
  // second as an empty string, and x remains.
  CString empties("~{value}~~{value}~x");
  ASSERT_TRUE(NextIntValue(empties, &number, JX_SEP_VALUE));
  EXPECT_EQ(number, 0);
  ASSERT_TRUE(NextStringValue(empties, value, JX_SEP_VALUE));
  EXPECT_TRUE(value.IsEmpty());

  CString longValue(std::string(40, 'L').c_str());
  char buffer[31];
  memset(buffer, 'z', sizeof buffer);
  // Byte 30 is zeroed beforehand so that the comparison ends there; the 40 characters must be cut
  // to the 30 the limit allows.
  buffer[30] = '\0';
  ASSERT_TRUE(NextStringValue(longValue, buffer, 30, JX_SEP_VALUE));
  EXPECT_EQ(std::string(buffer), std::string(30, 'L'));

  CString multi("1_F1~{mv}~1_F11");
  ASSERT_TRUE(NextMultiValue(multi, value));
  EXPECT_STREQ(value, "1_F1");
  ASSERT_TRUE(NextMultiValue(multi, value));
  EXPECT_STREQ(value, "1_F11");
}

TEST(LDAPValuesTest, HexCodingIsBoundedByTheTarget) {
  unsigned char bytes[2] = {0x00, 0x7F};
  char text[5];
  HexEncode(bytes, text, 2);
  EXPECT_STREQ(text, "007F");
  unsigned char decoded[3] = {9, 9, 9};
  // Four digits fill two of the three target bytes and the rest is set to zero. Small letters are
  // accepted, but a G is not a hex digit.
  EXPECT_TRUE(HexDecode("007f", decoded, 4, 3));
  EXPECT_EQ(decoded[0], 0x00);
  EXPECT_EQ(decoded[1], 0x7F);
  EXPECT_EQ(decoded[2], 0);
  EXPECT_FALSE(HexDecode("0G", decoded, 2, 3));

  // Sixteen digits fill the eight password bytes; more digits than fit are refused.
  unsigned char password[8];
  EXPECT_TRUE(HexDecode("0123456789ABCDEF", password, 16, 8));
  EXPECT_EQ(password[7], 0xEF);
  unsigned char guard[12] = {};
  // Thirty-two digits would need 16 bytes. The array is larger than the stated 8, so a write past
  // that limit would show in bytes 8 to 11.
  EXPECT_FALSE(HexDecode("0123456789ABCDEF0123456789ABCDEF", guard, 32, 8));
  for (int i = 8; i < 12; ++i)
    EXPECT_EQ(guard[i], 0) << i;
}

} // namespace
