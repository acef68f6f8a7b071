/*
 * Classifies ASCII characters and turns decimal text into 32-bit and 16-bit numbers, without
 * consulting the locale. The parsers share one digit loop and differ in how they treat a number
 * outside 16 bits.
 */
#include "JXTextNumbers.h"

#include <JXAssert.h>

namespace {

constexpr int32_t kInt16Min = -32767 - 1;
constexpr int32_t kInt16Max = 32767;
// Digits beyond this no longer change the kept value meaningfully; stop accumulating.
constexpr int64_t kAccumulationLimit = int64_t(1) << 40;

} // namespace

bool JXIsTextSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool JXIsTextDigit(char c) { return c >= '0' && c <= '9'; }

bool JXIsTextLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool JXIsTextPunctuation(char c) {
  // Bytes from 0x80 up are refused whether char is signed or not.
  unsigned char u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7f && !JXIsTextLetter(c) && !JXIsTextDigit(c);
}

int32_t JXParseDecimal(const char* text) {
  if (!text)
    return 0;
  while (JXIsTextSpace(*text))
    ++text;
  bool negative = false;
  if (*text == '+' || *text == '-')
    negative = *text++ == '-';
  // A value below 2^40 grows to about 1.1e13 at most with one more digit, far inside 64 bits. The
  // text "-12x" ends as -12.
  int64_t value = 0;
  for (; JXIsTextDigit(*text); ++text)
    if (value < kAccumulationLimit)
      value = value * 10 + (*text - '0');
  if (negative)
    value = -value;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int16_t JXCheckedInt16(int32_t tmpI) {
  JX_ASSERT(tmpI >= kInt16Min && tmpI <= kInt16Max);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(tmpI)));
}

int16_t JXParseDecimalInt16(const char* text) { return JXCheckedInt16(JXParseDecimal(text)); }

bool JXFitsInt16(int32_t n) { return n >= kInt16Min && n <= kInt16Max; }

// The text "40000" gives 0 here, while JXParseDecimalInt16 asserts and keeps -25536.
int16_t JXParseStoredInt16(const char* text) {
  const int32_t n = JXParseDecimal(text);
  return JXFitsInt16(n) ? static_cast<int16_t>(n) : 0;
}
