#pragma once

#include "JXWnd.h"

class JXPaletteManager;
class ObjectChild;

// The base library's view of the editor's MDI frame window: the MDI client,
// the block palette, full-screen mode and the icon drag onto the canvases of
// the active page window. The frame sets m_hWnd and m_hWndMDIClient once its
// window exists; the view never owns either window.
class JXMainFrame : public JXWnd {
public:
  // The only drag mode: the image list's drag image.
  static constexpr int kDragImageMode = 1;

  JXMainFrame() = default;
  ~JXMainFrame() override;

  // The palette's content window; null while the palette is hidden.
  JXWnd* GetPaletteWnd() const;

  // The icon drag; x and y are the cursor's screen coordinates.
  void BeginDrag(HIMAGELIST himl, int x, int y, LPARAM dwData, const POINT* pHotspot, int mode);
  void DragMove(WPARAM keys, int x, int y, ObjectChild* pCanvas);
  void EndDrag(int x, int y, BOOL bFromPalette);

  void ToggleFullScreen();
  BOOL IsFullScreen() const { return m_bFullScreen; }
  const RECT& GetFullScreenRect() const { return m_rcFullScreen; }

  HWND m_hWndMDIClient = nullptr;
  JXPaletteManager* m_pPaletteManager = nullptr;

private:
  // A child window of the page window the drag began over; a canvas window
  // of this thread among them.
  BOOL IsTargetChild(HWND hWnd) const;
  BOOL IsTargetCanvas(HWND hWnd) const;

  int m_nDragMode = 0;
  LPARAM m_dwDragData = 0;
  HWND m_hWndDragTarget = nullptr;
  POINT m_ptDragLast{};
  BOOL m_bFullScreen = FALSE;
  WINDOWPLACEMENT m_wpSaved{};
  RECT m_rcFullScreen{};
};
