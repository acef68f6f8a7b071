#pragma once

#include <windows.h>

#include <cstdint>

// What the program objects ask of the application object (UIApp), its MDI
// frame (UIMDIFrame) and the session controller (JXWinApp), which live in
// higher layers. The application registers one implementation at start; until
// then the objects work without a frame, with no option set and the standard
// grid step.

namespace owl {
class TWindow;
}
class EditChild;
class EditMDI;
class Page;
class PowerBlock;
class PaletteIconTable;
class PaletteMDI;
class Program;
class UIObject;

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
  // WM_UI_ARRANGE and its request that lays the windows out around a moved
  // or resized palette window.
  static constexpr unsigned int kArrangeMessage = 2031;
  static constexpr uintptr_t kArrangePalette = 3;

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

  // The page windows. A frame that keeps none answers as these defaults do.
  // UIMDIFrame::SetActiveProgram and SetActivePage (null clears).
  virtual void SetActiveProgram(Program* program) {}
  virtual void SetActivePage(Page* page) {}
  // The block is being destroyed: whatever refers to it forgets it.
  virtual void BlockDestroyed(PowerBlock& block) {}
  // The frame's active program, or null.
  virtual Program* GetActiveProgram() { return nullptr; }
  // UIMDIFrame::ActivatePageWindow: brings the window forward and activates it.
  virtual void ActivatePageWindow(EditMDI* window) {}
  // UIMDIFrame::FindPageWindow: the window that shows the page, or null.
  virtual EditMDI* FindPageWindow(Page* page) { return nullptr; }
  // UIMDIFrame::CreateProgramWindow: opens a window on the page of the program.
  virtual EditMDI* CreateProgramWindow(Program* program, Page* page) { return nullptr; }
  // UIMDIFrame::PageWindowClosed: a page window is going.
  virtual void PageWindowClosed(EditMDI* window) {}
  // The closing flag: set while the frame asks every page window whether it may close.
  virtual bool IsClosing() { return false; }
  // UIMDIFrame::RemovePaletteWindow: a palette window is going.
  virtual void RemovePaletteWindow(PaletteMDI* window) {}

  // UIMDIFrame::WindowAtPoint: the framework window under the screen point,
  // or null when the window there is none. The default finds the innermost
  // window under the point and the framework object bound to it.
  virtual owl::TWindow* WindowAtPoint(const POINT& screenPoint);
  // The frame's active page window, or null.
  virtual EditMDI* GetActivePageWindow() { return nullptr; }
  // The page-size cache: the printed page's width and height in layout
  // units, both 0 while printing has not computed them.
  virtual void GetCachedPageSize(int32_t& width, int32_t& height) { width = height = 0; }
  // JXPBCtxtMenu and JXUserAppCtxtMenu, shown at the screen point.
  virtual void ShowBlockContextMenu(PowerBlock* block, const POINT& screenPoint) {}
  virtual void ShowApplicationContextMenu(const POINT& screenPoint) {}
  // TNamePBDialog (parent, name buffer, caption, mode) run modally: IDOK with
  // the name in the buffer, kDialogNotCreated when it could not be made.
  static constexpr int kDialogNotCreated = -1;
  virtual int RunNameBlockDialog(owl::TWindow* parent, char* name, int nameSize, const char* caption, int mode) {
    return IDCANCEL;
  }
  // TConfigurePBDialog on the block, run modally: its output groups
  // expanded and collapsed.
  virtual void RunConfigureBlockDialog(owl::TWindow* parent, PowerBlock& block) {}
  // The name conflicts between the program clipboard and the program
  // (vokGetAllNameConflicts into a TConflictResolveObj), resolved with the
  // user: 1 when there are none or all were resolved; anything else stops
  // the paste. The resolution stays with the frame for the item pastes.
  virtual int ResolvePasteConflicts(Program* program) { return 1; }
  // The palette window: whether it exists, and PaletteMDI::SetProgram on it.
  virtual bool HasPaletteWindow() { return false; }
  virtual void SetPaletteProgram(Program* program) {}
};

// The program clipboard (ClipboardProgram) as the canvas pastes it.
class DiagramClipboardServices {
public:
  virtual ~DiagramClipboardServices() = default;
  // The clipboard holds an End block.
  virtual bool HoldsEndBlock() { return false; }
  // Sets the paste point (layout units) and pastes blocks, pages, gotos and
  // notes (ClipboardProgram::Paste (page, canvas, 0)); 0 when it pasted none.
  virtual int Paste(Page* page, EditChild* canvas, int32_t x, int32_t y) { return 0; }
  // The clipboard's text-note paste, when the program paste answered 0.
  virtual int PasteTextNotes(Page* page, EditChild* canvas, int32_t x, int32_t y) { return 0; }
};

// The session controller (JXWinApp) as the page windows see it.
class DiagramSessionServices {
public:
  virtual ~DiagramSessionServices() = default;
  // JXWinApp::FileSave: saves the active application; 0 on success.
  virtual int FileSave() = 0;
  // JXWinApp::FileClose: closes the active application on the server.
  virtual int FileClose() = 0;
  // The item pastes that precede a program paste, in this order, after the
  // frame resolved the name conflicts.
  virtual void PasteVoiceItems() {}
  virtual void PasteFaxItems() {}
  virtual void PasteImports() {}
  virtual void PasteResPermLists() {}
};

class DiagramServices {
public:
  // The bit of the option word UIAppOptions that has goto lines auto-routed
  // (OPT_SMART_ROUTING).
  static constexpr uint32_t kSmartRoutingOption = 0x1;
  // OPT_SNAP_TO_GRID: dropped and pasted points go on the grid.
  static constexpr uint32_t kSnapToGridOption = 0x20;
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
  // The session controller; null while there is none.
  virtual DiagramSessionServices* GetSessionController() { return nullptr; }

  // OPT_AUTO_NAME: a block dropped from the palette takes a default name.
  static constexpr uint32_t kAutoNameOption = 0x400;
  // OPT_LABEL_STUB_GOTOS: stubs made with the right button show the target's name.
  static constexpr uint32_t kLabelStubGotosOption = 0x10;
  // OPT_PRINT_GRID: the printed pages' edges are drawn on the canvas.
  static constexpr uint32_t kPrintGridOption = 0x100;

  // JXWinApp::SetCrossCursor, SetArrowCursor and SetWaitCursor.
  virtual void SetCrossCursor();
  virtual void SetArrowCursor();
  virtual void SetWaitCursor();
  // The program clipboard; the default holds nothing and pastes nothing.
  virtual DiagramClipboardServices* GetProgramClipboard();
};

// Registers the implementation and answers the one it replaces; null brings
// back the defaults.
DiagramServices* SetDiagramServices(DiagramServices* services);
DiagramServices& GetDiagramServices();

// The frame's broadcast of a change, when there is a frame.
void BroadcastObjectChange(UIObject* object, int kind, int flags);
// Sends a message of the frame's numbering to the main window, when there is one.
void SendToMainFrame(unsigned int message, uintptr_t wParam, intptr_t lParam);
