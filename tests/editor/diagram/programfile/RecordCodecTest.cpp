// The record codec: text forms of the typed fields, escaping, the delimited
// line of a record and its parse, and the packed byte form.
#include "AbstrRecord.h"

#include <TestSeams.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Most tests fill an AbstrRecord with typed fields, turn it into one delimited line or a block of
// packed bytes, and read that back into a second record whose fields start without values.
// ParseSquare and SquareLine both take opener, separator and closer from GetDelimiter, so writing
// and reading agree on them, and ParseSquare also hands over the end marker of the kind's section.
// The tests keep the raw pointers of the fields they add and look at the results through these, so
// the record must outlive the checks. The remaining tests call single fields, the delimiter table
// and ParseLong directly.
int ParseSquare(AbstrRecord& record, const std::string& line, int kind = LS_PAGES) {
  const delimiter d = GetDelimiter(kind);
  return record.ParseLine(line, d.opener, d.separator, d.closer, GetSectionMarker(kind, 1));
}

std::string SquareLine(const AbstrRecord& record) {
  const delimiter d = GetDelimiter(LS_PAGES);
  return record.FormatLine(d.opener, d.separator, d.closer);
}

TEST(RecordCodec, ALineCarriesEveryFieldFollowedByTheSeparatorAndReadsBack) {
  int32_t number = 42;
  uint8_t small = 200;
  AbstrRecord out;
  out.AddField(new LONG_Field("ID", &number));
  out.AddField(new STRING_Field("Name", 16, "a,b"));
  out.AddField(new UCHAR_Field("Byte", &small));
  // The comma inside "a,b" goes out as "~,", which tells it from a separator. The last field has
  // its separator too, hence the ",]" at the end.
  EXPECT_EQ(SquareLine(out), "[42,a~,b,200,]");

  AbstrRecord in;
  auto* id = new LONG_Field("ID");
  auto* name = new STRING_Field("Name", 16);
  auto* byte = new UCHAR_Field("Byte");
  in.AddField(id);
  in.AddField(name);
  in.AddField(byte);
  EXPECT_EQ(ParseSquare(in, "[42,a~,b,200,]"), AbstrRecord::kParsed);
  EXPECT_EQ(id->Get(), 42);
  EXPECT_STREQ(name->Get(), "a,b");
  EXPECT_EQ(byte->Get(), 200);
}

TEST(RecordCodec, TextsSurviveTheLineWhateverTheyHold) {
  const char* texts[] = {
      "plain",
      "",
      ",",
      ",,",
      "a,b,c",
      "~",
      "~~",
      "a~",
      "~a",
      "x~,y",
      "first\r\nsecond",
      "\r\n",
      "a,\r\n,b~",
      "[brackets]",
      "(round)",
      "<angle>",
      "{EndofPages}",
      // The line break's own mark, and what the escape of it looks like.
      "^Enter^",
      "a^Enter^b",
      "^Enter^Enter^",
      "^Enter\r\n",
      "^Enter~^",
      "^Enter~~^",
      "^Enter~\r\nx",
      "^Enter",
      "^Enter~",
      "^Enter~,^",
      "\r\nEnter^",
      "^^Enter^^",
      "~^Enter^~",
  };
  // The field "After" shows that the text ended at the right place: a tilde or comma taken wrongly
  // would move the boundary, and "z" would be lost even where the first text looks right.
  for (const char* text : texts) {
    AbstrRecord out;
    out.AddField(new STRING_Field("Text", 64, text));
    out.AddField(new STRING_Field("After", 8, "z"));
    AbstrRecord in;
    auto* read = new STRING_Field("Text", 64);
    auto* after = new STRING_Field("After", 8);
    in.AddField(read);
    in.AddField(after);
    const std::string line = SquareLine(out);
    // A record is one line of the file, so a raw carriage return or line feed in a text would
    // split it in two.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_EQ(ParseSquare(in, line), AbstrRecord::kParsed) << line;
    EXPECT_STREQ(read->Get(), text) << line;
    EXPECT_STREQ(after->Get(), "z") << line;
  }
}

