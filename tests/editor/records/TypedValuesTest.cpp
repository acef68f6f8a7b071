/*
 * Pins down how typed values convert: from C++ numbers and strings, from one another, from text,
 * and from the raw storage cell of a field read in a given representation. The later tests cover
 * the checks and the rewriting of date and time texts as a person types them. Tables of inputs
 * drive much of it, and a failing expectation prints the input it was working on. An
 * AssertionCapture counts assertions while it is in scope and a MessageBoxScript supplies answers
 * to message boxes, so both have to exist before the call they observe.
 */
#include "RecordsTestSupport.h"
#include "test_definitions_ids.h"

#include <JXDateTimeText.h>
#include <JXDateTimeValues.h>
#include <JXRecArray.h>
#include <JXValue.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

class TypedValues : public RecordsTest {};

// A TEXT value holding the text.
struct TextValue : JXText {
  // Being a JXText, this picks the Assign overload for a JXValue; a plain CString would take the
  // string route, which converts differently.
  explicit TextValue(const char* text) { Assign(CString(text)); }
};

} // namespace

TEST_F(TypedValues, FlagsFromTextDependOnTheRoute) {
  struct {
    const char* text;
    int32_t byValue;  // Assign(const JXValue&) from a TEXT value
    int32_t byString; // Assign(const CString&)
  } cases[] = {{"No", 0, 0}, {"0", 1, 0}, {"Yes", 1, 1}, {"", 1, 1}, {"no", 1, 1}};
  // The exact spelling "No" is false on both routes. "0" tells them apart: 1 through a TEXT value,
  // 0 through a string. An empty text and a lower-case "no" count as true on both.
  for (const auto& c : cases) {
    JXBool fromValue, fromString;
    fromValue.Assign(TextValue(c.text));
    fromString.Assign(CString(c.text));
    EXPECT_EQ(fromValue.AsInt32(), c.byValue) << c.text;
    EXPECT_EQ(fromString.AsInt32(), c.byString) << c.text;
  }
}

TEST_F(TypedValues, NumbersConvertBetweenKinds) {
  JXInt16 small;
  small.Assign(int16_t(-5));
  JXInt32 large;
  large.Assign(small);
  EXPECT_EQ(large.AsInt32(), -5);
  JXBool flag;
  // A flag keeps the whole number it is given instead of reducing it to 0 or 1, so -5 reads back
  // as -5.
  flag.Assign(small);
  EXPECT_EQ(flag.AsInt32(), -5);
  JXText text;
  text.Assign(small);
  EXPECT_EQ(std::string(text.AsText()), "-5");

  // Reading skips leading blanks and a plus sign and stops at the first character that is no
  // digit. Text that does not start with a number gives 0, without keeping the earlier 42.
  large.Assign(TextValue("  +42 apples"));
  EXPECT_EQ(large.AsInt32(), 42);
  large.Assign(TextValue("apples"));
  EXPECT_EQ(large.AsInt32(), 0);
  flag.Assign(int32_t(7));
  small.Assign(flag);
  EXPECT_EQ(small.AsInt16(), 7);
  // A flag turns into a word, not digits: 7 becomes "Yes", while the 16-bit -5 above became "-5".
  text.Assign(flag);
  EXPECT_EQ(std::string(text.AsText()), "Yes");
  flag.Assign(int32_t(0));
  text.Assign(flag);
  EXPECT_EQ(std::string(text.AsText()), "No");
}

// The number 70000 does not fit 16 bits, and its low half is 70000 - 65536 = 4464. That half is
// stored on all three routes; what differs is that the string and the int32 route also raise one
// assertion.
TEST_F(TypedValues, SixteenBitsAreCheckedExceptFromAText) {
  {
    AssertionCapture assertions;
    JXInt16 value;
    value.Assign(CString("70000"));
    EXPECT_EQ(value.AsInt16(), 4464);
    EXPECT_EQ(assertions.Count(), 1);
  }
  {
    AssertionCapture assertions;
    JXInt16 value;
    value.Assign(int32_t(70000));
    EXPECT_EQ(value.AsInt16(), 4464);
    EXPECT_EQ(assertions.Count(), 1);
  }
  {
    JXInt16 value;
    value.Assign(TextValue("70000"));
    EXPECT_EQ(value.AsInt16(), 4464);
  }
  {
    // The lowest 16-bit number is still in range and arrives unchanged.
    JXInt16 value;
    value.Assign(CString("-32768"));
    EXPECT_EQ(value.AsInt16(), -32768);
  }
}

