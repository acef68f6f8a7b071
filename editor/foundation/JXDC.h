#pragma once

#include <windows.h>

class JXBitmap;
class JXBrush;
class JXWnd;

// A device context. One it made itself (CreateCompatibleDC) it deletes; one it
// only wraps (a window's DC, a paint DC) is given back by its owner.
// Selecting a bitmap or a brush answers a holder of the object selected
// before; selecting that holder again restores the DC. Holders never delete
// what they hold.
class JXDC {
public:
  JXDC() = default;
  explicit JXDC(HDC hDC) : m_hDC(hDC) {}
  JXDC(const JXDC&) = delete;
  JXDC& operator=(const JXDC&) = delete;
  virtual ~JXDC();

  // Only the screen-compatible form: pDC must be null.
  virtual BOOL CreateCompatibleDC(JXDC* pDC);
  virtual COLORREF SetBkColor(COLORREF colour);
  virtual COLORREF SetTextColor(COLORREF colour);

  JXBitmap* SelectObject(JXBitmap* pBitmap);
  JXBrush* SelectObject(JXBrush* pBrush);

  HDC m_hDC = nullptr;

private:
  JXBitmap* m_pOldBitmap = nullptr;
  JXBrush* m_phOldBrush = nullptr;
  bool m_bMadeHere = false;
};

// The DC of a WM_PAINT: BeginPaint on construction, EndPaint on destruction.
class JXPaintDC : public JXDC {
public:
  explicit JXPaintDC(JXWnd* pWnd);
  ~JXPaintDC() override;

  JXWnd* m_pWnd;
  PAINTSTRUCT m_ps;
};
