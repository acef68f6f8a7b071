#pragma once

#include "Preferences.h"

#include <DiagramServices.h>
#include <JXAppServices.h>
#include <owl/owl.h>

#include <memory>
#include <string>
#include <vector>

class ClipboardProgram;
class EditMDI;
class EditChild;
class PaletteIconTable;
class PaletteMDI;
class IconBoxChild;
class Page;
class PowerBlock;
class Program;
class ProgramWindows;
class StatusLineChild;
class TConflictResolveObj;
class ProgramWindowLink;
class JXMainFrame;
class JXTabPaletteMgr;
struct ToolBarDescriptor;

// What the application object hands the frame: the tool bar's layout.
struct FrameLayoutDescriptor {
  const ToolBarDescriptor* toolBar;
};

// The editor's main window: an MDI frame with the menu "MAINMENU", the tool
// bar at the top, the status line at the bottom and the MDI client between.
class UIMDIFrame : public TMDIFrame, public JXFrameServices, public DiagramFrameServices {
public:
  UIMDIFrame(TMDIClient& client, const FrameLayoutDescriptor* layout, TModule* module,
             const PreferencesFile& preferences = PreferencesFile());
  ~UIMDIFrame() override;

  const char* GetClassName() override { return "UIFRAME"; }
  void GetWindowClass(WNDCLASS& wndClass) override;
  void SetupWindow() override;
  bool CanClose() override;
  // After every window agreed to close: each program's application is closed.
  void CloseEveryApplication();
  bool IdleAction(long idleCount) override { return TFrameWindow::IdleAction(idleCount); }

  // Status line: timed texts stay four seconds against ordinary ones.
  void SetStatusText(const char* text, BOOL timed) override;
  void SetStatusTextById(UINT id, bool timed);

  // The program objects' view of the frame and its page windows.
  void BroadcastObjectChange(UIObject* object, int kind, int flags) override;
  void UpdateWindowCaptions() override;
  void SetActiveProgram(Program* program) override;
  void SetActivePage(Page* page) override;
  void BlockDestroyed(PowerBlock& block) override;
  // The block the page requests made current, or null.
  PowerBlock* GetCurrentBlock() const;
  Program* GetActiveProgram() override { return m_pActiveProgram; }
  void ActivatePageWindow(EditMDI* window) override;
  EditMDI* FindPageWindow(Page* page) override;
  EditMDI* CreateProgramWindow(Program* program, Page* page) override;
  void PageWindowClosed(EditMDI* window) override;
  bool IsClosing() override { return m_bClosing; }
  void SetStatusLineText(int priority, const char* text, bool updateNow) override;
  void ClearStatusLine() override;
  // Menu check marks, found in the popups of the menu bar.
  void CheckMenuCommand(UINT id, bool check);
  bool IsMenuCommandChecked(UINT id);

  StatusLineChild* GetStatusLine() const { return m_pStatusLine; }
  IconBoxChild* GetToolBarWindow() const { return m_pToolBar; }
  const RecentPrograms& GetRecentPrograms() const { return m_recent; }
  // The recent-programs list: entries "name|ID|volume", item k the command
  // CM_RECENT_PROGRAM_1 + k - 1 at the end of the File menu. No entry
  // rebuilds the items from the entries.
  void AddRecentProgram(const char* entry);
  void MoveRecentProgramToTop(int position);
  // 1 when the entry was on the list and is removed.
  int RemoveRecentProgram(const char* entry);
  const char* RecentProgramPath(int position) const;
  HMENU GetFileMenu();
  // The page-grid cell cache that the canvas fills.
  int32_t m_nGridCellWidth = 0;
  int32_t m_nGridCellHeight = 0;
  void GetCachedPageSize(int32_t& width, int32_t& height) override;

  // The open page windows in the order of opening, the active one (the MDI
  // client's active child when it is a page window) and the active page.
  const std::vector<EditMDI*>& GetPageWindows() const { return m_pageWindows; }
  bool HoldsPageWindow(const EditMDI* window) const;
  EditMDI* GetActivePageWindow() override;
  EditChild* GetActiveCanvas();
  // The program clipboard, made with the main window and kept with it.
  ClipboardProgram* GetClipboard();
  // The program clipboard when it was made; null before.
  ClipboardProgram* ExistingClipboard() const { return m_pClipboard.get(); }
  // The paste's name conflicts, decided by a TConflictResolveObj.
  int ResolvePasteConflicts(Program* program) override;
  // The decisions of the last resolution, kept for the item pastes that
  // follow it; null when that paste had no conflicts.
  TConflictResolveObj* GetPasteResolution() { return m_pPasteResolution.get(); }
  Page* GetActivePage() const { return m_pActivePage; }

