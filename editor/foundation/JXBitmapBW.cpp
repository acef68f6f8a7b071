/*
 * Makes and edits one-bit bitmaps, chiefly the masks that mark the transparent pixels of an image.
 * CreateMask works through GDI: it derives the plain mask from the source, then merges a tiled
 * dither pattern into it if the effect asks for one. Pixel work takes another path: LockBits
 * copies the bits into a buffer, SetPixel changes that buffer, and UnlockBits writes it back on
 * request and frees it.
 */
#include "JXBitmapBW.h"

#include "GdiScopes.h"
#include "JXAssert.h"
#include "JXBitmapColor.h"
#include "JXBrush.h"

#include <cstring>

namespace {

constexpr DWORD kPatternEffects = 0x7E;
constexpr int kPatternSize = 8;

struct DitherPattern {
  DWORD effect;
  BYTE rows[kPatternSize];
};

// Row by row from the top; bit 7 is the left pixel.
constexpr DitherPattern kDitherPatterns[] = {
    {0x02, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, {0x04, {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}},
    {0x08, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}}, {0x10, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {0x20, {0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF}}, {0x40, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

// The masked effect must equal one table entry: 0x10 finds the checkerboard, while a combination
// such as 0x06 finds nothing and makes CreateMask fail.
const DitherPattern* PatternFor(DWORD effect) {
  for (const auto& pattern : kDitherPatterns)
    if ((effect & kPatternEffects) == pattern.effect)
      return &pattern;
  return nullptr;
}

// GDI pads the rows of such a bitmap to 16 bits: 16 pixels take 2 bytes, 17 take 4.
int WidthBytes(int width) { return (width + 15) / 16 * 2; }

} // namespace

BOOL JXBitmapBW::Create(int width, int height, const void* bits) { return CreateBitmap(width, height, 1, 1, bits); }

void JXBitmapBW::Fill(BOOL bWhite) {
  // A fill made under a lock would be lost when UnlockBits writes the older buffer back.
  JX_ASSERT(m_pbBits == 0);
  MemoryDC dc(m_hObject);
  PatBlt(dc, 0, 0, GetWidth(), GetHeight(), bWhite ? WHITENESS : BLACKNESS);
}

BOOL JXBitmapBW::CreateMask(JXBitmap* pSrcBitmap, DWORD effect) {
  BITMAP BM{};
  GetObject(&BM);
  JX_ASSERT(BM.bmBitsPixel * BM.bmPlanes == 1);
  if (!pSrcBitmap || BM.bmBitsPixel * BM.bmPlanes != 1)
    return FALSE;

  if (pSrcBitmap->GetBitsPixel() == 1) {
    // A bitmap that is its own source already holds the mask and goes straight on to the pattern.
    if (pSrcBitmap != this && !CopyOrStretchFrom(pSrcBitmap, JXBMP_COPY, nullptr, nullptr))
      return FALSE;
  } else {
    auto* pBMColor = dynamic_cast<JXBitmapColor*>(pSrcBitmap);
    JX_ASSERT(pBMColor != 0 && pBMColor->HasMaskColor());
    if (!pBMColor || !pBMColor->HasMaskColor())
      return FALSE;
    // Copying colour to monochrome turns the source's background colour white.
    MemoryDC source(pSrcBitmap->m_hObject), dest(m_hObject);
    DCColours colours(source, RGB(0, 0, 0), pBMColor->GetMaskColor());
    BitBlt(dest, 0, 0, BM.bmWidth, BM.bmHeight, source, 0, 0, SRCCOPY);
  }

  if ((effect & kPatternEffects) == 0)
    return TRUE;
  const DitherPattern* pattern = PatternFor(effect);
  if (!pattern) {
    JX_ASSERT(0);
    return FALSE;
  }
  BYTE rows[kPatternSize * 2] = {};
  // Each pattern byte comes first in a 2-byte row; the second byte is padding.
  for (int row = 0; row < kPatternSize; ++row)
    rows[row * 2] = pattern->rows[row];
  JXBitmapBW patternBitmap;
  JXBrush brush;
  JXBitmapBW patterned;
  if (!patternBitmap.Create(kPatternSize, kPatternSize, rows) || !brush.CreatePatternBrush(&patternBitmap) ||
      !patterned.Create(BM.bmWidth, BM.bmHeight, nullptr))
    return FALSE;
  patterned.Fill(FALSE);
  {
    // This DC has to let go of the bitmap before the next one takes it, as GDI allows a bitmap in
    // only one DC at a time.
    MemoryDC dc(patterned.m_hObject);
    DCColours colours(dc, RGB(0, 0, 0), RGB(255, 255, 255));
    SetBrushOrgEx(dc, 0, 0, nullptr);
    HGDIOBJ previous = SelectObject(dc, brush.m_hObject);
    PatBlt(dc, 0, 0, BM.bmWidth, BM.bmHeight, PATCOPY);
    SelectObject(dc, previous);
  }
  MemoryDC source(patterned.m_hObject), dest(m_hObject);
  // MERGEPAINT is (NOT source) OR destination: a set pattern bit leaves the mask as it was, a
  // clear one turns it white. So 0x40 changes nothing and 0x02 makes the whole image transparent.
  return BitBlt(dest, 0, 0, BM.bmWidth, BM.bmHeight, source, 0, 0, MERGEPAINT);
}

BOOL JXBitmapBW::LockBits() {
  JX_ASSERT(m_pbBits == 0);
  if (m_pbBits || !m_hObject)
    return FALSE;
  m_nWidthBytes = WidthBytes(GetWidth());
  m_nLockedHeight = GetHeight();
  LONG size = m_nWidthBytes * m_nLockedHeight;
  m_pbBits = new BYTE[size];
  std::memset(m_pbBits, 0, size);
  GetBitmapBits(size, m_pbBits);
  return TRUE;
}

void JXBitmapBW::UnlockBits(BOOL bWrite) {
  BYTE* pbBits = m_pbBits;
  JX_ASSERT(pbBits != 0);
  if (!pbBits)
    return;
  if (bWrite)
    SetBitmapBits(m_nWidthBytes * m_nLockedHeight, pbBits);
  delete[] pbBits;
  m_pbBits = nullptr;
}

void JXBitmapBW::SetPixel(int row, int column, int value) {
  JX_ASSERT(m_pbBits != 0);
  JX_ASSERT(GetBitsPixel() == 1);
  if (!m_pbBits || row < 0 || row >= m_nLockedHeight || column < 0 || column >= m_nWidthBytes * 8)
    return;
  // Column 10 lies in byte 1 of its row, at bit 0x80 >> 2 = 0x20.
  BYTE& byte = m_pbBits[row * m_nWidthBytes + column / 8];
  BYTE bit = static_cast<BYTE>(0x80 >> (column % 8));
  byte = (value & 1) ? (byte | bit) : (byte & ~bit);
}
