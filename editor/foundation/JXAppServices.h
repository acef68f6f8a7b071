#pragma once

#include <windows.h>

class JXMainFrame;

// What the base library asks of the application object (UIApp), its MDI frame
// (UIMDIFrame) and the session controller (JXWinApp), which live in higher
// layers. They register one implementation at start; until then the base
// library works with the program's own module, no bitmap module and no frame.

// The MDI frame as the base library sees it.
class JXFrameServices {
public:
  virtual ~JXFrameServices() = default;
  // UIMDIFrame::SetStatusText: warn shows the text at the timed priority.
  virtual void SetStatusText(const char* text, BOOL warn) = 0;
};

class JXAppServices {
public:
  virtual ~JXAppServices() = default;
  // JXWinApp::m_hInstance: the module whose bitmaps, icons and templates the
  // editor loads.
  virtual HINSTANCE GetProgramInstance() = 0;
  // UIApp's bitmap resource module "jxbmp.dll"; null when it is not loaded.
  virtual HINSTANCE GetBitmapModule() = 0;
  // UIApp::GetMainFrame: the main window as the MDI frame; null while the
  // main window is missing or of another kind.
  virtual JXFrameServices* GetMainFrame() = 0;
  // JXWinApp::GetFrameWindow: the JXMainFrame view of the MDI frame; null
  // before the frame is built.
  virtual JXMainFrame* GetFrameWindow() { return nullptr; }
  // UpdateCommandUI: recomputes the command states and updates the menu and
  // the tool bar.
  virtual void UpdateCommandUI() {}
  // JXWinApp::SetArrowCursor and JXWinApp::SetNoCursor.
  virtual void SetArrowCursor();
  virtual void SetNoCursor();
};

// Registers the implementation and answers the one it replaces; null brings
// back the defaults.
JXAppServices* JXSetAppServices(JXAppServices* services);
JXAppServices& JXGetAppServices();
