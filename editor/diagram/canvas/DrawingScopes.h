#pragma once

#include <windows.h>

// Scoped selections into a device context: whatever was selected before comes
// back on every way out.

// A pen selected into a DC for as long as the guard lives.
class UsePen {
public:
  UsePen(HDC dc, HPEN pen) : m_hDC(dc), m_hPrevious(pen ? SelectObject(dc, pen) : nullptr) {}
  ~UsePen() {
    if (m_hPrevious)
      SelectObject(m_hDC, m_hPrevious);
  }
  UsePen(const UsePen&) = delete;
  UsePen& operator=(const UsePen&) = delete;

private:
  HDC m_hDC;
  HGDIOBJ m_hPrevious;
};

// A font selected into a DC; a null font selects nothing.
class UseFont {
public:
  UseFont(HDC dc, HFONT font) : m_hDC(dc), m_hPrevious(font ? SelectObject(dc, font) : nullptr) {}
  ~UseFont() {
    if (m_hPrevious)
      SelectObject(m_hDC, m_hPrevious);
  }
  UseFont(const UseFont&) = delete;
  UseFont& operator=(const UseFont&) = delete;

private:
  HDC m_hDC;
  HGDIOBJ m_hPrevious;
};

// A GDI object made for one drawing and deleted afterwards.
template <class Handle> class OwnedGdiObject {
public:
  explicit OwnedGdiObject(Handle handle) : m_handle(handle) {}
  ~OwnedGdiObject() {
    if (m_handle)
      DeleteObject(m_handle);
  }
  OwnedGdiObject(const OwnedGdiObject&) = delete;
  OwnedGdiObject& operator=(const OwnedGdiObject&) = delete;
  operator Handle() const { return m_handle; }

private:
  Handle m_handle;
};

using OwnedPen = OwnedGdiObject<HPEN>;
using OwnedBrush = OwnedGdiObject<HBRUSH>;
using OwnedBitmap = OwnedGdiObject<HBITMAP>;

// Background mode and text colour of a DC, restored on scope exit.
class TextLook {
public:
  TextLook(HDC dc, int bkMode, COLORREF text)
      : m_hDC(dc), m_bkMode(SetBkMode(dc, bkMode)), m_text(SetTextColor(dc, text)), m_background(GetBkColor(dc)) {}
  TextLook(HDC dc, int bkMode, COLORREF text, COLORREF background) : TextLook(dc, bkMode, text) {
    SetBkColor(dc, background);
  }
  ~TextLook() {
    SetBkMode(m_hDC, m_bkMode);
    SetTextColor(m_hDC, m_text);
    SetBkColor(m_hDC, m_background);
  }
  TextLook(const TextLook&) = delete;
  TextLook& operator=(const TextLook&) = delete;

private:
  HDC m_hDC;
  int m_bkMode;
  COLORREF m_text;
  COLORREF m_background;
};
