/*
 * Keeps a colour bitmap together with its transparent colour and draws the disabled look of
 * another bitmap into it. RenderFrom checks the pair and takes over the source's mask colour;
 * RenderDisabled then reads the source pixel by pixel, marks its dark parts in a monochrome
 * bitmap, derives an edge from that and lays both over this bitmap in three blits. The pixel
 * readers work on the buffer that LockBits fills, so they need a lock, and UnlockBits ends it.
 */
#include "JXBitmapColor.h"

#include "GdiScopes.h"
#include "JXAssert.h"
#include "JXBitmapBW.h"

#include <cstring>

namespace {

constexpr int kDarkBelow = 128;
constexpr int kBytesPerPixel = 3;

// Room for one locked row: three bytes a pixel, rounded up to the next
// multiple of 16, which is always more than the 4-byte rows the system writes.
int BufferRowBytes(int width) { return (kBytesPerPixel * width / 16 + 1) * 16; }
// Rows of a DIB end on a 4-byte boundary: 6 pixels need 18 bytes and take 20. Pixels are addressed
// by this stride, not by the larger row size used to allocate the buffer.
int DibStride(int width) { return (kBytesPerPixel * width + 3) & ~3; }

BITMAPINFO TopDown24(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height asks for the top row first, so row y starts at y times the stride.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

} // namespace

BOOL JXBitmapColor::CreateCompatible(JXDC* pDC, int width, int height, COLORREF crMask) {
  m_crMask = crMask;
  return CreateCompatibleBitmap(pDC, width, height);
}

BOOL JXBitmapColor::LoadBitmap(UINT id, COLORREF crMask) {
  m_crMask = crMask;
  return JXBitmap::LoadBitmap(id);
}

COLORREF JXBitmapColor::GetMaskColor() const {
  JX_ASSERT(m_crMask != kNoColour);
  return m_crMask;
}

void JXBitmapColor::SetEffectColors(COLORREF crShadow, COLORREF crHighlight) {
  if (crShadow != kNoColour)
    m_crShadow = crShadow;
  if (crHighlight != kNoColour)
    m_crHighlight = crHighlight;
}

void JXBitmapColor::Fill(BYTE red, BYTE green, BYTE blue) {
  JX_ASSERT(m_pbBits == 0);
  MemoryDC dc(m_hObject);
  HBRUSH brush = CreateSolidBrush(PALETTERGB(red, green, blue));
  RECT whole{0, 0, GetWidth(), GetHeight()};
  FillRect(dc, &whole, brush);
  DeleteObject(brush);
}

BOOL JXBitmapColor::LockBits() {
  JX_ASSERT(m_pbBits == 0);
  if (m_pbBits || !m_hObject)
    return FALSE;
  m_nLockedWidth = GetWidth();
  m_nLockedHeight = GetHeight();
  m_nStride = DibStride(m_nLockedWidth);
  int size = m_nLockedHeight * BufferRowBytes(m_nLockedWidth);
  m_pbBits = new BYTE[size];
  std::memset(m_pbBits, 0, size);
  BITMAPINFO info = TopDown24(m_nLockedWidth, m_nLockedHeight);
  ScreenDC screen;
  // GetDIBits requires that the bitmap is not selected into a DC at this moment.
  GetDIBits(screen, m_hObject, 0, m_nLockedHeight, m_pbBits, &info, DIB_RGB_COLORS);
  return TRUE;
}

void JXBitmapColor::UnlockBits(BOOL bWrite) {
  BYTE* pbBits = m_pbBits;
  JX_ASSERT(pbBits != 0);
  if (!pbBits)
    return;
  if (bWrite) {
    BITMAPINFO info = TopDown24(m_nLockedWidth, m_nLockedHeight);
    ScreenDC screen;
    SetDIBits(screen, m_hObject, 0, m_nLockedHeight, pbBits, &info, DIB_RGB_COLORS);
  }
  delete[] pbBits;
  m_pbBits = nullptr;
}

const BYTE* JXBitmapColor::PixelAt(int x, int y) const {
  JX_ASSERT(m_pbBits != 0);
  if (!m_pbBits || x < 0 || y < 0 || x >= m_nLockedWidth || y >= m_nLockedHeight)
    return nullptr;
  return m_pbBits + y * m_nStride + x * kBytesPerPixel;
}

COLORREF JXBitmapColor::GetPixel(int x, int y) const {
  const BYTE* p = PixelAt(x, y);
  // A 24-bit DIB stores blue, green, red in that order. A point outside the bitmap reads as black.
  return p ? RGB(p[2], p[1], p[0]) : 0;
}

BOOL JXBitmapColor::IsMaskColor(int x, int y, COLORREF colour) const {
  const BYTE* p = PixelAt(x, y);
  // Only the three channels are compared, so the flag in the top byte of a PALETTERGB value makes
  // no difference.
  return p && p[2] == GetRValue(colour) && p[1] == GetGValue(colour) && p[0] == GetBValue(colour);
}

int JXBitmapColor::GetLuminance(int x, int y) const {
  // Pure red gives 30 * 255 / 100 = 76 and counts as dark; pure green gives 150 and does not.
  const BYTE* p = PixelAt(x, y);
  // 0.30 red + 0.59 green + 0.11 blue, in whole numbers so that 128 stays 128.
  return p ? (30 * p[2] + 59 * p[1] + 11 * p[0]) / 100 : 0;
}

BOOL JXBitmapColor::RenderFrom(JXBitmap* pSrcBitmap, DWORD flags, const RECT* pDestRect, const RECT* pSrcRect) {
  if (!(flags & JXBMP_DISABLED))
    return JXBitmapEx::RenderFrom(pSrcBitmap, flags, pDestRect, pSrcRect);
  JX_ASSERT(m_hObject != 0);
  JX_ASSERT(pSrcBitmap != 0);
  auto* pSource = dynamic_cast<JXBitmapColor*>(pSrcBitmap);
  JX_ASSERT(pSource != 0);
  if (!m_hObject || !pSource || pSource == this)
    return FALSE;
  BITMAP mine{}, theirs{};
  GetObject(&mine);
  pSource->GetObject(&theirs);
  JX_ASSERT(mine.bmWidth == theirs.bmWidth && mine.bmHeight == theirs.bmHeight &&
            mine.bmWidthBytes == theirs.bmWidthBytes);
  JX_ASSERT(GetBitsPixel() != 1 && pSource->GetBitsPixel() != 1);
  // RenderDisabled walks the source by this bitmap's width and height, so the two sizes must
  // agree.
  if (mine.bmWidth != theirs.bmWidth || mine.bmHeight != theirs.bmHeight || GetBitsPixel() == 1)
    return FALSE;
  COLORREF mask = pSource->GetMaskColor();
  if (mask == kNoColour)
    return FALSE;
  // RenderDisabled tests the source's pixels against this member and also paints the background
  // with it.
  m_crMask = mask;
  if (flags & (JXBMP_COPY | JXBMP_STRETCHES))
    CopyOrStretchFrom(pSrcBitmap, flags & (JXBMP_COPY | JXBMP_STRETCHES), pDestRect, pSrcRect);
  return RenderDisabled(pSource, flags);
}

BOOL JXBitmapColor::RenderDisabled(JXBitmapColor* pSource, DWORD flags) {
  int width = GetWidth(), height = GetHeight();
  JXBitmapBW dark, edge;
  if (!dark.Create(width, height, nullptr) || !edge.Create(width, height, nullptr))
    return FALSE;
  dark.Fill(FALSE);
  edge.Fill(FALSE);

  if (!dark.LockBits())
    return FALSE;
  if (!pSource->LockBits()) {
    dark.UnlockBits(FALSE);
    return FALSE;
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (!pSource->IsMaskColor(x, y, m_crMask) && pSource->GetLuminance(x, y) < kDarkBelow)
        dark.SetPixel(y, x, 1);
  // Both locks end before the bitmaps go into DCs below. The marks are written back; the source
  // was only read, so its buffer is dropped.
  dark.UnlockBits(TRUE);
  pSource->UnlockBits(FALSE);

  if (flags & (JXBMP_EDGE_DOWN | JXBMP_EDGE_UP)) {
    // Down wins if both vertical flags are set, and without the right flag the edge goes left.
    // With neither vertical flag there is no edge at all.
    int dy = (flags & JXBMP_EDGE_DOWN) ? 1 : -1;
    int dx = (flags & JXBMP_EDGE_RIGHT) ? 1 : -1;
    MemoryDC from(dark.m_hObject), to(edge.m_hObject);
    // The dark shape is copied one pixel aside: for down and right, a mark at (3, 4) lands at (4,
    // 5). The size is one less each way to stay inside the bitmap.
    BitBlt(to, dx > 0 ? 1 : 0, dy > 0 ? 1 : 0, width - 1, height - 1, from, dx > 0 ? 0 : 1, dy > 0 ? 0 : 1, SRCCOPY);
    // No edge where the image itself is dark.
    constexpr DWORD DSna = 0x220326;
    // DSna keeps a destination bit only where the source bit is clear.
    BitBlt(to, 0, 0, width, height, from, 0, 0, DSna);
  }

  MemoryDC dest(m_hObject), edgeDC(edge.m_hObject), darkDC(dark.m_hObject);
  {
    // In a blit from monochrome to colour, clear bits take the text colour and set bits the
    // background colour. The edge becomes highlight and all the rest the mask colour.
    DCColours colours(dest, m_crMask, m_crHighlight);
    BitBlt(dest, 0, 0, width, height, edgeDC, 0, 0, SRCCOPY);
  }
  {
    // ANDing white keeps what is there, and ANDing black clears the dark parts, ready for the next
    // blit.
    DCColours colours(dest, RGB(255, 255, 255), RGB(0, 0, 0));
    BitBlt(dest, 0, 0, width, height, darkDC, 0, 0, SRCAND);
  }
  {
    // ORing the shadow colour gives its exact value only because those pixels are now black;
    // elsewhere black is ORed in and changes nothing.
    DCColours colours(dest, RGB(0, 0, 0), m_crShadow);
    BitBlt(dest, 0, 0, width, height, darkDC, 0, 0, SRCPAINT);
  }
  return TRUE;
}
