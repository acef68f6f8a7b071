#pragma once

#include <windows.h>

class BitmapObject;

// The bitmap as loaded, stretched into dest on dc in the stretch mode dc has;
// a palette of the bitmap's colours is realised on dc while it draws.
void DrawDib(HDC dc, const BitmapObject* bitmap, const RECT* dest);

// The same for a palette icon: any icon class that answers its BitmapObject
// through GetBitmap().
template <class Icon> void DrawDib(HDC dc, const Icon* icon, const RECT* dest) {
  if (icon)
    DrawDib(dc, static_cast<const BitmapObject*>(icon->GetBitmap()), dest);
}
