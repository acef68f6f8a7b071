/*
 * Wraps an owned bitmap handle and copies or stretches one bitmap into another through memory DCs.
 * The create and load calls and Attach store their handle through Replace, which deletes the one
 * held before; Detach gives ownership away. Since an assertion handler may return, the failure
 * paths also answer FALSE. RenderFrom refuses the disabled look and leaves the rest to
 * CopyOrStretchFrom. A bitmap being drawn must not be selected into another DC, because GDI allows
 * it in one at a time.
 */
#include "JXBitmap.h"

#include "GdiScopes.h"
#include "JXAppServices.h"
#include "JXAssert.h"
#include "JXDC.h"

namespace {

RECT WholeOf(const JXBitmap& bitmap) { return {0, 0, bitmap.GetWidth(), bitmap.GetHeight()}; }

// Halftone needs a true-colour destination without a palette; elsewhere the
// DC's own stretch mode stays. A memory DC is as deep as the bitmap in it, so
// a monochrome mask is never halftoned (which would blacken it).
bool TakesHalftone(HDC dc, const BITMAP& destination) {
  // Depth is bits times planes: 32 * 1 qualifies, an 8-bit bitmap or a 1-bit mask does not.
  return destination.bmBitsPixel * destination.bmPlanes >= 24 && !(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
}

} // namespace

JXBitmap::~JXBitmap() {
  if (m_hObject)
    DeleteObject(m_hObject);
}

// The new handle must differ from the one held, which is deleted first.
void JXBitmap::Replace(HBITMAP bitmap) {
  if (m_hObject)
    DeleteObject(m_hObject);
  m_hObject = bitmap;
}

BOOL JXBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // The leading :: reaches the Win32 function; without it the name would find this member.
  Replace(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
  JX_ASSERT(m_hObject != 0);
  return m_hObject != nullptr;
}

BOOL JXBitmap::CreateCompatibleBitmap(JXDC* pDC, int width, int height) {
  if (pDC) {
    Replace(::CreateCompatibleBitmap(pDC->m_hDC, width, height));
  } else {
    // The screen's DC sets the colour depth; a new memory DC would give a monochrome bitmap.
    ScreenDC screen;
    Replace(::CreateCompatibleBitmap(screen, width, height));
  }
  JX_ASSERT(m_hObject != 0);
  return m_hObject != nullptr;
}

BOOL JXBitmap::LoadBitmap(UINT id) {
  Replace(::LoadBitmapA(JXGetAppServices().GetProgramInstance(), MAKEINTRESOURCEA(id)));
  JX_ASSERT(m_hObject != 0);
  return m_hObject != nullptr;
}

// If the assertion handler returns, the bitmap held before is still deleted rather than leaked.
void JXBitmap::Attach(HBITMAP bitmap) {
  JX_ASSERT(m_hObject == 0);
  Replace(bitmap);
}

// The caller must now delete the handle, as the destructor will find null.
HBITMAP JXBitmap::Detach() {
  HBITMAP bitmap = m_hObject;
  m_hObject = nullptr;
  return bitmap;
}

int JXBitmap::GetObject(BITMAP* bm) const { return ::GetObjectA(m_hObject, sizeof(BITMAP), bm); }

LONG JXBitmap::GetBitmapBits(LONG count, void* buffer) const { return ::GetBitmapBits(m_hObject, count, buffer); }

LONG JXBitmap::SetBitmapBits(DWORD count, const void* buffer) { return ::SetBitmapBits(m_hObject, count, buffer); }

int JXBitmap::GetWidth() const {
  BITMAP bm{};
  return GetObject(&bm) ? bm.bmWidth : 0;
}

int JXBitmap::GetHeight() const {
  BITMAP bm{};
  return GetObject(&bm) ? bm.bmHeight : 0;
}

int JXBitmap::GetBitsPixel() const {
  BITMAP bm{};
  return GetObject(&bm) ? bm.bmBitsPixel * bm.bmPlanes : 0;
}

// Draws the whole bitmap unscaled; effect must be 0 and the rectangle is ignored.
BOOL JXBitmap::Draw(JXDC* dest, int x, int y, DWORD effect, DWORD rop, const RECT*) {
  if (effect != 0) {
    JX_ASSERT(0);
    return FALSE;
  }
  MemoryDC source(m_hObject);
  return BitBlt(dest->m_hDC, x, y, GetWidth(), GetHeight(), source, 0, 0, rop);
}

JXBitmapEx::~JXBitmapEx() { delete[] m_pbBits; }

BOOL JXBitmapEx::RenderFrom(JXBitmap* pSrcBitmap, DWORD flags, const RECT* pDestRect, const RECT* pSrcRect) {
  if (flags & JXBMP_DISABLED) {
    JX_ASSERT(0);
    return FALSE;
  }
  return CopyOrStretchFrom(pSrcBitmap, flags, pDestRect, pSrcRect);
}

BOOL JXBitmapEx::CopyOrStretchFrom(JXBitmap* pSrcBitmap, DWORD flags, const RECT* pDestRect, const RECT* pSrcRect) {
  JX_ASSERT(m_hObject != 0);
  JX_ASSERT(pSrcBitmap != 0);
  // Copying onto itself is refused because both DCs would need the same bitmap selected.
  if (!m_hObject || !pSrcBitmap || pSrcBitmap == this)
    return FALSE;

  // Copy wins over any stretch flag and takes no rectangles; a source larger than this bitmap is
  // cut off at its edges.
  if (flags & JXBMP_COPY) {
    if (pDestRect || pSrcRect) {
      JX_ASSERT(0);
      return FALSE;
    }
    MemoryDC source(pSrcBitmap->m_hObject), dest(m_hObject);
    return BitBlt(dest, 0, 0, pSrcBitmap->GetWidth(), pSrcBitmap->GetHeight(), source, 0, 0, SRCCOPY);
  }

  // With no stretch flag the call succeeds and leaves the pixels as they are.
  DWORD stretch = flags & JXBMP_STRETCHES;
  if (!stretch)
    return TRUE;
  RECT destRect = pDestRect ? *pDestRect : WholeOf(*this);
  RECT srcRect = pSrcRect ? *pSrcRect : WholeOf(*pSrcBitmap);
  BITMAP BM{};
  GetObject(&BM);
  JX_ASSERT(BM.bmWidth >= destRect.right - destRect.left && BM.bmHeight >= destRect.bottom - destRect.top);

  MemoryDC source(pSrcBitmap->m_hObject), dest(m_hObject);
  int mode;
  switch (stretch) {
  case JXBMP_STRETCH_BLACKONWHITE:
    mode = BLACKONWHITE;
    break;
  case JXBMP_STRETCH_WHITEONBLACK:
    mode = WHITEONBLACK;
    break;
  case JXBMP_STRETCH_CURRENT:
    mode = GetStretchBltMode(dest);
    break;
  case JXBMP_STRETCH_HALFTONE:
    mode = TakesHalftone(dest, BM) ? HALFTONE : GetStretchBltMode(dest);
    break;
  default:
    JX_ASSERT(0);
    return FALSE;
  }

  HPALETTE halftone = nullptr, previous = nullptr;
  // Only an explicit halftone request builds a palette; keeping a current mode that happens to be
  // HALFTONE does not.
  if (mode == HALFTONE && stretch == JXBMP_STRETCH_HALFTONE) {
    halftone = CreateHalftonePalette(dest);
    previous = SelectPalette(dest, halftone, FALSE);
    RealizePalette(dest);
  }
  int oldMode = SetStretchBltMode(dest, mode);
  // Windows asks for the brush origin to be set after switching to HALFTONE, or the pattern can be
  // misaligned.
  if (mode == HALFTONE)
    SetBrushOrgEx(dest, 0, 0, nullptr);
  BOOL done = StretchBlt(dest, destRect.left, destRect.top, destRect.right - destRect.left,
                         destRect.bottom - destRect.top, source, srcRect.left, srcRect.top,
                         srcRect.right - srcRect.left, srcRect.bottom - srcRect.top, SRCCOPY);
  SetStretchBltMode(dest, oldMode);
  if (halftone) {
    // The halftone palette must leave the DC before it is deleted.
    SelectPalette(dest, previous, FALSE);
    RealizePalette(dest);
    DeleteObject(halftone);
  }
  return done;
}