TEST(RecordCodec, LineBreaksAreWrittenAsEnterMarks) {
  STRING_Field field("Text", 32, "first\r\nsecond");
  // The pair "\r\n" counts as one break and gives one mark, not two.
  EXPECT_STREQ(field.ToText(), "first^Enter^second");
  // A lone line feed would end the record's line: it is written the same way.
  STRING_Field lone("Text", 32, "a\nb\rc");
  EXPECT_STREQ(lone.ToText(), "a^Enter^b^Enter^c");
}

// A typed "^Enter^" would come back as a line break, so one tilde more than the text has goes
// before its closing caret. In "^Enter\r\n" the caret that opens the break's mark would complete
// the typed run: "^Enter^Enter^" would read as a break followed by "Enter^". The tilde in
// "^Enter~^Enter^" keeps the two apart.
TEST(RecordCodec, TheLineBreakMarkTypedAsTextGetsATildeMoreAndOlderLinesReadAsBefore) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"say ^Enter^ now", "say ^Enter~^ now"},
      {"^Enter~^", "^Enter~~^"},
      {"^Enter\r\n", "^Enter~^Enter^"},
      // Texts without such a run are written as they always were.
      {"^Enter", "^Enter"},
      {"^Enter~", "^Enter~~,"},
      {"^Ent^", "^Ent^"},
  };
  for (const Case& c : cases) {
    STRING_Field field("Text", 32, c.text);
    EXPECT_STREQ(field.ToText(), c.written) << c.text;
  }
  // A line of an older file: every mark is a line break.
  STRING_Field older("Text", 32);
  // Marks are taken from left to right and use up their closing caret. After "b" the first
  // "^Enter^" becomes the break, and the "Enter^" left over has no opening caret, so it stays
  // text.
  older.FromText("a^Enter^b^Enter^Enter^");
  EXPECT_STREQ(older.Get(), "a\r\nb\r\nEnter^");
}

// With the tilde written plainly, the line would hold "a~," and the separator would read as an
// escaped comma, running this field into the next one.
TEST(RecordCodec, ATextEndingWithTheEscapeMarkKeepsItApartFromTheSeparator) {
  STRING_Field field("Text", 16, "a~");
  EXPECT_STREQ(field.ToText(), "a~~,");
}

// A short takes values from -32768 to 65535 and wraps the upper half, so 40000 becomes 40000 -
// 65536 = -25536; anything outside gives 0. A byte keeps the low eight bits: 300 - 256 = 44. A
// bool looks at the low sixteen bits, so 65536 is false though it is not zero. The twenty-digit
// number is first held at 2147483647, whose low bits are all set: hence 0xFF and true.
TEST(RecordCodec, NumbersAreCutToTheirFieldsAsTheTextFormSays) {
  struct Case {
    const char* text;
    int16_t shortValue;
    uint8_t ucharValue;
    bool boolValue;
  } cases[] = {
      {"70000", 0, static_cast<uint8_t>(70000 & 0xFF), true},
      {"40000", -25536, static_cast<uint8_t>(40000 & 0xFF), true},
      {"300", 300, 44, true},
      {"-32768", -32768, 0, true},
      {"-32769", 0, 0xFF, true},
      {"2", 2, 2, true},
      {"0", 0, 0, false},
      {"65536", 0, 0, false},
      {"  12abc", 12, 12, true},
      {"abc", 0, 0, false},
      {"99999999999999999999", 0, 0xFF, true},
  };
  for (const Case& c : cases) {
    SHORT_Field s("S");
    UCHAR_Field u("U");
    BOOL_Field b("B");
    s.FromText(c.text);
    u.FromText(c.text);
    b.FromText(c.text);
    EXPECT_EQ(s.Get(), c.shortValue) << c.text;
    EXPECT_EQ(u.Get(), c.ucharValue) << c.text;
    EXPECT_EQ(b.Get(), c.boolValue) << c.text;
  }
}

