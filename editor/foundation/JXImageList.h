#pragma once

#include "JXGDIRez.h"

#include <windows.h>
#include <commctrl.h>

class JXBitmapBW;
class JXBitmapColor;
class JXDC;

// Effect flags of JXImageListEx. The stretch values differ from the bitmap's
// render flags.
enum : DWORD {
  JXILX_DISABLED = 0x2,
  JXILX_EDGE_DOWN = 0x4,
  JXILX_EDGE_UP = 0x8,
  JXILX_EDGE_RIGHT = 0x10,
  JXILX_EDGE_LEFT = 0x20,
  JXILX_STRETCH_CURRENT = 0x40,
  JXILX_STRETCH_HALFTONE = 0x80,
  JXILX_STRETCH_BLACKONWHITE = 0x100,
  JXILX_STRETCH_WHITEONBLACK = 0x200,
  JXILX_FADE_0 = 0x400,
  JXILX_FADE_1 = 0x800,
  JXILX_FADE_2 = 0x1000,
  JXILX_FADE_3 = 0x2000,
  JXILX_FADE_4 = 0x4000,
  JXILX_FADE_5 = 0x8000,
  JXILX_ANIMATE = 0x10000,
  JXILX_SILHOUETTE = 0x20000,
};

constexpr DWORD JXILX_STRETCHES =
    JXILX_STRETCH_CURRENT | JXILX_STRETCH_HALFTONE | JXILX_STRETCH_BLACKONWHITE | JXILX_STRETCH_WHITEONBLACK;
constexpr DWORD JXILX_FADES = JXILX_FADE_0 | JXILX_FADE_1 | JXILX_FADE_2 | JXILX_FADE_3 | JXILX_FADE_4 | JXILX_FADE_5;

// The module whose bitmap resources the image lists load; the application
// sets it at start. The program's own module until then.
void SetImageListModule(HINSTANCE module);
HINSTANCE GetImageListModule();

// A common-control image list, destroyed with its wrapper.
class JXImageList : public JXGDIRez {
public:
  ~JXImageList() override;

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  // A bitmap resource as a list of images cx wide, crMask transparent.
  BOOL LoadBitmap(UINT nBitmapID, int cx, int grow, COLORREF crMask);

  int Add(JXBitmapColor* pImage, JXBitmapBW* pMask);
  BOOL Draw(JXDC* pDC, int i, int x, int y, UINT style);
  BOOL Remove(int i);
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const;
  BOOL GetImageInfo(int i, IMAGEINFO* info) const;
  int GetImageCount() const;

  HIMAGELIST m_hImageList = nullptr;
};

// An image list that renders its images with effects: stretched, disabled,
// faded in, or as a silhouette.
class JXImageListEx : public JXImageList {
public:
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL LoadBitmap(UINT nBitmapID, int cx, int grow, COLORREF crMask);

  // Image i drawn at (0, 0) into the bitmap with the draw style.
  BOOL GetImageBitmap(int i, JXBitmapColor* pBitmap, UINT style);
  // The mask of image i (white transparent) drawn into the bitmap.
  BOOL GetImageMask(int i, JXBitmapBW* pBitmap);

  // Fills this new list with every image of the source rendered by the
  // effect flags at the size given (the source's own size when null).
  BOOL CreateFrom(JXImageListEx* pSource, DWORD dwExStyle, const SIZE* pSize, COLORREF crShadow, COLORREF crHighlight);
  // Draws image i at (x, y) with an effect; animated effects wait nDelay
  // milliseconds after each frame. Answers 1.
  int DrawEx(JXDC* pDC, int i, int x, int y, UINT style, DWORD dwExStyle, const SIZE* pDestSize, COLORREF crShadow,
             COLORREF crHighlight, int nDelay);

  SIZE ImageSize() const { return {m_cxImage, m_cyImage}; }

  COLORREF m_crMask = CLR_NONE;
  int m_cxImage = 0;
  int m_cyImage = 0;

  // The PowerBlock icons as loaded, and stretched to the palette's icon size.
  static JXImageListEx* m_pBaseIconIL;
  static JXImageListEx* m_pResizedIconIL;

private:
  BOOL StretchEveryImage(JXImageListEx* pSource, DWORD flag, int count, SIZE sourceSize, SIZE size);
  int DrawFrame(JXDC* pDC, int i, int x, int y, UINT style, DWORD dwExStyle, const SIZE* pDestSize, COLORREF crShadow,
                COLORREF crHighlight);
};

// Builds the two program-wide PowerBlock icon lists; once, at start.
void CreatePaletteImageLists();

// Ends the image-list drag, if one runs, and takes its image off the screen
// first: ending alone leaves the last drawn image where the drag stopped.
void JXEndImageDrag();
