// The effects of JXImageListEx: one image rendered stretched, disabled or
// faded, for a new list or for one drawing.
#include "JXImageList.h"

#include "GdiScopes.h"
#include "JXAssert.h"
#include "JXBitmapBW.h"
#include "JXBitmapColor.h"

namespace {

// Exactly one stretch flag is accepted: two together, such as 0x40 | 0x80 = 0xC0, match no case
// and give 0, which callers take as no valid stretch.
DWORD BitmapStretchFlag(DWORD stretch) {
  switch (stretch) {
  case JXILX_STRETCH_CURRENT:
    return JXBMP_STRETCH_CURRENT;
  case JXILX_STRETCH_HALFTONE:
    return JXBMP_STRETCH_HALFTONE;
  case JXILX_STRETCH_BLACKONWHITE:
    return JXBMP_STRETCH_BLACKONWHITE;
  case JXILX_STRETCH_WHITEONBLACK:
    return JXBMP_STRETCH_WHITEONBLACK;
  default:
    return 0;
  }
}

// The dither pattern that keeps a fade step's share of the image.
DWORD FadePattern(DWORD step) {
  switch (step) {
  case JXILX_FADE_0:
    return 0x02;
  case JXILX_FADE_1:
    return 0x04;
  case JXILX_FADE_2:
    return 0x08;
  case JXILX_FADE_3:
    return 0x10;
  case JXILX_FADE_4:
    return 0x20;
  case JXILX_FADE_5:
    return 0x40;
  default:
    return 0;
  }
}

// Of two opposite edges one wins: down over up, and right over left.
DWORD DisabledRenderFlags(DWORD dwExStyle) {
  DWORD flags = JXBMP_DISABLED;
  if (dwExStyle & JXILX_EDGE_DOWN)
    flags |= JXBMP_EDGE_DOWN;
  else if (dwExStyle & JXILX_EDGE_UP)
    flags |= JXBMP_EDGE_UP;
  if (dwExStyle & JXILX_EDGE_RIGHT)
    flags |= JXBMP_EDGE_RIGHT;
  else if (dwExStyle & JXILX_EDGE_LEFT)
    flags |= JXBMP_EDGE_LEFT;
  return flags;
}

void FillWithMaskColour(JXBitmapColor& bitmap) {
  if (bitmap.HasMaskColor()) {
    COLORREF mask = bitmap.GetMaskColor();
    bitmap.Fill(GetRValue(mask), GetGValue(mask), GetBValue(mask));
  }
}

// From colour image c and mask m to c2 and m2, which the caller made at the
// target size with c's mask colour.
BOOL RenderImage(JXBitmapColor& c, JXBitmapBW& m, JXBitmapColor& c2, JXBitmapBW& m2, DWORD dwExStyle,
                 const SIZE* pDestSize, COLORREF crShadow, COLORREF crHighlight) {
  bool disabled = (dwExStyle & JXILX_DISABLED) != 0;
  if (DWORD stretch = dwExStyle & JXILX_STRETCHES) {
    JX_ASSERT(pDestSize != 0);
    DWORD flag = BitmapStretchFlag(stretch);
    if (!flag)
      JX_ASSERT(0);
    if (!pDestSize || !flag)
      return FALSE;
    // The stretch writes only the top left part when the target size is smaller than c2, so the
    // rest must already hold the mask colour.
    FillWithMaskColour(c2);
    RECT dest{0, 0, pDestSize->cx, pDestSize->cy};
    RECT source{0, 0, c.GetWidth(), c.GetHeight()};
    c2.RenderFrom(&c, flag, &dest, &source);
    // The mask is skipped for a disabled image because it is rebuilt from the rendered colours
    // below.
    if (!disabled)
      m2.RenderFrom(&m, flag, &dest, &source);
  } else {
    c2.RenderFrom(&c, JXBMP_COPY, nullptr, nullptr);
    if (!disabled)
      m2.RenderFrom(&m, JXBMP_COPY, nullptr, nullptr);
  }

  // The disabled look is drawn into a bitmap of its own and copied back over c2. The mask is then
  // made from c2, so it follows the rendered picture and not the source's mask.
  if (disabled) {
    JXBitmapColor rendered;
    if (!rendered.CreateCompatible(nullptr, c2.GetWidth(), c2.GetHeight(), c2.GetMaskColor()))
      return FALSE;
    rendered.SetEffectColors(crShadow, crHighlight);
    rendered.RenderFrom(&c2, DisabledRenderFlags(dwExStyle), nullptr, nullptr);
    c2.RenderFrom(&rendered, JXBMP_COPY, nullptr, nullptr);
    m2.CreateMask(&c2, 0);
  }

  // A fade works on the mask alone and leaves the colours of c2 as they are. It comes last so that
  // it also thins the mask just made for a disabled image.
  if (DWORD step = dwExStyle & JXILX_FADES) {
    DWORD pattern = FadePattern(step);
    if (!pattern) {
      JX_ASSERT(0);
      return FALSE;
    }
    m2.CreateMask(&m2, pattern);
  }
  return TRUE;
}

// Stops at step 5 because DrawEx finishes the animation with the plain image; a silhouette has no
// such last draw and stays at its step 5.
constexpr DWORD kAnimateSteps[] = {JXILX_FADE_2, JXILX_FADE_3, JXILX_FADE_4, JXILX_FADE_5};
constexpr DWORD kSilhouetteSteps[] = {JXILX_FADE_1, JXILX_FADE_2, JXILX_FADE_3, JXILX_FADE_4, JXILX_FADE_5};

// Sleep takes an unsigned count, so a negative delay must not reach it: it would become a wait of
// many days.
void Wait(int nDelay) {
  if (nDelay > 0)
    Sleep(nDelay);
}

} // namespace

