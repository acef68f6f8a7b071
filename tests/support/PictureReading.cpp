/*
 * Pictures are measured by visiting the pixels of an area one by one through PixelCanvas::At.
 * Right and bottom edges are exclusive, as usual for a RECT, and coordinates are not checked
 * against the canvas. CopyBitmap brings a plain bitmap into a canvas so that the other functions
 * can read it.
 */
#include "PictureReading.h"

#include <map>
#include <set>

COLORREF MainColour(const PixelCanvas& pixels, const RECT& area, COLORREF leftOut) {
  std::map<COLORREF, int> counts;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF c = pixels.At(x, y);
      if (c != leftOut)
        ++counts[c];
    }
  COLORREF best = kNoColourLeftOut;
  int most = 0;
  // The map runs in ascending order and only a larger count wins, so a tie goes to the lowest
  // COLORREF value. With nothing counted, kNoColourLeftOut is returned.
  for (const auto& entry : counts)
    if (entry.second > most) {
      most = entry.second;
      best = entry.first;
    }
  return best;
}

double ShareOf(const PixelCanvas& pixels, const RECT& area, COLORREF colour) {
  int hits = 0;
  int all = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      ++all;
      hits += pixels.At(x, y) == colour;
    }
  return all ? static_cast<double>(hits) / all : 0.0;
}

int ColourCount(const PixelCanvas& pixels, const RECT& area) {
  std::set<COLORREF> colours;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      colours.insert(pixels.At(x, y));
  return static_cast<int>(colours.size());
}

int DifferingPixels(const PixelCanvas& a, const RECT& areaA, const PixelCanvas& b, const RECT& areaB) {
  int differing = 0;
  // The size comes from areaA alone; areaB gives only its top left corner.
  for (int y = 0; y < areaA.bottom - areaA.top; ++y)
    for (int x = 0; x < areaA.right - areaA.left; ++x)
      differing += a.At(areaA.left + x, areaA.top + y) != b.At(areaB.left + x, areaB.top + y);
  return differing;
}

void CopyBitmap(HBITMAP bitmap, PixelCanvas& into) {
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(into.DC(), 0, 0, into.Width(), into.Height(), source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}
