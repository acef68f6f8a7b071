#pragma once

#include <cstdint>

// What the program objects ask of the application object (UIApp), its MDI
// frame (UIMDIFrame) and the session controller (JXWinApp), which live in
// higher layers. The application registers one implementation at start; until
// then the objects work without a frame, with no option set and the standard
// grid step.

class UIObject;
class PaletteIconTable;

// The MDI frame as the program objects see it.
class DiagramFrameServices {
public:
  // Messages of the frame's numbering that the program objects send it.
  static constexpr unsigned int kOpenPageMessage = 2027;      // WM_UI_OPENPAGE
  static constexpr unsigned int kBlocksRemovedMessage = 2029; // WM_UI_BLOCKSREMOVED
  // WM_UI_OPENPAGE's wParam that has the frame forget its current block.
  static constexpr uintptr_t kForgetCurrentBlock = static_cast<uintptr_t>(-1);
  // WM_UI_BLOCKSREMOVED's lParam.
  static constexpr intptr_t kBlocksChanged = 1;
  // The status line's priority of progress texts.
  static constexpr int kProgressPriority = 2;

  virtual ~DiagramFrameServices() = default;
  // UIMDIFrame::BroadcastObjectChange: hands the three values to every pane
  // of every page window.
  virtual void BroadcastObjectChange(UIObject* object, int kind, int flags) = 0;
  // UIMDIFrame::UpdateWindowCaptions: page windows show their program's
  // modified flag.
  virtual void UpdateWindowCaptions() = 0;
  // StatusLineChild::SetText: replaces the text unless its priority is lower
  // than the present one.
  virtual void SetStatusLineText(int priority, const char* text, bool updateNow) = 0;
  // Clears the status line and resets its priority to 0.
  virtual void ClearStatusLine() = 0;
};

class DiagramServices {
public:
  // The bit of the option word UIAppOptions that has goto lines auto-routed
  // (OPT_SMART_ROUTING).
  static constexpr uint32_t kSmartRoutingOption = 0x1;
  // The application's grid step in layout units, from its construction on.
  static constexpr int32_t kStandardGridStep = 34;

  virtual ~DiagramServices() = default;
  // UIApp::GetMainFrame: null while the main window is missing or no frame.
  virtual DiagramFrameServices* GetMainFrame() = 0;
  // UIApp::IsOptionSet.
  virtual bool IsOptionSet(uint32_t bit) = 0;
  // UIApp's grid step (layout units).
  virtual int32_t GetGridStep() = 0;
  // The palette icon table over the current block types, built at start;
  // null before.
  virtual PaletteIconTable* GetCurrentIconTable() = 0;
  // The session controller's UpdateCommandUI: command states follow the
  // active application.
  virtual void UpdateCommandUI() = 0;
};

// Registers the implementation and answers the one it replaces; null brings
// back the defaults.
DiagramServices* SetDiagramServices(DiagramServices* services);
DiagramServices& GetDiagramServices();

// The frame's broadcast of a change, when there is a frame.
void BroadcastObjectChange(UIObject* object, int kind, int flags);
// Sends a message of the frame's numbering to the main window, when there is one.
void SendToMainFrame(unsigned int message, uintptr_t wParam, intptr_t lParam);
