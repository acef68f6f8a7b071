#pragma once

#include <cstdint>

// The picture of a block type in the palette manager's image list.
struct PaletteImagePair {
  uint16_t blockType;
  uint16_t image;
};
static_assert(sizeof(PaletteImagePair) == 4, "two 16-bit words");

constexpr int kPaletteImagePairCount = 25;
extern const PaletteImagePair kPaletteImageTable[kPaletteImagePairCount];

// The image index of the type; the last pair's (the obsolete type's) for a
// type the table does not hold.
int PaletteImageIndex(int32_t blockType);