  // A program's layout file shown in a page window on its main page: 0 when
  // it is shown, 1 when the file could not be read (the reader said why).
  int OpenProgramFile(const char* path);
  // Reads the file and opens its main page; null after the reader reported why.
  Program* LoadAndShowProgram(const char* path);
  // 1 when the active page window's program was written, 0 otherwise.
  int SaveActiveProgram();
  // The editor must end on a fault (reason): one question offers to save
  // every modified program that has a file; without any, the reason alone.
  void OfferSaveBeforeEnding(const char* reason);

  // Palette windows: the model behind the block palette, without a screen
  // window. The main one ("Blocks") is the frame's palette window.
  PaletteMDI* CreatePaletteWindow(PaletteIconTable* table, bool isMain);
  void RemovePaletteWindow(PaletteMDI* window) override;
  PaletteMDI* GetPaletteWindow() const { return m_pPaletteWindow; }
  bool HasPaletteWindow() override { return m_pPaletteWindow != nullptr; }

  // The block name dialog and the context menus of the canvases.
  int RunNameBlockDialog(owl::TWindow* parent, char* name, int nameSize, const char* caption, int mode) override;
  void RunConfigureBlockDialog(owl::TWindow* parent, PowerBlock& block) override;
  void ShowBlockContextMenu(PowerBlock* block, const POINT& screenPoint) override;
  void ShowApplicationContextMenu(const POINT& screenPoint) override;
  void SetPaletteProgram(Program* program) override;
  // Code 6 rebinds the palette window around the program's change; a
  // palette shown again gets its tabs.
  void ChangePaletteGroups(Program& program, int16_t value);
  void FillPaletteGroupTabs();

  // The page and palette windows' side of the frame's notifications and
  // requests; null brings back the frame's own.
  void SetProgramWindowLink(ProgramWindowLink* link);
  // The base library's view of this frame and the block palette beside the
  // MDI client (from SetupWindow on).
  JXMainFrame* GetFrameView() const { return m_pFrameView.get(); }
  JXTabPaletteMgr* GetPaletteManager() const { return m_pPaletteManager.get(); }
  bool IsPaletteShown() const;

  // Window messages
  void EvClose();
  void EvDestroy();
  void EvSize(unsigned sizeType, TSize& size);
  void EvGetMinMaxInfo(MINMAXINFO& info);
  void EvTimer(unsigned timerId);
  bool EvSetCursor(HWND hWndCursor, unsigned hitTest, unsigned mouseMsg);
  void EvActivateApp(bool active, DWORD threadId);
  void EvNCMouseMove(unsigned hitTest, TPoint& point);
  void EvMenuSelect(unsigned item, unsigned flags, HMENU hMenu);
  bool IsOutputsPopup(HMENU hPopup) const;
  void EvInitMenuPopup(HMENU hPopup, unsigned index, bool sysMenu);
  TResult EvRelayout(TParam1, TParam2);
  // Sent from inside the model library's own calls: nothing may unwind into
  // it, so a failure is kept for the message loop to report.
  TResult EvModelNotify(TParam1 code, TParam2 data) noexcept;
  void HandleModelNotify(int32_t code, TParam2 data);
  TResult EvKind(TParam1, TParam2);
  TResult EvOpenPage(TParam1, TParam2);
  TResult EvOpenProgram(TParam1, TParam2);
  TResult EvBlocksRemoved(TParam1, TParam2);
  TResult EvArrange(TParam1, TParam2);
  TResult EvSelectGroup(TParam1, TParam2);
  TResult EvGetCanvas(TParam1, TParam2);

