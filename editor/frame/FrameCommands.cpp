/*
 * Routes the frame's menu and tool-bar commands, its private messages and its window messages to
 * handlers, and implements the file, print, help, option and find commands. The response table
 * picks the handler; most file commands then pass straight on to the session, while printing and
 * zoom work on the active canvas and its program. Handlers that need a window or program ask the
 * two Require checks first, which tell the person what is missing. The print commands share a
 * cached page size with the canvases: zero in it means that it must be measured again.
 */
#include "TFindPBDialog.h"
#include "UIMDIFrame.h"
#include <EditChild.h>
#include <EditMDI.h>
#include <Fonts.h>
#include <Printing.h>
#include <Reports.h>
#include <Program.h>
#include <WindowLayout.h>

#include "FrameMessages.h"
#include "HelpPrograms.h"
#include "IconBoxChild.h"
#include "ProgramWindowLink.h"
#include "SessionServices.h"
#include "StatusLineChild.h"
#include "UIApp.h"

#include <JXArgList.h>
#include <JXFaultHandler.h>
#include <JXMainFrame.h>
#include <JXPaletteManager.h>
#include <PaletteMDI.h>
#include <MessageBoxSeam.h>
#include <ProgramFolders.h>
#include <frame_ids.h>
#include <vok/VokApi.h>

#include <shellapi.h>

#include <string>

namespace {

constexpr const char* kHelpFile = "jxqplui.hlp";
// In a WinHelp path the part after the ">" names the help window that shows the topic.
constexpr const char* kHelpFileWindow = "jxqplui.hlp>proc4";
constexpr DWORD kHelpOverviewContext = 10020;

// Looked up at every use and not kept. The result can be null, so each handler tests it and a
// command without a session does nothing.
UISessionServices* Session() { return GetSessionServices(); }

// Joins folder and file with nothing between them, so the folder has to end with a backslash. The
// buffer starts empty: if no folder is written into it, the result is the bare file name.
std::string HelpPath(const char* file) {
  char folder[kPathBufferSize] = "";
  GetHelpDir(folder);
  return std::string(folder) + file;
}

} // namespace

