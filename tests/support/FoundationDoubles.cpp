/*
 * Test values take the place of the application's services and main window, and small windows and
 * bitmaps are supplied to draw on. The services double restores what it replaced, while the main
 * window hook is simply cleared. PixelCanvas draws through GDI but reads its pixels straight from
 * the bitmap's memory.
 */
#include "FoundationDoubles.h"

#include <AppMainWindow.h>

namespace {

HWND g_mainWindow = nullptr;
HWND MainWindowOfTest() { return g_mainWindow; }

} // namespace

// m_previous is declared last, so the other members are built before the object is registered.
AppServicesDouble::AppServicesDouble()
    : programInstance(GetModuleHandleA(nullptr)), m_previous(JXSetAppServices(this)) {}

AppServicesDouble::~AppServicesDouble() { JXSetAppServices(m_previous); }

void AppServicesDouble::SetStatusText(const char* text, BOOL warn) { statusTexts.push_back({text ? text : "", warn}); }

ScopedMainWindow::ScopedMainWindow(HWND window) {
  g_mainWindow = window;
  JXSetMainWindowSource(&MainWindowOfTest);
}

ScopedMainWindow::~ScopedMainWindow() {
  g_mainWindow = nullptr;
  JXSetMainWindowSource(nullptr);
}

TestTopWindow::TestTopWindow(int width, int height)
    : m_hWnd(CreateWindowExA(0, "STATIC", "test", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr)) {}

TestTopWindow::~TestTopWindow() {
  // A test may already have destroyed the window.
  if (m_hWnd && IsWindow(m_hWnd))
    DestroyWindow(m_hWnd);
}

PixelCanvas::PixelCanvas(int width, int height, COLORREF fill)
    : m_width(width), m_height(height), m_hDC(CreateCompatibleDC(nullptr)) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first, so pixel (x, y) lies at y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  m_hBitmap = CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_pBits = static_cast<DWORD*>(bits);
  m_hOld = SelectObject(m_hDC, m_hBitmap);
  HBRUSH brush = CreateSolidBrush(fill);
  RECT all{0, 0, width, height};
  FillRect(m_hDC, &all, brush);
  DeleteObject(brush);
}

PixelCanvas::~PixelCanvas() {
  // A bitmap still selected into a DC cannot be deleted.
  SelectObject(m_hDC, m_hOld);
  DeleteObject(m_hBitmap);
  DeleteDC(m_hDC);
}

COLORREF PixelCanvas::At(int x, int y) const {
  // GDI may batch drawing calls; they must finish before the memory is read.
  GdiFlush();
  DWORD p = m_pBits[y * m_width + x];
  // The DIB holds 0x00RRGGBB and COLORREF 0x00BBGGRR: 0x00FF8000 becomes 0x000080FF.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

COLORREF PixelOfBitmap(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  COLORREF colour = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return colour;
}