  // File and application commands
  void CmFileNew();
  void CmFileOpen();
  void CmFileSave();
  void CmFileSaveAs();
  void CmFileClose();
  void CmImport();
  void CmRemoveImport();
  void CmExport();
  void CmUndoExport();
  void CmDeleteApplication();
  void CmLocks();
  void CmApplicationProperties();
  void CmAutoSaveOptions();
  void CmAbout();
  void CmDefineVoiceItems();
  void CmDefineFaxItems();
  void CmPrintFlow();
  void CmPrintSetup();
  void CmPrintVoiceFaxItems();
  void CmPrintBlockDetails();
  void CmPrintSuperBlockReport();
  void CmExit();
  void CmHelpTopics();
  void CmHelpOverview();
  void CmHelpOnHelp();
  void CmTutorial();
  void CmOnlineDocumentation();
  void CmRecentProgram(unsigned id);
  // Editing commands
  void CmEditCut();
  void CmEditCopy();
  void CmEditPaste();
  void CmEditDelete();
  void CmEditRename();
  void CmOutput(unsigned id);
  void CmBlockProperties();
  void CmRerouteLine();
  void CmRerouteAllLines();
  void CmStubRestoreLine();
  void CmCreateTextNote();
  void CmChangeTextNoteFont();
  void CmEditTextNote();
  void CmEscape();
  // View, option and definition commands
  void CmZoomIn();
  void CmZoomOut();
  void CmZoomNormal();
  void CmSetZoom();
  void CmPageUp();
  void CmPageDown();
  void CmPageLeft();
  void CmPageRight();
  void CmKeyUp();
  void CmKeyDown();
  void CmKeyLeft();
  void CmKeyRight();
  void CmKeyHome();
  void CmKeyCtrlHome();
  void CmTogglePalette();
  void CmViewObsoletePalette();
  void CmFullScreen();
  void CmToggleToolBar();
  void CmToggleStatusLine();
  void CmTogglePageGrid();
  void CmToggleSmartRouting();
  void CmToggleLabelStubGotos();
  void CmToggleConfirmPasteDelete();
  void CmToggleAutoName();
  void CmToggleSnapToGrid();
  void CmTogglePrintFrame();
  void CmToggleOldVariableTypes();
  void CmSetDiagLevel(unsigned id);
  void CmSetLogLevel(unsigned id);
  void CmPowerBlockFont();
  void CmPaletteFont();
  void CmDefaultTextNoteFont();
  void CmNewSuperBlock();
  void CmViewSuperBlocks();
  void CmViewVerificationBlocks();
  void CmDefineSuperBlocks();
  void CmDefineVerificationBlocks();
  void CmSuperBlockComment();
  void CmProgramComment();
  void CmFindPowerBlocks();
  void CmDefineStructures();
  void CmDefineDllFunctions();
  void CmDefineCustomPowerBlock();
  void CmBuildLibrary();

private:
  // The commands' common check: without an active page window, string 33
  // as a timed message and the warning sound.
  bool RequireActivePageWindow();
  bool RequireActiveProgram();
  // Flips the option and its menu mark; true when the option changed.
  bool ToggleOption(UINT commandId, uint32_t option);
  // The active canvas with any note edit ended, after the common check.
  EditChild* CanvasForCommand();
  void ApplyZoom(EditChild& canvas, int percent, int step);
  // A bar below 0 scrolls both bars to the start; while a note is edited
  // the key (when not 0) goes to its editor instead.
  void ScrollActiveCanvas(int bar, int direction, int amount, UINT noteKey);
  // Every page window takes the present fonts and options.
  void RefreshAllPageWindows();
  void ChooseNamedFont(const char* name);
  void ViewPages(uint32_t pageType);
  void DefinePages(uint32_t pageType);
  void FillLevelPopup(HMENU hPopup, const UINT* ids, int count, bool (*checked)(UINT));
  void ShowPalette();
  // The palette's drag images follow the active canvas's zoom.
  void ResizePaletteImages(int zoom);
  void ReportMissingCanvas();
  // After an open: the active canvas takes the zoom its application keeps.
  void RestoreActiveZoom();
  void SetRecentItemTexts();
  void AppendRecentItem(int position);
  // The palette window follows the active program.
  void BindPaletteWindow(Program* program);
  void RefreshPaletteTabs(int tabIndex);
  // The editing commands' checks and steps.
  EditChild* RequireActiveCanvas();
  PowerBlock* RequireOneSelectedBlock(EditChild& canvas);
  bool OptionIsOn(uint32_t option) const;
  // False when the confirmation was answered No.
  bool DeleteSelection(EditChild& canvas);
  // False when nothing was copied or the copy failed.
  bool CopyToClipboard(EditChild& canvas, bool cut);

  const FrameLayoutDescriptor* m_pLayout;
  PreferencesFile m_preferences;
  StatusLineChild* m_pStatusLine;
  IconBoxChild* m_pToolBar;
  ProgramWindowLink* m_pWindows = nullptr;
  std::vector<EditMDI*> m_pageWindows;
  std::vector<PaletteMDI*> m_paletteWindows;
  PaletteMDI* m_pPaletteWindow = nullptr;
  Program* m_pActiveProgram = nullptr;
  Page* m_pActivePage = nullptr;
  std::unique_ptr<JXMainFrame> m_pFrameView;
  std::unique_ptr<JXTabPaletteMgr> m_pPaletteManager;
  std::unique_ptr<ProgramWindows> m_pOwnWindows;
  RecentPrograms m_recent;
  bool m_bClosing = false;
  std::unique_ptr<ClipboardProgram> m_pClipboard;
  std::unique_ptr<TConflictResolveObj> m_pPasteResolution;

  DECLARE_RESPONSE_TABLE(UIMDIFrame);
};