BOOL JXImageListEx::CreateFrom(JXImageListEx* pSource, DWORD dwExStyle, const SIZE* pSize, COLORREF crShadow,
                               COLORREF crHighlight) {
  JX_ASSERT(pSource != 0);
  if (!pSource || !pSource->m_hImageList)
    return FALSE;
  int count = pSource->GetImageCount();
  SIZE sourceSize = pSource->ImageSize();
  SIZE size = pSize ? *pSize : sourceSize;
  if (!Create(size.cx, size.cy, ILC_MASK, count, count))
    return FALSE;
  // The source's background becomes the mask colour of every bitmap made below, so pixels no image
  // covers are recognised as transparent.
  SetBkColor(pSource->GetBkColor());
  m_crMask = GetBkColor();

  // The strip path takes a single stretch flag and nothing else. JXILX_STRETCH_HALFTONE (0x80)
  // alone leaves 0 after the stretch bits are cleared; with JXILX_DISABLED it leaves 0x2 and goes
  // through the loop.
  if (count > 0 && pSize && (dwExStyle & ~JXILX_STRETCHES) == 0 && BitmapStretchFlag(dwExStyle))
    return StretchEveryImage(pSource, BitmapStretchFlag(dwExStyle), count, sourceSize, size);

  for (int i = 0; i < count; ++i) {
    JXBitmapColor c, c2;
    JXBitmapBW m, m2;
    if (!c.CreateCompatible(nullptr, sourceSize.cx, sourceSize.cy, m_crMask) ||
        !m.Create(sourceSize.cx, sourceSize.cy, nullptr) || !c2.CreateCompatible(nullptr, size.cx, size.cy, m_crMask) ||
        !m2.Create(size.cx, size.cy, nullptr))
      return FALSE;
    FillWithMaskColour(c);
    pSource->GetImageBitmap(i, &c, ILD_NORMAL);
    pSource->GetImageMask(i, &m);
    RenderImage(c, m, c2, m2, dwExStyle, pSize, crShadow, crHighlight);
    Add(&c2, &m2);
  }
  return TRUE;
}

// A plain stretch of every image: the images side by side in one strip each
// for colours and masks, each stretched into its own place of the target strip,
// which is added at once. The pixels are those of one image at a time.
BOOL JXImageListEx::StretchEveryImage(JXImageListEx* pSource, DWORD flag, int count, SIZE sourceSize, SIZE size) {
  // A stretch to the same size changes no pixel: the source's images serve as they are.
  if (size.cx == sourceSize.cx && size.cy == sourceSize.cy) {
    // The list made by Create is given up only once the copy exists. If the duplicate fails, the
    // strips below still do the work.
    if (HIMAGELIST copy = ImageList_Duplicate(pSource->m_hImageList)) {
      ImageList_Destroy(m_hImageList);
      m_hImageList = copy;
      SetBkColor(pSource->GetBkColor());
      return TRUE;
    }
  }
  JXBitmapColor c, c2;
  JXBitmapBW m, m2;
  if (!c.CreateCompatible(nullptr, sourceSize.cx * count, sourceSize.cy, m_crMask) ||
      !m.Create(sourceSize.cx * count, sourceSize.cy, nullptr) ||
      !c2.CreateCompatible(nullptr, size.cx * count, size.cy, m_crMask) ||
      !m2.Create(size.cx * count, size.cy, nullptr))
    return FALSE;
  FillWithMaskColour(c);
  {
    // The block ends both device contexts before RenderFrom uses the bitmaps, since GDI lets a
    // bitmap be selected into only one context at a time.
    MemoryDC colours(c.m_hObject);
    MemoryDC masks(m.m_hObject);
    for (int i = 0; i < count; ++i) {
      ImageList_Draw(pSource->m_hImageList, i, colours, i * sourceSize.cx, 0, ILD_NORMAL);
      ImageList_Draw(pSource->m_hImageList, i, masks, i * sourceSize.cx, 0, ILD_MASK);
    }
  }
  FillWithMaskColour(c2);
  // At the same size no pixel takes from a neighbour: the strip goes in one piece.
  const int pieces = size.cx == sourceSize.cx && size.cy == sourceSize.cy ? 1 : count;
  // Either one piece holds all the images or each piece holds one, so that a stretch mixes no
  // pixels of neighbouring images. With 5 images going from 16 to 40 wide, image 2 is taken from x
  // 32 to 48 and lands at x 80 to 120.
  const int perPiece = count / pieces;
  for (int i = 0; i < pieces; ++i) {
    RECT dest{i * size.cx, 0, (i + perPiece) * size.cx, size.cy};
    RECT source{i * sourceSize.cx, 0, (i + perPiece) * sourceSize.cx, sourceSize.cy};
    c2.RenderFrom(&c, flag, &dest, &source);
    m2.RenderFrom(&m, flag, &dest, &source);
  }
  // ImageList_Add cuts the strip into images by the list's image width and answers the index of
  // the first, or -1 on failure.
  return Add(&c2, &m2) >= 0;
}