// A command reaches its handler only through an entry here. EV_COMMAND_AND_ID also passes the
// command number, which lets one method serve a range: the ten recent-program entries share
// CmRecentProgram, and 4096 to 4123 share CmOutput with the show-all and hide-all commands. A
// handler for such a range must work out from the number which item was meant.
DEFINE_RESPONSE_TABLE1(UIMDIFrame, TMDIFrame)
// File and application
EV_COMMAND(CM_FILE_NEW, CmFileNew), EV_COMMAND(CM_FILE_OPEN, CmFileOpen), EV_COMMAND(CM_FILE_SAVE, CmFileSave),
    EV_COMMAND(CM_FILE_SAVE_AS, CmFileSaveAs), EV_COMMAND(CM_FILE_CLOSE, CmFileClose),
    EV_COMMAND(CM_FILE_IMPORT, CmImport), EV_COMMAND(CM_FILE_REMOVE_IMPORT, CmRemoveImport),
    EV_COMMAND(CM_FILE_EXPORT, CmExport), EV_COMMAND(CM_FILE_UNDO_EXPORT, CmUndoExport),
    EV_COMMAND(CM_FILE_DELETE, CmDeleteApplication), EV_COMMAND(CM_FILE_LOCKS, CmLocks),
    EV_COMMAND(CM_FILE_PROPERTIES, CmApplicationProperties), EV_COMMAND(CM_AUTO_SAVE_OPTIONS, CmAutoSaveOptions),
    EV_COMMAND(CM_ABOUT, CmAbout), EV_COMMAND(CM_DEFINE_VOICE_ITEMS, CmDefineVoiceItems),
    EV_COMMAND(CM_DEFINE_FAX_ITEMS, CmDefineFaxItems), EV_COMMAND(CM_PRINT_FLOW, CmPrintFlow),
    EV_COMMAND(CM_PRINT_SETUP, CmPrintSetup), EV_COMMAND(CM_PRINT_VOICE_FAX_ITEMS, CmPrintVoiceFaxItems),
    EV_COMMAND(CM_PRINT_BLOCK_DETAILS, CmPrintBlockDetails),
    EV_COMMAND(CM_PRINT_SUPERBLOCK_REPORT, CmPrintSuperBlockReport), EV_COMMAND(CM_FRAME_EXIT, CmExit),
    EV_COMMAND(CM_HELP_TOPICS, CmHelpTopics), EV_COMMAND(CM_HELP_OVERVIEW, CmHelpOverview),
    EV_COMMAND(CM_HELP_ON_HELP, CmHelpOnHelp), EV_COMMAND(CM_TUTORIAL, CmTutorial),
    EV_COMMAND(CM_ONLINE_DOCUMENTATION, CmOnlineDocumentation), EV_COMMAND_AND_ID(CM_RECENT_PROGRAM_1, CmRecentProgram),
    EV_COMMAND_AND_ID(4212, CmRecentProgram), EV_COMMAND_AND_ID(4213, CmRecentProgram),
    EV_COMMAND_AND_ID(4214, CmRecentProgram), EV_COMMAND_AND_ID(4215, CmRecentProgram),
    EV_COMMAND_AND_ID(4216, CmRecentProgram), EV_COMMAND_AND_ID(4217, CmRecentProgram),
    EV_COMMAND_AND_ID(4218, CmRecentProgram), EV_COMMAND_AND_ID(4219, CmRecentProgram),
    EV_COMMAND_AND_ID(CM_RECENT_PROGRAM_10, CmRecentProgram),
    // Editing
    EV_COMMAND(CM_EDIT_CUT, CmEditCut), EV_COMMAND(CM_EDIT_COPY, CmEditCopy), EV_COMMAND(CM_EDIT_PASTE, CmEditPaste),
    EV_COMMAND(CM_EDIT_DELETE, CmEditDelete), EV_COMMAND(CM_EDIT_RENAME, CmEditRename),
    EV_COMMAND_AND_ID(4096, CmOutput), EV_COMMAND_AND_ID(4097, CmOutput), EV_COMMAND_AND_ID(4098, CmOutput),
    EV_COMMAND_AND_ID(4099, CmOutput), EV_COMMAND_AND_ID(4100, CmOutput), EV_COMMAND_AND_ID(4101, CmOutput),
    EV_COMMAND_AND_ID(4102, CmOutput), EV_COMMAND_AND_ID(4103, CmOutput), EV_COMMAND_AND_ID(4104, CmOutput),
    EV_COMMAND_AND_ID(4105, CmOutput), EV_COMMAND_AND_ID(4106, CmOutput), EV_COMMAND_AND_ID(4107, CmOutput),
    EV_COMMAND_AND_ID(4108, CmOutput), EV_COMMAND_AND_ID(4109, CmOutput), EV_COMMAND_AND_ID(4110, CmOutput),
    EV_COMMAND_AND_ID(4111, CmOutput), EV_COMMAND_AND_ID(4112, CmOutput), EV_COMMAND_AND_ID(4113, CmOutput),
    EV_COMMAND_AND_ID(4114, CmOutput), EV_COMMAND_AND_ID(4115, CmOutput), EV_COMMAND_AND_ID(4116, CmOutput),
    EV_COMMAND_AND_ID(4117, CmOutput), EV_COMMAND_AND_ID(4118, CmOutput), EV_COMMAND_AND_ID(4119, CmOutput),
    EV_COMMAND_AND_ID(4120, CmOutput), EV_COMMAND_AND_ID(4121, CmOutput), EV_COMMAND_AND_ID(4122, CmOutput),
    EV_COMMAND_AND_ID(4123, CmOutput), EV_COMMAND_AND_ID(CM_SHOW_ALL_OUTPUTS, CmOutput),
    EV_COMMAND_AND_ID(CM_HIDE_ALL_OUTPUTS, CmOutput), EV_COMMAND(CM_BLOCK_PROPERTIES, CmBlockProperties),
    EV_COMMAND(CM_REROUTE_LINE, CmRerouteLine), EV_COMMAND(CM_REROUTE_ALL_LINES, CmRerouteAllLines),
    EV_COMMAND(CM_STUB_RESTORE_LINE, CmStubRestoreLine), EV_COMMAND(CM_CREATE_TEXT_NOTE, CmCreateTextNote),
    EV_COMMAND(CM_CHANGE_TEXT_NOTE_FONT, CmChangeTextNoteFont), EV_COMMAND(CM_EDIT_TEXT_NOTE, CmEditTextNote),
    EV_COMMAND(CM_ESCAPE, CmEscape),
    // View, options and definitions
    EV_COMMAND(CM_ZOOM_IN, CmZoomIn), EV_COMMAND(CM_ZOOM_OUT, CmZoomOut), EV_COMMAND(CM_ZOOM_NORMAL, CmZoomNormal),
    EV_COMMAND(CM_SET_ZOOM, CmSetZoom), EV_COMMAND(CM_PAGE_UP, CmPageUp), EV_COMMAND(CM_PAGE_DOWN, CmPageDown),
    EV_COMMAND(CM_PAGE_LEFT, CmPageLeft), EV_COMMAND(CM_PAGE_RIGHT, CmPageRight), EV_COMMAND(CM_KEY_UP, CmKeyUp),
    EV_COMMAND(CM_KEY_DOWN, CmKeyDown), EV_COMMAND(CM_KEY_LEFT, CmKeyLeft), EV_COMMAND(CM_KEY_RIGHT, CmKeyRight),
    EV_COMMAND(CM_KEY_HOME, CmKeyHome), EV_COMMAND(CM_KEY_CTRL_HOME, CmKeyCtrlHome),
    EV_COMMAND(CM_VIEW_PALETTE, CmTogglePalette), EV_COMMAND(CM_VIEW_OBSOLETE_PALETTE, CmViewObsoletePalette),
    EV_COMMAND(CM_VIEW_FULL_SCREEN, CmFullScreen), EV_COMMAND(CM_VIEW_TOOL_BAR, CmToggleToolBar),
    EV_COMMAND(CM_VIEW_STATUS_LINE, CmToggleStatusLine), EV_COMMAND(CM_VIEW_PAGE_GRID, CmTogglePageGrid),
    EV_COMMAND(CM_OPT_SMART_ROUTING, CmToggleSmartRouting), EV_COMMAND(CM_OPT_LABEL_STUB_GOTOS, CmToggleLabelStubGotos),
    EV_COMMAND(CM_OPT_CONFIRM_PASTE_DELETE, CmToggleConfirmPasteDelete), EV_COMMAND(CM_OPT_AUTO_NAME, CmToggleAutoName),
    EV_COMMAND(CM_OPT_SNAP_TO_GRID, CmToggleSnapToGrid), EV_COMMAND(CM_OPT_PRINT_FRAME, CmTogglePrintFrame),
    EV_COMMAND(CM_OPT_OLD_VARIABLE_TYPES, CmToggleOldVariableTypes), EV_COMMAND_AND_ID(CM_DIAG_LOW, CmSetDiagLevel),
    EV_COMMAND_AND_ID(CM_DIAG_MEDIUM, CmSetDiagLevel), EV_COMMAND_AND_ID(CM_DIAG_HIGH, CmSetDiagLevel),
    EV_COMMAND_AND_ID(CM_DIAG_NONE, CmSetDiagLevel), EV_COMMAND_AND_ID(CM_LOG_LOW, CmSetLogLevel),
    EV_COMMAND_AND_ID(CM_LOG_MEDIUM, CmSetLogLevel), EV_COMMAND_AND_ID(CM_LOG_HIGH, CmSetLogLevel),
    EV_COMMAND(CM_POWERBLOCK_FONT, CmPowerBlockFont), EV_COMMAND(CM_PALETTE_FONT, CmPaletteFont),
    EV_COMMAND(CM_DEFAULT_TEXT_NOTE_FONT, CmDefaultTextNoteFont), EV_COMMAND(CM_NEW_SUPERBLOCK, CmNewSuperBlock),
    EV_COMMAND(CM_VIEW_SUPERBLOCKS, CmViewSuperBlocks),
    EV_COMMAND(CM_VIEW_VERIFICATION_BLOCKS, CmViewVerificationBlocks),
    EV_COMMAND(CM_DEFINE_SUPERBLOCKS, CmDefineSuperBlocks),
    EV_COMMAND(CM_DEFINE_VERIFICATION_BLOCKS, CmDefineVerificationBlocks),
    EV_COMMAND(CM_SUPERBLOCK_COMMENT, CmSuperBlockComment), EV_COMMAND(CM_PROGRAM_COMMENT, CmProgramComment),
    EV_COMMAND(CM_FIND_POWERBLOCKS, CmFindPowerBlocks), EV_COMMAND(CM_DEFINE_STRUCTURES, CmDefineStructures),
    EV_COMMAND(CM_DEFINE_DLL_FUNCTIONS, CmDefineDllFunctions),
    EV_COMMAND(CM_DEFINE_CUSTOM_POWERBLOCK, CmDefineCustomPowerBlock), EV_COMMAND(CM_BUILD_LIBRARY, CmBuildLibrary),
    // Frame messages
    EV_MESSAGE(WM_UI_RELAYOUT, EvRelayout), EV_MESSAGE(WM_UI_MODELNOTIFY, EvModelNotify),
    EV_MESSAGE(WM_UI_KIND, EvKind), EV_MESSAGE(WM_UI_OPENPAGE, EvOpenPage),
    EV_MESSAGE(WM_UI_OPENPROGRAM, EvOpenProgram), EV_MESSAGE(WM_UI_BLOCKSREMOVED, EvBlocksRemoved),
    EV_MESSAGE(WM_UI_ARRANGE, EvArrange), EV_MESSAGE(WM_UI_SELECTGROUP, EvSelectGroup),
    EV_MESSAGE(WM_UI_GETCANVAS, EvGetCanvas),
    // Window messages
    EV_WM_TIMER, EV_WM_CLOSE, EV_WM_DESTROY, EV_WM_GETMINMAXINFO, EV_WM_SETCURSOR, EV_WM_SIZE, EV_WM_MENUSELECT,
    EV_WM_NCMOUSEMOVE, EV_WM_INITMENUPOPUP, EV_WM_ACTIVATEAPP, END_RESPONSE_TABLE;

