#pragma once

#include <windows.h>

class JXDC;

// Render flags of JXBitmapEx::RenderFrom.
enum : DWORD {
  JXBMP_COPY = 0x1,     // the source at (0, 0) at its own size; alone, without rectangles
  JXBMP_DISABLED = 0x2, // disabled image, colour bitmaps only
  JXBMP_EDGE_DOWN = 0x4,
  JXBMP_EDGE_UP = 0x8,
  JXBMP_EDGE_RIGHT = 0x10,
  JXBMP_EDGE_LEFT = 0x20,
  JXBMP_STRETCH_BLACKONWHITE = 0x40,
  JXBMP_STRETCH_WHITEONBLACK = 0x80,
  JXBMP_STRETCH_CURRENT = 0x100,
  JXBMP_STRETCH_HALFTONE = 0x200,
};

constexpr DWORD JXBMP_EDGES = JXBMP_EDGE_DOWN | JXBMP_EDGE_UP | JXBMP_EDGE_RIGHT | JXBMP_EDGE_LEFT;
constexpr DWORD JXBMP_STRETCHES =
    JXBMP_STRETCH_BLACKONWHITE | JXBMP_STRETCH_WHITEONBLACK | JXBMP_STRETCH_CURRENT | JXBMP_STRETCH_HALFTONE;

// A bitmap, deleted with its wrapper unless detached.
class JXBitmap {
public:
  JXBitmap() = default;
  JXBitmap(const JXBitmap&) = delete;
  JXBitmap& operator=(const JXBitmap&) = delete;
  virtual ~JXBitmap();

  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  // Compatible with the DC's bitmap format; a null DC stands for the screen.
  BOOL CreateCompatibleBitmap(JXDC* pDC, int width, int height);
  // From the program's own module.
  BOOL LoadBitmap(UINT id);

  void Attach(HBITMAP bitmap);
  HBITMAP Detach();

  int GetObject(BITMAP* bm) const;
  LONG GetBitmapBits(LONG count, void* buffer) const;
  LONG SetBitmapBits(DWORD count, const void* buffer);
  int GetWidth() const;
  int GetHeight() const;
  // Bits per pixel times planes.
  int GetBitsPixel() const;

  // The whole bitmap at (x, y) of dest with the raster operation; effect must be 0.
  BOOL Draw(JXDC* dest, int x, int y, DWORD effect, DWORD rop, const RECT* pSrcRect);

  HBITMAP m_hObject = nullptr;

protected:
  void Replace(HBITMAP bitmap);
};

// A bitmap that can be rendered from another and whose bits can be locked
// for pixel work.
class JXBitmapEx : public JXBitmap {
public:
  ~JXBitmapEx() override;

  // Fills this bitmap from the source by the render flags; the rectangles
  // default to the whole bitmaps.
  virtual BOOL RenderFrom(JXBitmap* pSrcBitmap, DWORD flags, const RECT* pDestRect, const RECT* pSrcRect);

  BYTE* m_pbBits = nullptr;

protected:
  BOOL CopyOrStretchFrom(JXBitmap* pSrcBitmap, DWORD flags, const RECT* pDestRect, const RECT* pSrcRect);
};
