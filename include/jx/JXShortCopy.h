#pragma once

// Short copies without the C runtime: under Wine each memcpy is a call that
// costs more than copying the few bytes of a field or a name, and a load of a
// program makes hundreds of thousands of them.

#include <cstddef>
#include <cstring>

// Copies of up to 32 bytes are made of two overlapping moves of a fixed
// size: the C runtime's copy ends in string instructions that cost more than
// such a run takes whole.
inline void CopyBytes(char* to, const char* from, std::size_t count) {
  if (count > 32) {
    std::memcpy(to, from, count);
  } else if (count >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}