// Values out of range stop at the nearest limit and do not wrap, whichever sign they have.
TEST(RecordCodec, LongsAreHeldWithinThirtyTwoBits) {
  LONG_Field field("L");
  field.FromText("-2147483648");
  EXPECT_EQ(field.Get(), INT32_MIN);
  field.FromText("99999999999999999999");
  EXPECT_EQ(field.Get(), INT32_MAX);
  field.FromText("-99999999999999999999");
  EXPECT_EQ(field.Get(), INT32_MIN);
  EXPECT_STREQ(field.ToText(), "-2147483648");
}

TEST(RecordCodec, FloatsAreWrittenWithSixDecimalsAndAD) {
  float quarter = 0.25f;
  FLOAT_Field out("F", &quarter);
  EXPECT_STREQ(out.ToText(), "0.250000d");
  FLOAT_Field in("F");
  // The closing "d" is no part of the number; reading stops in front of it.
  in.FromText("0.250000d");
  EXPECT_EQ(in.Get(), 0.25f);
  double half = 1.5;
  DOUBLE_Field d("D", &half);
  EXPECT_STREQ(d.ToText(), "1.500000d");
  // Out of range for single precision: held at the largest value, not undefined.
  in.FromText("1e300");
  EXPECT_EQ(in.Get(), FLT_MAX);
  in.FromText("nan");
  EXPECT_EQ(in.Get(), 0.0f);
}

TEST(RecordCodec, ABoolIsWrittenFromItsLowSixteenBits) {
  int32_t value = 0x10001;
  BOOL_Field field("B", &value);
  // 0x10001 has 1 in its low sixteen bits, so the text is "1" and not 65537. The field still
  // describes itself as a long.
  EXPECT_STREQ(field.ToText(), "1");
  EXPECT_EQ(field.ElementDescr().type, kFieldLong);
}

// The length counts the terminating null, so a field of 16 holds 15 characters, here "a" to "o",
// and drops the rest without an error.
TEST(RecordCodec, AStringKeepsOneCharacterLessThanItsLength) {
  STRING_Field field("Name", 16, "abcdefghijklmnopqrst");
  EXPECT_STREQ(field.Get(), "abcdefghijklmno");
  char copy[16];
  // The filler makes the last byte tell: it must be the null that GetData copied and not an "x"
  // left over.
  std::memset(copy, 'x', sizeof copy);
  field.GetData(copy);
  EXPECT_EQ(std::string(copy, 16), std::string("abcdefghijklmno") + '\0');
}

// The marker is compared with that of the requested kind only. For LS_GOTOS the same line is no
// marker, and as it does not begin with "[" it is no record either.
TEST(RecordCodec, TheEndMarkerOfTheKindsSectionIsRecognisedAndChangesNothing) {
  int32_t number = 5;
  AbstrRecord record;
  auto* id = new LONG_Field("ID", &number);
  record.AddField(id);
  EXPECT_EQ(ParseSquare(record, "{EndofPages}", LS_PAGES), AbstrRecord::kEndMarker);
  EXPECT_EQ(id->Get(), 5);
  EXPECT_EQ(ParseSquare(record, "{EndofPages}", LS_GOTOS), AbstrRecord::kNotParsed);
}

