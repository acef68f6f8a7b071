#pragma once

#include <windows.h>

// Scoped GDI helpers of the base library: whatever they take is given back on
// every way out.

// The screen's DC.
class ScreenDC {
public:
  ScreenDC() : m_hDC(GetDC(nullptr)) {}
  ~ScreenDC() {
    if (m_hDC)
      ReleaseDC(nullptr, m_hDC);
  }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  operator HDC() const { return m_hDC; }

private:
  HDC m_hDC;
};

// A screen-compatible memory DC with one bitmap selected into it.
class MemoryDC {
public:
  explicit MemoryDC(HBITMAP bitmap) : m_hDC(CreateCompatibleDC(nullptr)) {
    if (m_hDC)
      m_hOld = SelectObject(m_hDC, bitmap);
  }
  ~MemoryDC() {
    if (m_hDC) {
      SelectObject(m_hDC, m_hOld);
      DeleteDC(m_hDC);
    }
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  operator HDC() const { return m_hDC; }

private:
  HDC m_hDC;
  HGDIOBJ m_hOld = nullptr;
};

// Text and background colours of a DC, restored on scope exit.
class DCColours {
public:
  DCColours(HDC dc, COLORREF text, COLORREF background)
      : m_hDC(dc), m_text(SetTextColor(dc, text)), m_background(SetBkColor(dc, background)) {}
  ~DCColours() {
    SetTextColor(m_hDC, m_text);
    SetBkColor(m_hDC, m_background);
  }
  DCColours(const DCColours&) = delete;
  DCColours& operator=(const DCColours&) = delete;

private:
  HDC m_hDC;
  COLORREF m_text;
  COLORREF m_background;
};
