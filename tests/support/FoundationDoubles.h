#pragma once

// Doubles and helpers for tests of the editor foundation's windows, drawing
// and named resources.

#include <JXAppServices.h>
#include <windows.h>

#include <string>
#include <vector>

// Stands in for the application object, its frame and the session controller
// while alive: answers the modules it is given and records status texts.
class AppServicesDouble : public JXAppServices, public JXFrameServices {
public:
  AppServicesDouble();
  ~AppServicesDouble() override;
  AppServicesDouble(const AppServicesDouble&) = delete;
  AppServicesDouble& operator=(const AppServicesDouble&) = delete;

  HINSTANCE GetProgramInstance() override { return programInstance; }
  HINSTANCE GetBitmapModule() override { return bitmapModule; }
  JXFrameServices* GetMainFrame() override { return hasFrame ? this : nullptr; }
  void SetStatusText(const char* text, BOOL warn) override;

  HINSTANCE programInstance;
  HINSTANCE bitmapModule = nullptr;
  bool hasFrame = true;
  struct StatusText {
    std::string text;
    BOOL warn;
  };
  std::vector<StatusText> statusTexts;

private:
  JXAppServices* m_previous;
};

// Makes the window the application's main window while alive.
class ScopedMainWindow {
public:
  explicit ScopedMainWindow(HWND window);
  ~ScopedMainWindow();
  ScopedMainWindow(const ScopedMainWindow&) = delete;
  ScopedMainWindow& operator=(const ScopedMainWindow&) = delete;
};

// A top-level window to parent test windows, destroyed with the object.
class TestTopWindow {
public:
  TestTopWindow(int width = 400, int height = 300);
  ~TestTopWindow();
  TestTopWindow(const TestTopWindow&) = delete;
  TestTopWindow& operator=(const TestTopWindow&) = delete;
  HWND Handle() const { return m_hWnd; }
  void Forget() { m_hWnd = nullptr; }

private:
  HWND m_hWnd;
};

// A 32-bit top-down memory bitmap selected into its own DC, to draw into and
// read pixels back from.
class PixelCanvas {
public:
  PixelCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  HDC DC() const { return m_hDC; }
  COLORREF At(int x, int y) const;
  int Width() const { return m_width; }
  int Height() const { return m_height; }

private:
  int m_width;
  int m_height;
  HDC m_hDC;
  HBITMAP m_hBitmap;
  HGDIOBJ m_hOld;
  DWORD* m_pBits = nullptr;
};

// The pixel of a bitmap that no DC holds.
COLORREF PixelOfBitmap(HBITMAP bitmap, int x, int y);