// The opener must be the first character, every field needs its separator, and the closer must
// follow the last separator at once. So "[1,2]" fails for the missing separator, and "[1,2,3,]"
// because a third value stands where the closer is due. What comes after the closer is ignored.
TEST(RecordCodec, MalformedLinesAreNotParsed) {
  struct Case {
    const char* line;
    int expected;
  } cases[] = {
      {"[1,2,]", AbstrRecord::kParsed},         {"x[1,2,]", AbstrRecord::kNotParsed},
      {"[1,2,]trailing", AbstrRecord::kParsed}, {"[1,]", AbstrRecord::kNotParsed},
      {"[1,2]", AbstrRecord::kNotParsed},       {"[1,2,", AbstrRecord::kNotParsed},
      {"1,2,]", AbstrRecord::kNotParsed},       {"", AbstrRecord::kNotParsed},
      {"[1,2,3,]", AbstrRecord::kNotParsed},
  };
  for (const Case& c : cases) {
    AbstrRecord record;
    record.AddField(new LONG_Field("A"));
    record.AddField(new LONG_Field("B"));
    EXPECT_EQ(ParseSquare(record, c.line), c.expected) << c.line;
  }
}

// A failed parse does not roll back: A is already 7 when B turns out to be missing. A caller that
// gets kNotParsed cannot count on the record's earlier values.
TEST(RecordCodec, FieldsParsedBeforeAFailureKeepTheirValues) {
  AbstrRecord record;
  auto* first = new LONG_Field("A");
  auto* second = new LONG_Field("B");
  record.AddField(first);
  record.AddField(second);
  EXPECT_EQ(ParseSquare(record, "[7,"), AbstrRecord::kNotParsed);
  EXPECT_EQ(first->Get(), 7);
}

TEST(RecordCodec, ValuesPackBackToBackAndUnpack) {
  int32_t number = 0x01020304;
  int16_t word = 0x0506;
  AbstrRecord out;
  out.AddField(new LONG_Field("L", &number));
  out.AddField(new STRING_Field("S", 4, "ab"));
  out.AddField(new SHORT_Field("W", &word));
  // 4 bytes for the long, 4 for the string with its null and filling, 2 for the short: nothing is
  // added for alignment.
  ASSERT_EQ(out.GetSize(), 10);
  uint8_t packed[10];
  out.PackTo(packed);
  // Numbers lie with their lowest byte first, and the string fills its whole length with zeros
  // after "ab".
  const uint8_t expected[10] = {4, 3, 2, 1, 'a', 'b', 0, 0, 6, 5};
  EXPECT_EQ(std::memcmp(packed, expected, sizeof packed), 0);

  AbstrRecord in;
  auto* l = new LONG_Field("L");
  auto* s = new STRING_Field("S", 4);
  auto* w = new SHORT_Field("W");
  in.AddField(l);
  in.AddField(s);
  in.AddField(w);
  // The answer matches the number of fields filled, not the number of bytes read.
  EXPECT_EQ(in.UnpackFrom(packed), 3);
  EXPECT_EQ(l->Get(), number);
  EXPECT_STREQ(s->Get(), "ab");
  EXPECT_EQ(w->Get(), word);
}

TEST(RecordCodec, CopiesCloneEveryFieldAndAssignmentNeedsTheSameFieldCount) {
  int32_t number = 9;
  AbstrRecord original;
  original.AddField(new LONG_Field("ID", &number));
  original.AddField(new STRING_Field("Name", 8, "Main"));
  AbstrRecord copy(original);
  ASSERT_EQ(copy.FieldCount(), 2);
  // The copy has field objects of its own, so the two records do not share them.
  EXPECT_NE(copy.FieldAt(0), original.FieldAt(0));
  EXPECT_EQ(SquareLine(copy), "[9,Main,]");

  AbstrRecord other;
  other.AddField(new LONG_Field("ID"));
  other.AddField(new STRING_Field("Name", 8));
  // Assignment fills the fields already there, which is why both records need the same number of
  // them.
  other = original;
  EXPECT_EQ(SquareLine(other), "[9,Main,]");

  AbstrRecord shorter;
  shorter.AddField(new LONG_Field("ID"));
  MessageBoxScript boxes;
  // The answer is scripted before the assignment, because the message box comes up inside it.
  boxes.Then(IDOK);
  shorter = original;
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Cannot copy record. Size is not the same!");
  EXPECT_EQ(boxes.Last().caption, "ERROR");
  EXPECT_EQ(boxes.Last().owner, nullptr);
  // The refused assignment leaves the target as it was: one field, still 0.
  EXPECT_EQ(SquareLine(shorter), "[0,]");
}

