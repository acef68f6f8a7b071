#pragma once

#include <CString.h>
#include <windows.h>

class JXDC;
class JXDragWnd;
class JXInnerWnd;
class JXMainFrame;
class JXWnd;

// Owns the block palette: docked at the left edge of the frame's client area
// beside the MDI client, or floating as a tool window. The user moves it by
// its caption, which holds the mouse while the move lasts; released far
// enough left, it docks.
class JXPaletteManager {
public:
  static constexpr int kDockWidth = 213;
  static constexpr int kDockHeight = 200;
  static constexpr POINT kFloatPosition{300, 300};
  static constexpr SIZE kFloatSize{526, 244};
  static constexpr int kGripWidth = 5;
  static constexpr int kInnerInset = 6;

  explicit JXPaletteManager(JXMainFrame* pMainFrame);
  JXPaletteManager(const JXPaletteManager&) = delete;
  JXPaletteManager& operator=(const JXPaletteManager&) = delete;
  virtual ~JXPaletteManager();
  virtual JXInnerWnd* CreateInnerWnd();

  void Show();
  void Hide();
  // Hide, when the frame closes.
  void Close();
  // A press in the caption window starts the move; the caption's mouse
  // messages, in screen coordinates, drive it to its end.
  void TrackMove();
  void TrackMouseMove(POINT cursor);
  void TrackRelease(POINT cursor);
  // Ends a running move without moving: the mouse was taken away.
  void CancelTrack();
  // The palette lost the mouse (it was disabled): the move and a drag from
  // its content end.
  void CancelMode();
  void ToggleDock();
  void Recreate();
  void OnFrameSize(int cx, int cy);
  void OnCaptionSize(int cx, int cy);

  // The content rectangle of the docked caption window.
  static void GetInnerRect(JXWnd* pWnd, RECT* rect);
  static int GetGripWidth() { return kGripWidth; }

  BOOL IsShown() const { return m_pPalette != nullptr; }
  BOOL IsFloating() const { return m_bFloating; }
  BOOL IsTracking() const { return m_bTracking; }
  JXDragWnd* GetPaletteWindow() const { return m_pPalette; }
  JXInnerWnd* GetInnerWnd() const { return m_pInnerWnd; }
  POINT GetFloatPosition() const { return m_ptFloat; }
  SIZE GetFloatSize() const { return m_sizeFloat; }
  SIZE GetDockSize() const { return m_sizeDock; }

private:
  void RegisterPaletteClass();
  void DestroyWindows();
  // The MDI client's rectangle in the frame's client coordinates.
  RECT MDIClientRect() const;
  void MoveMDIClient(const RECT& rect);
  void ProposeOutline(POINT cursor, const RECT& start);
  void DrawOutline(const RECT& outline);
  void EndTracking();
  void ApplyMove(POINT cursor);
  // The replaced caption window goes later: its own handler may still run.
  void RetirePalette(JXDragWnd* palette);

  JXMainFrame* m_pMainFrame;
  JXDragWnd* m_pPalette = nullptr;
  JXInnerWnd* m_pInnerWnd = nullptr;
  CString m_pClassName;
  JXDragWnd* m_pRetiredPalette = nullptr;
  BOOL m_bTracking = FALSE;
  BOOL m_bMoved = FALSE;
  RECT m_rcStart{};
  JXDC* m_pDragDC = nullptr;
  RECT m_rcDrag{};
  BOOL m_bFirstDraw = TRUE;
  POINT m_ptOffset{};
  BOOL m_bFloating = FALSE;
  BOOL m_bFloatTarget = FALSE;
  POINT m_ptFloat = kFloatPosition;
  SIZE m_sizeFloat = kFloatSize;
  POINT m_ptDock{0, 0};
  SIZE m_sizeDock{kDockWidth, kDockHeight};
};

// The palette with a tab per block group over a list of the group's icons.
class JXTabPaletteMgr : public JXPaletteManager {
public:
  using JXPaletteManager::JXPaletteManager;
  JXInnerWnd* CreateInnerWnd() override;
};
