/*
 * Checks typed dates and times and rewrites accepted ones to a fixed form. Both checks scan a copy
 * without leading spaces one character at a time, moving from the first number through the
 * separator to the second, and test the ranges only after the scan. The first failure ends a check
 * with 0 and, unless silent is set, one message. The normalisers do no checking of their own, so a
 * text has to pass its check before it is normalised.
 */
#include "JXDateTimeText.h"

#include "JXTextNumbers.h"

#include <JXArgList.h>
#include <JXAssert.h>
#include <JXFaultHandler.h>
#include <records_ids.h>

namespace {

constexpr int kMaxDigits = 2;
constexpr int kLastMonth = 12;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
// A time of exactly this length may be one hour digit and two minute digits.
constexpr int kShortTimeLength = 3;
const char kMinutesWhenMissing[] = "00";

void Report(JXArgList& msg) {
  JXFaultHandlerObj* pHandler = GetFaultHandler();
  JX_ASSERT(pHandler != 0);
  if (pHandler)
    pHandler->Report(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, &msg, nullptr, 0, __FILE__, __LINE__);
}

// Its result is the failed answer of both checks, so they can refuse and leave in one statement.
// The silent flag suppresses only the message, not the refusal.
int Refuse(int silent, int msgId) {
  if (!silent) {
    JXArgList msg(msgId);
    Report(msg);
  }
  return 0;
}

CString WithoutLeadingSpace(const CString& text) {
  const char* p = text;
  while (JXIsTextSpace(*p))
    ++p;
  return CString(p);
}

// Spaces at both ends go, while those between the two numbers stay and are handled by the scan
// that follows.
CString Trimmed(const CString& text) {
  CString result = WithoutLeadingSpace(text);
  int end = result.GetLength();
  while (end > 0 && JXIsTextSpace(result[end - 1]))
    --end;
  return result.Left(end);
}

int LastDayOfMonth(int month) {
  switch (month) {
  case 4:
  case 6:
  case 9:
  case 11:
    return 30;
  // The text carries no year, so February 29 has to be accepted.
  case 2:
    return 29;
  }
  return 31;
}

int DigitsValue(const CString& digits) { return digits.IsEmpty() ? 0 : JXParseDecimal(digits); }

// The leading run of digits, the separator, then the next run of digits after the first non-digit.
CString JoinTwoRuns(const CString& text, char separator, const char* whenNoSecond) {
  // Whatever follows the second run is dropped: "3 - 15." with '/' becomes "3/15". The separator
  // is added even when no second number follows, and whenNoSecond then takes that number's place.
  int n = text.GetLength();
  int i = 0;
  CString result;
  while (i < n && JXIsTextDigit(text[i]))
    result += text[i++];
  result += separator;
  while (i < n && !JXIsTextDigit(text[i]))
    ++i;
  CString second;
  while (i < n && JXIsTextDigit(text[i]))
    second += text[i++];
  result += second.IsEmpty() ? CString(whenNoSecond) : second;
  return result;
}

} // namespace

int CheckMonthAndDayText(const CString& text, int silent) {
  enum { kMonthDigits = 1, kAfterSeparator = 2, kDayDigits = 3 };
  CString t = WithoutLeadingSpace(text);
  int state = kMonthDigits;
  int count = 0;
  bool complete = false;
  CString month, day;
  for (int i = 0; i < t.GetLength(); ++i) {
    char c = t[i];
    if (JXIsTextLetter(c))
      return Refuse(silent, IDS_DATE_NO_LETTERS);
    switch (state) {
    case kMonthDigits:
      if (JXIsTextDigit(c)) {
        // A third digit is refused here, unlike in a time, so a date needs a separator: "315"
        // fails while "3/15" passes.
        if (++count > kMaxDigits)
          return Refuse(silent, IDS_DATE_MONTH_DIGITS);
        month += c;
      } else if (count >= 1) {
        // This character is the separator.
        count = 0;
        state = kAfterSeparator;
      } else {
        return Refuse(silent, IDS_DATE_MONTH_DIGITS);
      }
      break;
    case kAfterSeparator:
      // More punctuation or spaces may follow the first separator, so "3 / 15" is read as month 3
      // and day 15.
      if (JXIsTextPunctuation(c) || JXIsTextSpace(c))
        break;
      if (JXIsTextDigit(c)) {
        // This digit is already the first of the day, so counting restarts at 1 and the limit of
        // two digits still holds. One day digit is enough to complete the date.
        count = 1;
        day += c;
        complete = true;
        state = kDayDigits;
        break;
      }
      if (!silent) {
        // The message takes a string, so the character gets its own terminator. The array lives
        // until Report has returned.
        char separator[2] = {c, '\0'};
        JXArgList msg(IDS_DATE_BAD_SEPARATOR, separator);
        Report(msg);
      }
      return 0;
    case kDayDigits:
      if (JXIsTextDigit(c)) {
        if (++count > kMaxDigits)
          return Refuse(silent, IDS_DATE_DAY_DIGITS);
        day += c;
      }
      break;
    }
  }
  if (!complete)
    return Refuse(silent, IDS_DATE_INCOMPLETE);
  int m = DigitsValue(month);
  if (m < 1 || m > kLastMonth)
    return Refuse(silent, IDS_DATE_MONTH_RANGE);
  int d = DigitsValue(day);
  // The day's limit depends on the month, so the month's range has to be settled first: "4/31"
  // fails against 30, "5/31" passes.
  int last = LastDayOfMonth(m);
  if (d < 1 || d > last) {
    if (!silent) {
      CString lastText, monthText;
      lastText.Format("%d", last);
      monthText.Format("%d", m);
      JXArgList msg(IDS_DATE_DAY_RANGE, lastText.c_str(), monthText.c_str());
      Report(msg);
    }
    return 0;
  }
  return 1;
}

