/*
 * Turns texts such as "3/15" or "9:30" into month and day or hour and minute. Both Assign methods
 * share one parser and differ in what they store for a missing number. Ranges are not tested here;
 * the numbers are stored as parsed.
 */
#include "JXDateTimeValues.h"

#include "JXTextNumbers.h"

#include <JXAssert.h>

namespace {

struct TwoNumbers {
  bool hasFirst = false;
  bool hasSecond = false;
  int32_t first = 0;
  int32_t second = 0;
};

// The leading run of digits, then, after exactly one character of any kind,
// the run of digits that starts there.
TwoNumbers ParseTwoNumbers(const CString& text) {
  TwoNumbers numbers;
  const char* p = text;
  while (JXIsTextSpace(*p))
    ++p;
  if (!JXIsTextDigit(*p))
    return numbers;
  numbers.hasFirst = true;
  numbers.first = JXParseDecimal(p);
  while (JXIsTextDigit(*p))
    ++p;
  // The end has to be tested before stepping over the separator, or the pointer would pass the
  // terminator.
  if (*p == '\0')
    return numbers;
  ++p;
  if (JXIsTextDigit(*p)) {
    numbers.hasSecond = true;
    numbers.second = JXParseDecimal(p);
  }
  return numbers;
}

// Dates and times are made from texts only.
bool ParseTextValue(const JXValue& v, TwoNumbers& numbers) {
  // A value of another type asserts and makes Assign return early, so the target keeps what it
  // held.
  if (v.GetType() != SDT_TEXT) {
    JX_ASSERT(0);
    return false;
  }
  numbers = ParseTwoNumbers(const_cast<JXValue&>(v).AsText());
  return true;
}

} // namespace

JXMonthAndDay::JXMonthAndDay(const void* pCell, JX_FLDS_MEM representation) { JX_ASSERT(0); }

void JXMonthAndDay::Assign(const JXValue& v) {
  TwoNumbers numbers;
  if (!ParseTextValue(v, numbers))
    return;
  SetMonth(numbers.hasFirst ? numbers.first : 0);
  SetDay(numbers.hasFirst && numbers.hasSecond ? numbers.second : 0);
}

JXTime::JXTime(const void* pCell, JX_FLDS_MEM representation) { JX_ASSERT(0); }

void JXTime::Assign(const JXValue& v) {
  TwoNumbers numbers;
  if (!ParseTextValue(v, numbers))
    return;
  // Hour 0 and minute 0 are real times, so missing numbers get 25 and 60 instead. "9:" gives hour
  // 9 with the minute unset.
  if (!numbers.hasFirst) {
    SetHour(kUnsetHour);
    SetMinute(kUnsetMinute);
    return;
  }
  SetHour(numbers.first);
  SetMinute(numbers.hasSecond ? numbers.second : kUnsetMinute);
}
