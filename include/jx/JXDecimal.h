#pragma once

// A short decimal number read without the C library, whose strtol looks up
// the thread's locale on every call: loads read hundreds of thousands of
// numbers. Only texts whose value strtol would give the same are read here.

// Reads an optional "-" and 1 to 9 digits at text; end is the first
// character after them. False for anything else (leading blanks, "+", no
// digit, more digits), which strtol is left to read.
inline bool JXReadShortDecimal(const char* text, long& value, const char*& end) {
  const char* p = text;
  const bool negative = *p == '-';
  if (negative)
    ++p;
  long number = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (++digits > 9)
      return false;
    number = number * 10 + (*p - '0');
  }
  if (digits == 0)
    return false;
  value = negative ? -number : number;
  end = p;
  return true;
}