void NormalizeMonthAndDayText(CString& text) { text = JoinTwoRuns(Trimmed(text), '/', ""); }

int CheckTimeText(const CString& text, int silent) {
  enum { kHourDigits = 1, kBeforeMinutes = 2, kMinuteDigits = 3 };
  CString t = WithoutLeadingSpace(text);
  // A colon changes how a single last minute digit is judged, so it is looked for before the scan
  // starts.
  bool hasColon = t.Find(':') >= 0;
  int n = t.GetLength();
  int state = kHourDigits;
  int count = 0;
  bool complete = false;
  // A scan that ends early on its last character does not get the short-text allowance.
  bool endedEarly = false;
  CString hour, minute;
  for (int i = 0; i < n && !endedEarly; ++i) {
    char c = t[i];
    if (JXIsTextLetter(c))
      return Refuse(silent, IDS_TIME_NO_LETTERS);
    if (state == kHourDigits) {
      if (JXIsTextDigit(c)) {
        if (++count <= kMaxDigits) {
          hour += c;
          continue;
        }
        // A third digit in a row starts the minutes.
        count = 0;
        // There is no continue here: the same digit falls through to the next block and becomes
        // the first minute digit. "0930" thus gives hour "09" and minute "30".
        state = kBeforeMinutes;
      } else if (i == n - 1) {
        // Text that stops on a non-digit right after the hour, such as "12:", has no minutes. The
        // flag keeps it from passing as a three-character time.
        endedEarly = true;
        continue;
      } else if (count >= 1) {
        count = 0;
        state = kBeforeMinutes;
        continue;
      } else {
        return Refuse(silent, IDS_TIME_FORMAT);
      }
    }
    if (state == kBeforeMinutes) {
      if (JXIsTextPunctuation(c) || JXIsTextSpace(c))
        continue;
      if (!JXIsTextDigit(c))
        return Refuse(silent, IDS_TIME_FORMAT);
      count = 1;
      minute += c;
      state = kMinuteDigits;
      // With a colon, a lone minute digit at the end is not enough: "1:2" is refused although it
      // has three characters.
      if (i == n - 1 && hasColon)
        endedEarly = true;
      continue;
    }
    // Minute digits.
    if (JXIsTextDigit(c)) {
      if (++count > kMaxDigits)
        return Refuse(silent, IDS_TIME_FORMAT);
      minute += c;
      if (count == kMaxDigits)
        complete = true;
    } else if (count != kMaxDigits) {
      return Refuse(silent, IDS_TIME_FORMAT);
    }
  }
  if (!endedEarly && n == kShortTimeLength)
    complete = true;
  if (!complete)
    return Refuse(silent, IDS_TIME_FORMAT);
  int h = DigitsValue(hour);
  int m = DigitsValue(minute);
  // In "930" the scan takes "93" as the hour and "0" as the minute. As 93 is no hour, the digits
  // are split again into 9 and "3" + "0", which gives 9:30.
  if (h < 0 || h >= kHoursPerDay) {
    if (n != kShortTimeLength)
      return Refuse(silent, IDS_TIME_FORMAT);
    // One hour digit and two minute digits.
    h = DigitsValue(hour.Left(1));
    m = DigitsValue(hour.Mid(1) + minute);
    if (h >= kHoursPerDay || m >= kMinutesPerHour)
      return Refuse(silent, IDS_TIME_FORMAT);
  }
  if (m < 0 || m >= kMinutesPerHour)
    return Refuse(silent, IDS_TIME_FORMAT);
  return 1;
}

void NormalizeTimeText(CString& text) {
  CString t = Trimmed(text);
  bool digitsOnly = true;
  for (int i = 0; i < t.GetLength(); ++i)
    digitsOnly = digitsOnly && JXIsTextDigit(t[i]);
  // With any non-digit in the text the two runs of digits are joined, so "9.30" becomes "9:30".
  if (!digitsOnly) {
    text = JoinTwoRuns(t, ':', kMinutesWhenMissing);
    return;
  }
  // Without a separator the last two digits are the minutes: "0930" becomes "09:30" and "930"
  // becomes "9:30".
  switch (t.GetLength()) {
  case 4:
    text = t.Left(2) + ":" + t.Right(2);
    return;
  case 3:
    text = t.Left(1) + ":" + t.Right(2);
    return;
  }
  text.Empty();
}
