#pragma once

#include "JXBitmap.h"

// A monochrome bitmap: one plane, one bit per pixel; a set bit is white.
class JXBitmapBW : public JXBitmapEx {
public:
  // Bits may be null (the picture is then undefined until filled).
  BOOL Create(int width, int height, const void* bits);
  using JXBitmap::LoadBitmap;

  void Fill(BOOL bWhite);

  // This bitmap, of the source's size, becomes the transparency mask of the
  // source: white where the source is transparent. Effect bits 0x7E add a
  // dither pattern that keeps the image visible only where it is set.
  BOOL CreateMask(JXBitmap* pSrcBitmap, DWORD effect);

  // Rows of the locked bits are padded to 16 bits.
  BOOL LockBits();
  void UnlockBits(BOOL bWrite);
  void SetPixel(int row, int column, int value);

private:
  int m_nWidthBytes = 0;
  int m_nLockedHeight = 0;
};