// Renders image i into scratch bitmaps, adds the result to this same list as a temporary image,
// draws it and removes it again. A failure before the draw answers 0 and leaves the list as it
// was.
int JXImageListEx::DrawFrame(JXDC* pDC, int i, int x, int y, UINT style, DWORD dwExStyle, const SIZE* pDestSize,
                             COLORREF crShadow, COLORREF crHighlight) {
  COLORREF background = GetBkColor();
  JXBitmapColor c, c2;
  JXBitmapBW m, m2;
  if (!c.CreateCompatible(nullptr, m_cxImage, m_cyImage, background) || !m.Create(m_cxImage, m_cyImage, nullptr) ||
      !c2.CreateCompatible(nullptr, m_cxImage, m_cyImage, background) || !m2.Create(m_cxImage, m_cyImage, nullptr))
    return 0;
  // A silhouette takes its shape from the mask alone, so the colours are one solid fill of
  // crShadow.
  if (dwExStyle & JXILX_SILHOUETTE) {
    c.Fill(GetRValue(crShadow), GetGValue(crShadow), GetBValue(crShadow));
  } else {
    FillWithMaskColour(c);
    GetImageBitmap(i, &c, ILD_NORMAL);
  }
  GetImageMask(i, &m);
  // Set beforehand because a stretch to a smaller size writes only part of the mask; the header's
  // rule is that white is transparent.
  m2.Fill(TRUE);
  if (!RenderImage(c, m, c2, m2, dwExStyle, pDestSize, crShadow, crHighlight))
    return 0;
  int added = Add(&c2, &m2);
  if (added < 0)
    return 0;
  Draw(pDC, added, x, y, style);
  // The temporary image is the last one, so removing it shifts no other index.
  Remove(added);
  return 1;
}

// Blocks the calling thread while it animates: with nDelay 30, JXILX_ANIMATE waits 4 times 30 =
// 120 ms and a silhouette 5 times 30 = 150 ms. When both flags are given, the animate branch is
// taken.
int JXImageListEx::DrawEx(JXDC* pDC, int i, int x, int y, UINT style, DWORD dwExStyle, const SIZE* pDestSize,
                          COLORREF crShadow, COLORREF crHighlight, int nDelay) {
  if (dwExStyle == 0) {
    Draw(pDC, i, x, y, style);
    return 1;
  }
  // The rendered frame is added to this list, whose images all have one size, so the target size
  // must fit inside it.
  JX_ASSERT(pDestSize == 0 || (pDestSize->cx <= m_cxImage && pDestSize->cy <= m_cyImage));
  if (!(dwExStyle & (JXILX_ANIMATE | JXILX_SILHOUETTE))) {
    DrawFrame(pDC, i, x, y, style, dwExStyle, pDestSize, crShadow, crHighlight);
    return 1;
  }

  JX_ASSERT((dwExStyle & JXILX_FADES) == 0);
  // Each step must be the only fade flag in the style, as two together match no pattern and the
  // frame would not be drawn.
  DWORD frameStyle = dwExStyle & ~JXILX_FADES;
  if (dwExStyle & JXILX_ANIMATE) {
    for (DWORD step : kAnimateSteps) {
      DrawFrame(pDC, i, x, y, style, frameStyle | step, pDestSize, crShadow, crHighlight);
      Wait(nDelay);
    }
    Draw(pDC, i, x, y, style);
    return 1;
  }
  JX_ASSERT(dwExStyle & JXILX_SILHOUETTE);
  JX_ASSERT((dwExStyle & JXILX_DISABLED) == 0);
  for (DWORD step : kSilhouetteSteps) {
    DrawFrame(pDC, i, x, y, style, frameStyle | step, pDestSize, crShadow, crHighlight);
    Wait(nDelay);
  }
  return 1;
}