// Common checks -------------------------------------------------------------

bool UIMDIFrame::RequireActivePageWindow() {
  // On failure this check has already shown the status text and beeped, so callers just return and
  // add no message of their own.
  if (m_pWindows && m_pWindows->HasActivePageWindow())
    return true;
  SetStatusTextById(IDS_SELECT_PROGRAM_WINDOW, true);
  JXMessageBeep(MB_ICONEXCLAMATION);
  return false;
}

bool UIMDIFrame::RequireActiveProgram() {
  // Asks for an active program where the check above asks for an active page window; the person
  // gets the same text and beep from both.
  if (m_pWindows && m_pWindows->HasActiveProgram())
    return true;
  SetStatusTextById(IDS_SELECT_PROGRAM_WINDOW, true);
  JXMessageBeep(MB_ICONEXCLAMATION);
  return false;
}

// File and application commands: most go to the session controller. --------

void UIMDIFrame::CmFileNew() {
  if (Session())
    Session()->FileNew();
}
void UIMDIFrame::CmFileOpen() {
  // Zero from FileOpen means that a program was opened. Any other answer leaves the zoom of the
  // current window alone.
  if (!Session() || Session()->FileOpen(nullptr) != 0)
    return;
  RestoreActiveZoom();
}
// Brings the canvas back to the zoom stored with the active application, then sizes the palette
// images to match.
void UIMDIFrame::RestoreActiveZoom() {
  if (!RequireActivePageWindow())
    return;
  EditChild* canvas = GetActiveCanvas();
  if (!canvas) {
    ReportMissingCanvas();
    return;
  }
  UIActiveApplication* app = Session() ? Session()->GetActiveUserApp() : nullptr;
  if (!app)
    return;
  canvas->SetZoom(app->GetZoom(), 1);
  // The zoom is read back from the canvas, not from the application, so the palette follows the
  // value the canvas really took. This must therefore come after SetZoom.
  ResizePaletteImages(canvas->GetZoom());
}
void UIMDIFrame::CmFileSave() {
  if (Session())
    Session()->FileSave();
}
void UIMDIFrame::CmFileSaveAs() {
  if (Session())
    Session()->FileSaveAs();
}
void UIMDIFrame::CmFileClose() {
  TMDIClient* client = GetClientWindow();
  // The MDI client is asked for its active child, so this closes whichever child window is in
  // front, including one that is not a page window.
  HWND active = client && client->HWindow
                    ? reinterpret_cast<HWND>(::SendMessageA(client->HWindow, WM_MDIGETACTIVE, 0, 0))
                    : nullptr;
  if (!active)
    return;
  // A text note still being edited is finished before the close message goes out, so that its text
  // is in the program when the child window handles the close.
  if (EditChild* canvas = GetActiveCanvas())
    canvas->EndTextEdit();
  ::SendMessageA(active, WM_SYSCOMMAND, SC_CLOSE, 0);
}
void UIMDIFrame::CmImport() {
  if (Session())
    Session()->FileImport();
}
void UIMDIFrame::CmRemoveImport() {
  if (Session())
    Session()->FileRemoveImport();
}
void UIMDIFrame::CmExport() {
  if (Session())
    Session()->FileExport();
}
void UIMDIFrame::CmUndoExport() {
  if (Session())
    Session()->FileUndoExport();
}
void UIMDIFrame::CmDeleteApplication() {
  if (Session())
    Session()->FileDelete();
}
void UIMDIFrame::CmLocks() {
  if (Session())
    Session()->FileLocks();
}
void UIMDIFrame::CmApplicationProperties() {
  if (Session())
    Session()->FileProperties();
}
void UIMDIFrame::CmAutoSaveOptions() {
  if (Session())
    Session()->AutoSaveOptions();
}
void UIMDIFrame::CmAbout() {
  if (Session())
    Session()->ShowAboutDialog();
}
void UIMDIFrame::CmDefineVoiceItems() {
  // The window check stands first so that its beep and status text come even when there is no
  // session.
  if (RequireActivePageWindow() && Session())
    Session()->DefineVoiceItems();
}
void UIMDIFrame::CmDefineFaxItems() {
  if (RequireActivePageWindow() && Session())
    Session()->DefineFaxItems();
}
void UIMDIFrame::CmPrintFlow() {
  // Zeroing the cached page size makes the next GetCachedPageSize measure again. It happens before
  // the checks, so the cache is dropped even when nothing gets printed.
  m_nGridCellWidth = m_nGridCellHeight = 0;
  EditChild* canvas = RequireActivePageWindow() ? GetActiveCanvas() : nullptr;
  Program* program = canvas ? canvas->GetProgram() : nullptr;
  if (!program)
    return;
  // The edit has to end before IsModified is read: text typed into a note is then counted as a
  // change made by the person, and the flag is not cleared after printing.
  canvas->EndTextEdit();
  const bool wasModified = program->IsModified();
  PrintProgram(HWindow, canvas->GetPage());
  // The rebuild comes before the flag is put back, so a modified mark set by either the printing
  // or the rebuild is undone.
  canvas->RebuildDisplay();
  // Printing never leaves an unchanged program marked modified.
  if (!wasModified)
    program->ClearModified();
}
void UIMDIFrame::CmPrintSetup() {
  // The printer or its paper may change in the dialog, so the page size measured earlier no longer
  // holds.
  m_nGridCellWidth = m_nGridCellHeight = 0;
  PrinterSetup(HWindow);
  for (EditMDI* window : m_pageWindows)
    if (EditChild* canvas = window->GetCanvas()) {
      // Every open canvas gets the new page size request and scroll units, because all of them
      // depend on the paper. Only the active canvas is rebuilt here.
      canvas->SetPageSizeRequest(1);
      canvas->UpdateScrollUnits();
    }
  if (EditChild* canvas = GetActiveCanvas())
    canvas->RebuildDisplay();
}
// Gives the printed page size, measuring only when a cached side is zero. CmPrintFlow and
// CmPrintSetup reset both sides to force that. If measuring leaves a side at zero, the next call
// simply tries again.
void UIMDIFrame::GetCachedPageSize(int32_t& width, int32_t& height) {
  // The first canvas that draws the page grid fills the cache.
  if (m_nGridCellWidth == 0 || m_nGridCellHeight == 0) {
    const ChildLayout* entry = FindChildLayout(kLayoutProgramCanvas);
    // Without a layout entry, or with a label font of 0, the font passed on is null.
    const FontObject* font = entry && entry->labelFont ? FindFont(GetProgramFonts(), entry->labelFont) : nullptr;
    GetPrintPageSize(HWindow, font, false, m_nGridCellWidth, m_nGridCellHeight);
  }
  width = m_nGridCellWidth;
  height = m_nGridCellHeight;
}
void UIMDIFrame::CmPrintVoiceFaxItems() {
  if (RequireActiveProgram())
    PrintItemScript(HWindow, GetActiveProgram());
}
void UIMDIFrame::CmPrintBlockDetails() {
  if (RequireActiveProgram())
    PrintBlockDetails(HWindow, GetActiveProgram());
}
void UIMDIFrame::CmPrintSuperBlockReport() {
  // No Require check here: without an active program the command ends with neither beep nor status
  // text.
  if (Program* program = GetActiveProgram())
    PrintSuperBlockReport(HWindow, program);
}
void UIMDIFrame::CmExit() {
  if (EditChild* canvas = GetActiveCanvas())
    canvas->EndTextEdit();
  // Leaving goes through the window's own system close command, so it takes the same path as the
  // close box and can be refused in the same place. The note edit is finished first for the reason
  // given in CmFileClose.
  SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}
