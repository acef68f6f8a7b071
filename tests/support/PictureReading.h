#pragma once

// Reading a picture back from a memory DC: the colour that covers most of an
// area, how much of it a colour takes, and how two areas differ.

#include "FoundationDoubles.h"

#include <windows.h>

// No colour a picture leaves out.
constexpr COLORREF kNoColourLeftOut = 0xFFFFFFFF;

// The colour of most pixels of the area, not counting those of leftOut.
COLORREF MainColour(const PixelCanvas& pixels, const RECT& area, COLORREF leftOut = kNoColourLeftOut);
// The part (0 to 1) of the area's pixels that have the colour.
double ShareOf(const PixelCanvas& pixels, const RECT& area, COLORREF colour);
// How many different colours the area holds.
int ColourCount(const PixelCanvas& pixels, const RECT& area);
// How many pixels of two areas of one size differ.
int DifferingPixels(const PixelCanvas& a, const RECT& areaA, const PixelCanvas& b, const RECT& areaB);
// The bitmap copied into a canvas of its own size.
void CopyBitmap(HBITMAP bitmap, PixelCanvas& into);
