#pragma once

#include <vok/VokTypes.h>

#include <cstdint>
#include <cstring>

// One of a block's two output bit sets (visible outputs, expanded groups),
// indexed by an output's bit number 1 to 40: bit number n is bit (n - 1) mod 8
// of byte (n - 1) / 8.
struct OutputBitSet {
  uint8_t bytes[vok::kOutputSetBytes] = {};

  static bool InRange(int bitNumber) { return bitNumber >= 1 && bitNumber <= vok::kMaxOutputs; }
  bool Test(int bitNumber) const { return InRange(bitNumber) && (bytes[(bitNumber - 1) / 8] & Mask(bitNumber)) != 0; }
  void Set(int bitNumber) {
    if (InRange(bitNumber))
      bytes[(bitNumber - 1) / 8] |= Mask(bitNumber);
  }
  void Clear(int bitNumber) {
    if (InRange(bitNumber))
      bytes[(bitNumber - 1) / 8] &= static_cast<uint8_t>(~Mask(bitNumber));
  }
  void ClearAll() { std::memset(bytes, 0, sizeof bytes); }

private:
  static uint8_t Mask(int bitNumber) { return static_cast<uint8_t>(1u << ((bitNumber - 1) % 8)); }
};

static_assert(sizeof(OutputBitSet) == vok::kOutputSetBytes, "an output bit set is 5 bytes");
