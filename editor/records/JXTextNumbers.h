#pragma once

#include <cstdint>

// Decimal numbers in typed text: leading white space and one sign are
// accepted, digits are read up to the first other character, and a text
// without leading digits gives 0.
int32_t JXParseDecimal(const char* text);

// The same, asserted to fit 16 bits; the low 16 bits are kept.
int16_t JXParseDecimalInt16(const char* text);

// The same for stored text, which came from a file or a server: a number
// outside 16 bits is refused and gives 0, the unset value.
int16_t JXParseStoredInt16(const char* text);

bool JXFitsInt16(int32_t n);

// A 32-bit number asserted to fit 16 bits; the low 16 bits are kept.
int16_t JXCheckedInt16(int32_t tmpI);

bool JXIsTextSpace(char c);
bool JXIsTextDigit(char c);
bool JXIsTextLetter(char c);
// Printable ASCII that is neither a letter, a digit nor a space.
bool JXIsTextPunctuation(char c);
