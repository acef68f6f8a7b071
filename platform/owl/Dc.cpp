/*
 * Ties device contexts to object lifetime: each constructor obtains one and the matching
 * destructor gives it back the way it was obtained.
 */
#include <owl/dc.h>

#include <owl/window.h>

#include <cstring>

namespace owl {

bool TDC::TextOut(int x, int y, const char* text, int length) {
  if (text == nullptr)
    return false;
  // A negative length means the text ends at its terminator.
  if (length < 0)
    length = static_cast<int>(std::strlen(text));
  return ::TextOutA(m_dc, x, y, text, length) != FALSE;
}

TPaintDC::TPaintDC(HWND hWnd) : m_hWnd(hWnd) { m_dc = ::BeginPaint(hWnd, &Ps); }

TPaintDC::TPaintDC(TWindow& window) : TPaintDC(window.HWindow) {}

TPaintDC::~TPaintDC() { ::EndPaint(m_hWnd, &Ps); }

TClientDC::TClientDC(HWND hWnd) : m_hWnd(hWnd) { m_dc = ::GetDC(hWnd); }

TClientDC::~TClientDC() {
  if (m_dc != nullptr)
    ::ReleaseDC(m_hWnd, m_dc);
}

TMemoryDC::TMemoryDC() { m_dc = ::CreateCompatibleDC(nullptr); }

TMemoryDC::TMemoryDC(HDC compatibleWith) { m_dc = ::CreateCompatibleDC(compatibleWith); }

TMemoryDC::~TMemoryDC() {
  if (m_dc == nullptr)
    return;
  // A bitmap can't be deleted while selected, so the first one goes back in and the caller's
  // bitmap is released.
  if (m_originalBitmap != nullptr)
    ::SelectObject(m_dc, m_originalBitmap);
  ::DeleteDC(m_dc);
}

HGDIOBJ TMemoryDC::SelectObject(HBITMAP bitmap) {
  HGDIOBJ previous = ::SelectObject(m_dc, bitmap);
  if (m_originalBitmap == nullptr)
    m_originalBitmap = previous;
  return previous;
}

} // namespace owl
