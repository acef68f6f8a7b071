#pragma once

#include "JXBitmap.h"

// A colour bitmap with the colour that stands for transparent in it, and the
// colours its disabled image is drawn in.
class JXBitmapColor : public JXBitmapEx {
public:
  static constexpr COLORREF kNoColour = 0xFFFFFFFF;
  static constexpr COLORREF kDefaultShadow = 0x02808080;
  static constexpr COLORREF kDefaultHighlight = 0x02FFFFFF;

  BOOL CreateCompatible(JXDC* pDC, int width, int height, COLORREF crMask);
  BOOL LoadBitmap(UINT id, COLORREF crMask);

  COLORREF GetMaskColor() const;
  bool HasMaskColor() const { return m_crMask != kNoColour; }
  // kNoColour keeps a colour as it is.
  void SetEffectColors(COLORREF crShadow, COLORREF crHighlight);

  void Fill(BYTE red, BYTE green, BYTE blue);

  // The pixels as 24-bit rows, top row first.
  BOOL LockBits();
  void UnlockBits(BOOL bWrite);
  COLORREF GetPixel(int x, int y) const;
  BOOL IsMaskColor(int x, int y, COLORREF colour) const;
  int GetLuminance(int x, int y) const;

  // Adds the disabled image (JXBMP_DISABLED with the edge flags): dark parts of
  // the source in the shadow colour with a highlight edge beside them, the
  // rest in the mask colour.
  BOOL RenderFrom(JXBitmap* pSrcBitmap, DWORD flags, const RECT* pDestRect, const RECT* pSrcRect) override;

  COLORREF m_crMask = kNoColour;
  COLORREF m_crShadow = kDefaultShadow;
  COLORREF m_crHighlight = kDefaultHighlight;

private:
  const BYTE* PixelAt(int x, int y) const;
  BOOL RenderDisabled(JXBitmapColor* pSource, DWORD flags);

  int m_nLockedWidth = 0;
  int m_nLockedHeight = 0;
  int m_nStride = 0;
};