TEST_F(TypedValues, DatesAndTimesReadAsText) {
  JXMonthAndDay date;
  date.SetMonth(7);
  date.SetDay(4);
  JXTime time;
  time.SetHour(9);
  time.SetMinute(5);
  JXText text;
  text.Assign(date);
  EXPECT_EQ(std::string(text.AsText()), "7/4");
  text.Assign(time);
  EXPECT_EQ(std::string(text.AsText()), "9:5");
  // A time that was not set holds hour 25 and minute 60. Both lie outside the valid ranges, so an
  // unset time cannot be mistaken for midnight.
  text.Assign(JXTime());
  EXPECT_EQ(std::string(text.AsText()), "25:60");
}

TEST_F(TypedValues, DatesParseTwoRunsOfDigits) {
  struct {
    const char* text;
    int month, day;
  } cases[] = {{"  7/4", 7, 4}, {"/4", 0, 0}, {"7", 7, 0}, {"12-25", 12, 25}, {"7//4", 7, 0}};
  // One character is passed over between the two runs of digits, whatever it is. In "7//4" the
  // second slash stands where the day should begin, so the day is 0; "/4" has no first run, and
  // both parts stay 0.
  for (const auto& c : cases) {
    JXMonthAndDay date;
    date.Assign(TextValue(c.text));
    EXPECT_EQ(date.GetMonth(), c.month) << c.text;
    EXPECT_EQ(date.GetDay(), c.day) << c.text;
  }
}

TEST_F(TypedValues, TimesParseWithUnsetDefaults) {
  struct {
    const char* text;
    int hour, minute;
  } cases[] = {{"9:30", 9, 30}, {" 12:05", 12, 5}, {"9", 9, 60}, {"noon", 25, 60}};
  // A part that is missing keeps its unset value, not 0 as in a date: "9" gives 9 and 60, and
  // "noon" gives 25 and 60.
  for (const auto& c : cases) {
    JXTime time;
    time.Assign(TextValue(c.text));
    EXPECT_EQ(time.GetHour(), c.hour) << c.text;
    EXPECT_EQ(time.GetMinute(), c.minute) << c.text;
  }
}

TEST_F(TypedValues, KindsRefuseWhatTheyDoNotHave) {
  // Four conversions are refused below, with one assertion for each, and the targets that are read
  // back still hold their earlier 3 and 8.
  AssertionCapture assertions;
  JXMonthAndDay date;
  date.SetMonth(3);
  date.Assign(JXInt16());
  EXPECT_EQ(date.GetMonth(), 3);
  JXInt32 number;
  number.Assign(int32_t(8));
  number.Assign(date);
  EXPECT_EQ(number.AsInt32(), 8);
  date.AsInt16();
  JXText().Assign(JXRecArray());
  EXPECT_EQ(assertions.Count(), 4);
}

TEST_F(TypedValues, StorageConstructorsReadEachRepresentation) {
  int16_t int16Cell = -7;
  int32_t int32Cell = 70000;
  // Both halves are nonzero and differ, so the result shows how much of the cell was read: flags
  // and 32-bit values return the whole cell, a 16-bit value returns the low half, 2.
  int32_t boolCell = 0x00010002;
  CString stringCell("123");
  CString emptyCell;
  char charCell[] = "45";
  int32_t stringIdCell = TIDS_HELLO;

  EXPECT_EQ(JXBool(&int16Cell, SDM_INT16).AsInt32(), -7);
  EXPECT_EQ(JXBool(&boolCell, SDM_BOOL).AsInt32(), 0x00010002);
  // For a stored string the flag depends on whether there is text, so an empty one gives 0.
  // Assigning an empty text gives 1 instead.
  EXPECT_EQ(JXBool(&stringCell, SDM_STRING).AsInt32(), 1);
  EXPECT_EQ(JXBool(&emptyCell, SDM_STRING).AsInt32(), 0);

  // SDM_CHAR expects the address of the characters themselves, SDM_STRING the address of a CString
  // object. The representation must match what the pointer really points to, since the constructor
  // cannot check it.
  EXPECT_EQ(JXInt16(charCell, SDM_CHAR).AsInt16(), 45);
  EXPECT_EQ(JXInt16(&int16Cell, SDM_INT16).AsInt16(), -7);
  EXPECT_EQ(JXInt16(&boolCell, SDM_BOOL).AsInt16(), 2);
  EXPECT_EQ(JXInt16(&stringCell, SDM_STRING).AsInt16(), 123);

  EXPECT_EQ(JXInt32(charCell, SDM_CHAR).AsInt32(), 45);
  EXPECT_EQ(JXInt32(&int32Cell, SDM_INT32).AsInt32(), 70000);
  EXPECT_EQ(JXInt32(&int16Cell, SDM_INT16).AsInt32(), -7);
  EXPECT_EQ(JXInt32(&boolCell, SDM_BOOL).AsInt32(), 0x00010002);

  EXPECT_EQ(std::string(JXText(charCell, SDM_CHAR).AsText()), "45");
  // The cell holds the number of a string, and the text is what that number stands for in the
  // string table.
  EXPECT_EQ(std::string(JXText(&stringIdCell, SDM_MEMSTRINGTABLEID).AsText()), "Hello");
  EXPECT_EQ(std::string(JXText(&int32Cell, SDM_INT32).AsText()), "70000");
  EXPECT_EQ(std::string(JXText(&int16Cell, SDM_INT16).AsText()), "-7");
  EXPECT_EQ(std::string(JXText(&boolCell, SDM_BOOL).AsText()), "Yes");
  EXPECT_EQ(std::string(JXText(&stringCell, SDM_STRING).AsText()), "123");
}

