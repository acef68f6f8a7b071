#pragma once

// Copies of the few bytes of one field or line without the C runtime: under
// Wine every memcpy, memset and strlen is a call that costs more than copying
// the characters of a field, and a load or save makes millions of them.

#include <jx/JXShortCopy.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A copy of length bytes; the lengths of numbers are copied inline.
inline void CopyValueBytes(uint8_t* to, const void* from, std::size_t length) {
  switch (length) {
  case 1:
    std::memcpy(to, from, 1);
    break;
  case 2:
    std::memcpy(to, from, 2);
    break;
  case 4:
    std::memcpy(to, from, 4);
    break;
  case 8:
    std::memcpy(to, from, 8);
    break;
  default:
    std::memcpy(to, from, length);
  }
}

// Zeros over length bytes, inline for the lengths of numbers.
inline void ClearValueBytes(uint8_t* to, std::size_t length) {
  static constexpr uint8_t kZeros[8] = {};
  if (length <= sizeof kZeros)
    CopyValueBytes(to, kZeros, length);
  else
    std::memset(to, 0, length);
}

// True when the text is exactly one character.
inline bool IsOneCharacter(const char* text) { return text[0] != '\0' && text[1] == '\0'; }

// The first of the two bytes in [first, last), or last. The C runtime's
// memchr reads byte by byte here, and a load scans every line of its file.
inline const char* FindEitherByte(const char* first, const char* last, char a, char b) {
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi8(a);
  const __m128i wantB = _mm_set1_epi8(b);
  for (; last - first >= 16; first += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, wantA), _mm_cmpeq_epi8(bytes, wantB)));
    if (hits != 0)
      return first + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  for (; first != last; ++first) {
    if (*first == a || *first == b)
      return first;
  }
  return last;
}

// The first line feed of the text, or its end. The loads start at multiples
// of 16 bytes, so none reaches into the page after the text's end.
inline const char* FindLineFeedOrEnd(const char* text) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i feed = _mm_set1_epi8('\n');
  const auto hitsAt = [&](const char* at) {
    const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, zero), _mm_cmpeq_epi8(bytes, feed))));
  };
  const auto offset = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(text) & 15);
  const char* block = text - offset;
  if (const unsigned hits = hitsAt(block) >> offset; hits != 0)
    return text + __builtin_ctz(hits);
  for (;;) {
    block += 16;
    if (const unsigned hits = hitsAt(block); hits != 0)
      return block + __builtin_ctz(hits);
  }
#else
  while (*text != '\0' && *text != '\n')
    ++text;
  return text;
#endif
}