void UIMDIFrame::CmHelpTopics() { ::WinHelpA(HWindow, HelpPath(kHelpFile).c_str(), HELP_FINDER, 0); }
void UIMDIFrame::CmHelpOverview() {
  ::WinHelpA(HWindow, HelpPath(kHelpFileWindow).c_str(), HELP_CONTEXT, kHelpOverviewContext);
}
void UIMDIFrame::CmHelpOnHelp() { ::WinHelpA(HWindow, HelpPath(kHelpFileWindow).c_str(), HELP_HELPONHELP, 0); }
void UIMDIFrame::CmTutorial() {
  char folder[kPathBufferSize] = "";
  GetHelpDir(folder);
  StartProgram(TutorialProgramPath(folder));
}
void UIMDIFrame::CmOnlineDocumentation() {
  char machine[MAX_COMPUTERNAME_LENGTH + 1] = "";
  // On entry the size counts the whole buffer, including the terminating zero, as GetComputerNameA
  // expects.
  DWORD size = sizeof machine;
  if (!::GetComputerNameA(machine, &size))
    machine[0] = '\0';
  // A failed name lookup or a missing session puts an empty string into the address; the page is
  // opened all the same.
  const std::string address = OnlineDocumentationAddress(Session() ? Session()->GetServerAddress() : "", machine);
  ::ShellExecuteA(HWindow, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}

// View, option and definition commands ----------------------------------------

void UIMDIFrame::CmTogglePalette() {
  // The palette is shown or hidden first and the relayout message sent afterwards, so that the
  // layout divides the frame by the palette's new state. The command display is refreshed last.
  if (IsPaletteShown())
    m_pPaletteManager->Hide();
  else
    ShowPalette();
  SendMessage(WM_UI_RELAYOUT);
  if (Session())
    Session()->UpdateCommandUI();
}
void UIMDIFrame::CmFullScreen() { m_pFrameView->ToggleFullScreen(); }

void UIMDIFrame::CmToggleToolBar() {
  // The menu's check mark is the state being flipped: a checked item gives false and hides the
  // bar. Mark, saved option and window must change together, or the next toggle would start from
  // the wrong state.
  bool show = !IsMenuCommandChecked(CM_VIEW_TOOL_BAR);
  CheckMenuCommand(CM_VIEW_TOOL_BAR, show);
  if (UIApp* app = GetUIApp())
    app->SetOption(OPT_TOOL_BAR, show);
  m_pToolBar->Show(show);
}

void UIMDIFrame::CmSetDiagLevel(unsigned id) {
  UIApp* app = GetUIApp();
  // The level already checked in the menu is in force, so choosing it again changes nothing.
  if (!app || IsMenuCommandChecked(id))
    return;
  // Each command is matched by name, so the command numbers need no particular order. Whatever is
  // not low, medium or high becomes DIAG_NONE.
  int32_t level = id == CM_DIAG_LOW      ? DIAG_LOW
                  : id == CM_DIAG_MEDIUM ? DIAG_MEDIUM
                  : id == CM_DIAG_HIGH   ? DIAG_HIGH
                                         : DIAG_NONE;
  app->SetDiagLevel(level);
}

void UIMDIFrame::CmSetLogLevel(unsigned id) {
  UIApp* app = GetUIApp();
  if (!app || IsMenuCommandChecked(id))
    return;
  // Unlike the diagnostic levels this is arithmetic: CM_LOG_LOW gives 0 + LOG_LOW, and the command
  // one above it gives LOG_LOW + 1. The three commands must therefore keep consecutive numbers in
  // the order of the levels.
  app->SetLogLevel(static_cast<int32_t>(id - CM_LOG_LOW) + LOG_LOW);
}

void UIMDIFrame::CmFindPowerBlocks() {
  if (!RequireActivePageWindow())
    return;
  // The dialog receives the program's handle, not the object pointer.
  if (Program* program = GetActiveProgram())
    ShowFindDialog(this, program->GetHandle());
}