TEST(RecordCodec, FindFieldAnswersTheFirstFieldOfTheName) {
  AbstrRecord record;
  auto* first = new LONG_Field("ID");
  record.AddField(first);
  record.AddField(new LONG_Field("ID"));
  // Names need not be unique in a record; the field added first wins, and an unknown name gives
  // null.
  EXPECT_EQ(record.FindField("ID"), first);
  EXPECT_EQ(record.FindField("Name"), nullptr);
}

TEST(RecordCodec, NamesAreCutAfterThirtyTwoCharacters) {
  tagELEMENT element;
  element.Set("abcdefghijklmnopqrstuvwxyz0123456789", 4, kFieldLong);
  // The 26 letters and the digits 0 to 5 make up the 32 characters that are kept.
  EXPECT_STREQ(element.name, "abcdefghijklmnopqrstuvwxyz012345");
  EXPECT_EQ(element.wLength, 4);
}

// The capture has to exist before the field, as the assertion is raised while the field is built.
// The field stays usable afterwards: its text is empty, and GetData writes nothing, not even a
// terminating null.
TEST(RecordCodec, AFieldOfLengthZeroFailsItsAssertionAndHoldsNothing) {
  AssertionCapture assertions;
  STRING_Field empty("Empty", 0, "text");
  EXPECT_TRUE(assertions.Saw("(ElementDescr().wLength > 0)"));
  EXPECT_STREQ(empty.ToText(), "");
  char untouched = 'x';
  empty.GetData(&untouched);
  EXPECT_EQ(untouched, 'x');
}

// Kinds without delimiters, and numbers such as 40 and -1, get empty strings and not null, so the
// result can be used without a check.
TEST(RecordCodec, DelimitersFollowTheRecordKind) {
  struct Case {
    int kind;
    const char* opener;
    const char* closer;
  } cases[] = {{LS_SEGMENTS, "[", "]"},
               {LS_PROGRAM, "[", "]"},
               {LS_SYMBOLPOINTERS, "<", ">"},
               {LS_UNMARKED_ANGLE, "<", ">"},
               {LS_UNMARKED_ROUND, "(", ")"},
               {LS_VOICESEGMENT, "(", ")"},
               {LS_DISKDEFAULTS, "", ""},
               {LS_TEXTNOTES, "[", "]"},
               {LS_COMMENTSECTION, "", ""},
               {40, "", ""},
               {-1, "", ""}};
  for (const Case& c : cases) {
    const delimiter d = GetDelimiter(c.kind);
    EXPECT_STREQ(d.opener, c.opener) << c.kind;
    EXPECT_STREQ(d.closer, c.closer) << c.kind;
  }
}

// The short numbers read without the C library read as strtol reads them.
TEST(RecordCodec, NumbersReadAsTheCLibraryReadsThem) {
  const char* texts[] = {"0",          "-0",          "7",          "007",        "123456789",   "-123456789",
                         "1234567890", "-2147483648", "2147483647", "2147483648", "99999999999", " 12",
                         "+5",         "12abc",       "-",          "",           "abc",         "-x1",
                         "5,",         "\t-3"};
  for (const char* text : texts) {
    char* end = nullptr;
    const long expected = std::strtol(text, &end, 10);
    // strtol leaves end at the start of the text when it finds no digits, as for "-" or "abc", and
    // then 0 is expected. "2147483648" does not fit a 32-bit long, so both must stop at
    // 2147483647.
    EXPECT_EQ(ParseLong(text), end == text ? 0 : expected) << '"' << text << '"';
  }
}

} // namespace
