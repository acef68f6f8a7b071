#pragma once

// A desk for the block palette: a frame window with an MDI client, a page
// window with canvas windows of class "UIOBJECTCHILD", the frame's view and a
// palette manager, and mouse messages delivered as the system delivers them.

#include <FoundationDoubles.h>
#include <JXMainFrame.h>
#include <JXPaletteManager.h>

#include <memory>
#include <string>
#include <vector>

// The application services of the palette: the frame view, and a record of
// command-state refreshes and cursor changes.
class PaletteServices : public AppServicesDouble {
public:
  explicit PaletteServices(JXMainFrame* view) : m_pView(view) {}
  JXMainFrame* GetFrameWindow() override { return m_pView; }
  void UpdateCommandUI() override { ++commandUpdates; }
  void SetArrowCursor() override { cursors.push_back("arrow"); }
  void SetNoCursor() override { cursors.push_back("no"); }

  int commandUpdates = 0;
  std::vector<std::string> cursors;

private:
  JXMainFrame* m_pView;
};

// What a test window received.
struct ReceivedMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  POINT point; // the signed words of lParam
};

// A window of a registered test class that records every message of interest.
class RecordingWindow {
public:
  RecordingWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, DWORD exStyle = 0);
  ~RecordingWindow();
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;

  HWND Handle() const { return m_hWnd; }
  std::vector<ReceivedMessage> Received(UINT msg) const;
  void Clear() { m_received.clear(); }
  // The canvas moves WM_UI_SNAPPOINT's point down to multiples of this step; 0 leaves it.
  int snapStep = 0;

private:
  static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND m_hWnd;
  std::vector<ReceivedMessage> m_received;
};

constexpr const char* kDeskFrameClass = "PaletteDeskFrame";
constexpr const char* kDeskPlainClass = "PaletteDeskWindow";
constexpr const char* kDeskCanvasClass = "UIOBJECTCHILD";

// Frame at (frameX, frameY), 900 x 650; the MDI client fills its client area;
// the page window fills the client; the canvas and a second, foreign child
// (a ruler) lie in the page window.
class PaletteDesk {
public:
  static constexpr int kFrameWidth = 900;
  static constexpr int kFrameHeight = 650;
  static constexpr RECT kCanvasRect{260, 20, 660, 360};
  static constexpr RECT kRulerRect{260, 380, 660, 420};

  explicit PaletteDesk(int frameX = 40, int frameY = 30);
  ~PaletteDesk();

  HWND Frame() const { return frame->Handle(); }
  HWND Client() const { return client->Handle(); }
  HWND Page() const { return page->Handle(); }
  HWND Canvas() const { return canvas->Handle(); }
  // The frame's client size, as the frame hands it to OnFrameSize.
  SIZE FrameClientSize() const;
  // A window's rectangle in the frame's client coordinates.
  RECT InFrame(HWND hWnd) const;
  static RECT OnScreen(HWND hWnd);

  std::unique_ptr<RecordingWindow> frame;
  std::unique_ptr<RecordingWindow> client;
  std::unique_ptr<RecordingWindow> page;
  std::unique_ptr<RecordingWindow> canvas;
  std::unique_ptr<RecordingWindow> ruler;
  JXMainFrame view;
  std::unique_ptr<JXTabPaletteMgr> manager;
  std::unique_ptr<PaletteServices> services;
};

// Sends a mouse message where the system would route it: to the window that
// holds the capture, else to the window under the point, with the point in
// that window's client coordinates. Answers the window.
HWND SendMouse(UINT msg, POINT screen, WPARAM keys = 0);
// Posts a mouse message to the window with the point in its client coordinates.
void PostMouse(HWND target, UINT msg, POINT screen, WPARAM keys = 0);
// Runs the messages that are waiting.
void PumpMessages();