// Stored text came from a file or a server: a number it holds beyond 16 bits
// is refused and the value stays unset, without ending the editor.
TEST_F(TypedValues, StoredTextBeyondSixteenBitsGivesTheUnsetValue) {
  AssertionCapture assertions;
  struct {
    const char* text;
    int16_t expected;
  } cases[] = {{"70000", 0}, {"32768", 0}, {"-32769", 0}, {"99999999999", 0}, {"32767", 32767}, {"-32768", -32768}};
  // Both stored forms of text are tried with the same input. The limits 32767 and -32768 pass; one
  // step beyond either gives 0, not the low 16 bits that assigning a string leaves, and no
  // assertion is raised.
  for (const auto& c : cases) {
    char chars[32] = {};
    std::snprintf(chars, sizeof chars, "%s", c.text);
    CString string(c.text);
    EXPECT_EQ(JXInt16(chars, SDM_CHAR).AsInt16(), c.expected) << c.text;
    EXPECT_EQ(JXInt16(&string, SDM_STRING).AsInt16(), c.expected) << c.text;
  }
  EXPECT_EQ(assertions.Count(), 0);
}

TEST_F(TypedValues, StorageConstructorsRefuseOtherRepresentations) {
  // Must exist before the table, because the refused conversions run while the table is being
  // initialised.
  AssertionCapture assertions;
  int32_t cell = 5;
  CString text("5");
  struct {
    const char* what;
    int32_t value;
  } refused[] = {
      {"bool from int32", JXBool(&cell, SDM_INT32).AsInt32()},
      {"bool from chars", JXBool("5", SDM_CHAR).AsInt32()},
      {"int16 from int32", JXInt16(&cell, SDM_INT32).AsInt16()},
      {"int16 from string id", JXInt16(&cell, SDM_MEMSTRINGTABLEID).AsInt16()},
      {"int32 from string id", JXInt32(&cell, SDM_MEMSTRINGTABLEID).AsInt32()},
      {"int32 from string", JXInt32(&text, SDM_STRING).AsInt32()},
  };
  for (const auto& r : refused)
    EXPECT_EQ(r.value, 0) << r.what;
  JXTime time(&cell, SDM_CHAR);
  EXPECT_EQ(time.GetHour(), JXTime::kUnsetHour);
  EXPECT_EQ(time.GetMinute(), JXTime::kUnsetMinute);
  JXMonthAndDay date(&cell, SDM_CHAR);
  EXPECT_EQ(date.GetMonth(), 0);
  // Six refusals in the table, one for the time and one for the date.
  EXPECT_EQ(assertions.Count(), 8);
}

