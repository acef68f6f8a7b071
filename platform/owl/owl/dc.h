#pragma once

// Device contexts: a plain wrapper, and the owning kinds for painting, a
// window's client area and memory drawing. Each converts to HDC, so any GDI
// call takes it directly.

#include <owl/geometry.h>

namespace owl {

class TWindow;

class TDC {
public:
  explicit TDC(HDC dc) : m_dc(dc) {}
  virtual ~TDC() = default;
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  operator HDC() const { return m_dc; }
  HDC GetHDC() const { return m_dc; }

  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_dc, object); }
  HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_dc, ::GetStockObject(index)); }
  COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_dc, color); }
  COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_dc, color); }
  int SetBkMode(int mode) { return ::SetBkMode(m_dc, mode); }
  int SetROP2(int mode) { return ::SetROP2(m_dc, mode); }
  bool MoveTo(int x, int y) { return ::MoveToEx(m_dc, x, y, nullptr) != FALSE; }
  bool LineTo(int x, int y) { return ::LineTo(m_dc, x, y) != FALSE; }
  bool Rectangle(const TRect& r) { return ::Rectangle(m_dc, r.left, r.top, r.right, r.bottom) != FALSE; }
  bool FillRect(const TRect& r, HBRUSH brush) { return ::FillRect(m_dc, &r, brush) != 0; }
  bool FrameRect(const TRect& r, HBRUSH brush) { return ::FrameRect(m_dc, &r, brush) != 0; }
  bool TextOut(int x, int y, const char* text, int length = -1);
  int DrawText(const char* text, int length, TRect& rect, UINT format) {
    return ::DrawTextA(m_dc, text, length, &rect, format);
  }
  bool GetTextMetrics(TEXTMETRIC& metrics) const { return ::GetTextMetricsA(m_dc, &metrics) != FALSE; }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_dc, index); }
  int SetMapMode(int mode) { return ::SetMapMode(m_dc, mode); }
  bool SetWindowExt(const TSize& extent) { return ::SetWindowExtEx(m_dc, extent.cx, extent.cy, nullptr) != FALSE; }
  bool SetViewportExt(const TSize& extent) { return ::SetViewportExtEx(m_dc, extent.cx, extent.cy, nullptr) != FALSE; }
  bool SetWindowOrg(const TPoint& origin) { return ::SetWindowOrgEx(m_dc, origin.x, origin.y, nullptr) != FALSE; }
  bool DPtoLP(TPoint* points, int count = 1) const { return ::DPtoLP(m_dc, points, count) != FALSE; }
  bool LPtoDP(TPoint* points, int count = 1) const { return ::LPtoDP(m_dc, points, count) != FALSE; }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }

protected:
  TDC() = default;
  HDC m_dc = nullptr;
};

// BeginPaint/EndPaint of a window; Ps holds the paint request.
class TPaintDC : public TDC {
public:
  explicit TPaintDC(HWND hWnd);
  explicit TPaintDC(TWindow& window);
  ~TPaintDC() override;
  PAINTSTRUCT Ps{};

private:
  HWND m_hWnd;
};

// The client area of a window, released on destruction.
class TClientDC : public TDC {
public:
  explicit TClientDC(HWND hWnd);
  ~TClientDC() override;

private:
  HWND m_hWnd;
};

// A memory DC, compatible with the screen or with another DC. A bitmap
// selected with SelectObject is selected out again on destruction.
class TMemoryDC : public TDC {
public:
  TMemoryDC();
  explicit TMemoryDC(HDC compatibleWith);
  ~TMemoryDC() override;
  HGDIOBJ SelectObject(HBITMAP bitmap);
  using TDC::SelectObject;

private:
  HGDIOBJ m_originalBitmap = nullptr;
};

} // namespace owl