namespace {

// One input with the expected answer of the check and, where given, the text after normalizing.
struct TextCheck {
  const char* text;
  int result;
  const char* message; // null: no message
  // null: normalizing is not tried
  const char* normalized;
};

// Runs the check on each text with messages allowed, then normalizes a fresh copy in place. The
// box is scripted before the check because the check shows it while running. A wrong number of
// boxes leaves this helper at once, so Last() is not asked for a box that does not exist and the
// remaining cases are skipped.
void RunChecks(const TextCheck* cases, size_t n, int (*check)(const CString&, int), void (*normalize)(CString&)) {
  for (size_t i = 0; i < n; ++i) {
    const TextCheck& c = cases[i];
    MessageBoxScript boxes;
    if (c.message)
      boxes.Then(IDOK);
    EXPECT_EQ(check(CString(c.text), 0), c.result) << c.text;
    if (c.message) {
      ASSERT_EQ(boxes.Boxes().size(), 1u) << c.text;
      EXPECT_EQ(boxes.Last().text, c.message) << c.text;
      EXPECT_EQ(boxes.Last().style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING)) << c.text;
    } else {
      EXPECT_TRUE(boxes.Boxes().empty()) << c.text;
    }
    if (c.normalized) {
      CString text(c.text);
      normalize(text);
      EXPECT_EQ(std::string(text), c.normalized) << c.text;
    }
  }
}

} // namespace

TEST_F(TypedValues, DateTextsAreCheckedAndNormalized) {
  // A date has no year, so February gets 29 days and "2/29" passes. The literal with \xe9 is split
  // in two because a hex escape takes in all hex digits that follow, and the 5 would become part
  // of it.
  const TextCheck cases[] = {
      {"12/25", 1, nullptr, "12/25"},
      {"12-25", 1, nullptr, "12/25"},
      {"12 25", 1, nullptr, "12/25"},
      {"12.25", 1, nullptr, "12/25"},
      {" 1 / 5 ", 1, nullptr, "1/5"},
      {"2/29", 1, nullptr, "2/29"},
      {"2/30", 0, "Days must be between 1 and 29 for month number 2.", nullptr},
      {"4/31", 0, "Days must be between 1 and 30 for month number 4.", nullptr},
      {"12/0", 0, "Days must be between 1 and 31 for month number 12.", nullptr},
      {"13/1", 0, "Months must be between 1 and 12.", nullptr},
      {"0/5", 0, "Months must be between 1 and 12.", nullptr},
      {"12", 0, "Incomplete date.", nullptr},
      {"", 0, "Incomplete date.", nullptr},
      {"123/4", 0, "Months must only have one or two digits.", nullptr},
      {"/4", 0, "Months must only have one or two digits.", nullptr},
      {"1/234", 0, "Days must only have one or two digits.", nullptr},
      {"1/2x", 0, "Alphabetical characters are not allowed in dates.", nullptr},
      {"12/\xe9"
       "5",
       0, "'\xe9' is not a valid month/day separator.", nullptr},
  };
  RunChecks(cases, sizeof cases / sizeof cases[0], CheckMonthAndDayText, NormalizeMonthAndDayText);
}

TEST_F(TypedValues, TimeTextsAreCheckedAndNormalized) {
  const char* format = "Times must be entered in the format HH:MM\r\n(hours 0-23, minutes 0-59).";
  // Without a colon the last two digits are the minutes: "245" is 2:45, and "960" fails as 9:60.
  // Two digits alone are too few, and after a colon the minutes need both digits. Letters have a
  // message of their own; the other failures share the format text.
  const TextCheck cases[] = {
      {"930", 1, nullptr, "9:30"},
      {"1230", 1, nullptr, "12:30"},
      {"12:30", 1, nullptr, "12:30"},
      {"  9:30", 1, nullptr, "9:30"},
      {"0:00", 1, nullptr, "0:00"},
      {"23:59", 1, nullptr, "23:59"},
      {"245", 1, nullptr, "2:45"},
      {"24:00", 0, format, nullptr},
      {"12:60", 0, format, nullptr},
      {"960", 0, format, nullptr},
      {"12:3", 0, format, nullptr},
      {"15", 0, format, nullptr},
      {"12:", 0, format, nullptr},
      {"12345", 0, format, nullptr},
      {"9a", 0, "Alphabetical characters are not allowed in times.", nullptr},
  };
  RunChecks(cases, sizeof cases / sizeof cases[0], CheckTimeText, NormalizeTimeText);
}

TEST_F(TypedValues, SilentChecksShowNothing) {
  // No answer is scripted: a second argument of 1 keeps the checks quiet, and the result alone
  // reports the failure.
  MessageBoxScript boxes;
  EXPECT_EQ(CheckTimeText("15", 1), 0);
  EXPECT_EQ(CheckMonthAndDayText("2/30", 1), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}
