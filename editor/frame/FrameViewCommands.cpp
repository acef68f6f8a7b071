// The frame's view, option and definition commands: zoom, scrolling, the
// option toggles, the named fonts, the SuperBlock and verification pages,
// the comments and the model library's definitions and library build.
#include "TScaleDialog.h"
#include "UIMDIFrame.h"

#include "FrameStrings.h"
#include "IconBoxChild.h"
#include "PageDialogs.h"
#include "SessionServices.h"
#include "StatusLineChild.h"
#include "UIApp.h"

#include <ChooseFontObject.h>
#include <EditChild.h>
#include <EditMDI.h>
#include <FontObject.h>
#include <Fonts.h>
#include <JXArgList.h>
#include <JXFaultHandler.h>
#include <JXTextUI.h>
#include <MessageBoxes.h>
#include <MessageBoxSeam.h>
#include <Page.h>
#include <PaletteMDI.h>
#include <Program.h>
#include <frame_ids.h>
#include <pages_ids.h>
#include <vok/VokApi.h>

#include <new>
#include <string>

namespace {

constexpr const char* kUntitled = "Untitled";

// "NONE" is also the fallback for a missing entry, so a missing, an empty and an explicit "none"
// entry all count as having no printer. The comparison ignores case.
bool HasDefaultPrinter() {
  char device[PreferencesFile::kTextSize] = "";
  ::GetProfileStringA("windows", "device", "NONE", device, sizeof device);
  return device[0] != '\0' && lstrcmpiA(device, "NONE") != 0;
}

} // namespace

// Zoom --------------------------------------------------------------------------

// The active application keeps the zoom for its program.
void UIMDIFrame::ApplyZoom(EditChild& canvas, int percent, int step) {
  // The zoom is read back from the canvas for the application and the palette, so all three agree
  // even if the canvas settles on another value than the one asked for.
  canvas.SetZoom(percent, step);
  UISessionServices* session = GetSessionServices();
  if (UIActiveApplication* app = session ? session->GetActiveUserApp() : nullptr)
    app->SetZoom(canvas.GetZoom());
  ResizePaletteImages(canvas.GetZoom());
}

// Gives the canvas that a menu command works on, with any open text edit ended first, or null when
// there is no active page window. Callers must test for null before they do anything else.
EditChild* UIMDIFrame::CanvasForCommand() {
  EditChild* canvas = RequireActivePageWindow() ? GetActiveCanvas() : nullptr;
  if (canvas)
    canvas->EndTextEdit();
  return canvas;
}

void UIMDIFrame::CmZoomIn() {
  EditChild* canvas = CanvasForCommand();
  if (!canvas)
    return;
  // Each zoom in grows the step by one. If SnapZoom returns 4 at a zoom of 50, the new zoom is 50
  // + 4 + 1 = 55 with step 5. SnapZoom runs before GetZoom, so the sum uses the zoom as it stands
  // after that call.
  const int step = canvas->SnapZoom();
  const int percent = canvas->GetZoom() + step + 1;
  // A zoom past the limit lands exactly on it, and the step starts again from its initial value.
  if (percent > ObjectChild::kMaxZoom)
    ApplyZoom(*canvas, ObjectChild::kMaxZoom, ObjectChild::kInitialZoomStep);
  else
    ApplyZoom(*canvas, percent, step + 1);
}

void UIMDIFrame::CmZoomOut() {
  EditChild* canvas = CanvasForCommand();
  if (!canvas)
    return;
  // The mirror of zooming in: at 55 with a step of 5 the zoom goes back to 50 with step 4, so the
  // two commands retrace the same values.
  const int step = canvas->SnapZoom();
  const int percent = canvas->GetZoom() - step;
  // Below the minimum the zoom stops there with step 1, the smallest step that zooming in hands
  // over from a step of 0.
  if (percent < ObjectChild::kMinZoom)
    ApplyZoom(*canvas, ObjectChild::kMinZoom, 1);
  else
    ApplyZoom(*canvas, percent, step - 1);
}

// Normal size is the upper zoom limit, set with the same step that zooming in uses when it reaches
// that limit.
void UIMDIFrame::CmZoomNormal() {
  if (EditChild* canvas = CanvasForCommand())
    ApplyZoom(*canvas, ObjectChild::kMaxZoom, ObjectChild::kInitialZoomStep);
}

// The palette images follow the canvas also when the dialog was cancelled.
void UIMDIFrame::CmSetZoom() {
  EditChild* canvas = CanvasForCommand();
  if (!canvas)
    return;
  // The dialog works on this local copy, so cancelling leaves the canvas's zoom alone. After OK
  // the copy is applied with step 0 rather than a step carried on from the previous zoom.
  int32_t zoom = canvas->GetZoom();
  TScaleDialog dialog(this, zoom);
  if (dialog.Execute() == IDOK)
    ApplyZoom(*canvas, zoom, 0);
  else
    ResizePaletteImages(canvas->GetZoom());
}

// Scrolling ------------------------------------------------------------------------

void UIMDIFrame::ScrollActiveCanvas(int bar, int direction, int amount, UINT noteKey) {
  // CanvasForCommand is not used here because it would end the text edit, and the branch below
  // needs to find the note that is still being edited.
  EditChild* canvas = RequireActivePageWindow() ? GetActiveCanvas() : nullptr;
  if (!canvas)
    return;
  // While a note is being edited the canvas does not scroll. The arrow and Home commands pass
  // their key on to the editor; commands with a note key of 0 do nothing.
  if (JXTextUI* note = canvas->GetEditedTextNote()) {
    HWND editor = note->TextPart().GetEditorWindow();
    if (editor && noteKey != 0) {
      ::SendMessageA(editor, WM_KEYDOWN, noteKey, 0);
      ::SendMessageA(editor, WM_KEYUP, noteKey, 0);
    }
    return;
  }
  // A negative bar stands for both bars: the view goes to the start in each direction, and the
  // direction and amount arguments are ignored.
  if (bar < 0) {
    canvas->ScrollStep(ObjectChild::kVerticalBar, ObjectChild::kStepBack, ObjectChild::kStepToStart);
    canvas->ScrollStep(ObjectChild::kHorizontalBar, ObjectChild::kStepBack, ObjectChild::kStepToStart);
    // The scroll positions are read only after both ScrollStep calls, so ScrollTo receives the new
    // ones.
    canvas->ScrollTo(canvas->VScrollPos(), false);
    canvas->ScrollTo(canvas->HScrollPos(), true);
    return;
  }
  canvas->ScrollStep(bar, direction, amount);
  // ScrollTo takes the axis as a flag, so the position read and the flag passed must belong to the
  // same bar.
  const bool horizontal = bar == ObjectChild::kHorizontalBar;
  canvas->ScrollTo(horizontal ? canvas->HScrollPos() : canvas->VScrollPos(), horizontal);
}

// The page commands pass 0 as the note key, so they have no effect while a note is being edited.
void UIMDIFrame::CmPageUp() {
  ScrollActiveCanvas(ObjectChild::kVerticalBar, ObjectChild::kStepBack, ObjectChild::kStepPage, 0);
}
void UIMDIFrame::CmPageDown() {
  ScrollActiveCanvas(ObjectChild::kVerticalBar, ObjectChild::kStepForward, ObjectChild::kStepPage, 0);
}
void UIMDIFrame::CmPageLeft() {
  ScrollActiveCanvas(ObjectChild::kHorizontalBar, ObjectChild::kStepBack, ObjectChild::kStepPage, 0);
}
void UIMDIFrame::CmPageRight() {
  ScrollActiveCanvas(ObjectChild::kHorizontalBar, ObjectChild::kStepForward, ObjectChild::kStepPage, 0);
}
// The line commands name their arrow key, so during a note edit they move the caret in the editor
// instead of the canvas.
void UIMDIFrame::CmKeyUp() {
  ScrollActiveCanvas(ObjectChild::kVerticalBar, ObjectChild::kStepBack, ObjectChild::kStepLine, VK_UP);
}
void UIMDIFrame::CmKeyDown() {
  ScrollActiveCanvas(ObjectChild::kVerticalBar, ObjectChild::kStepForward, ObjectChild::kStepLine, VK_DOWN);
}
void UIMDIFrame::CmKeyLeft() {
  ScrollActiveCanvas(ObjectChild::kHorizontalBar, ObjectChild::kStepBack, ObjectChild::kStepLine, VK_LEFT);
}
void UIMDIFrame::CmKeyRight() {
  ScrollActiveCanvas(ObjectChild::kHorizontalBar, ObjectChild::kStepForward, ObjectChild::kStepLine, VK_RIGHT);
}
// Outside a note edit this scrolls both bars to the start, while the next command moves just the
// vertical one.
void UIMDIFrame::CmKeyHome() { ScrollActiveCanvas(-1, 0, 0, VK_HOME); }
void UIMDIFrame::CmKeyCtrlHome() {
  ScrollActiveCanvas(ObjectChild::kVerticalBar, ObjectChild::kStepBack, ObjectChild::kStepToStart, 0);
}

// Windows --------------------------------------------------------------------------

void UIMDIFrame::CmViewObsoletePalette() {
  // A palette window other than the main one counts as the obsolete palette being open already, so
  // a second call creates nothing.
  for (PaletteMDI* palette : m_paletteWindows)
    if (palette != m_pPaletteWindow)
      return;
  if (UIApp* app = GetUIApp())
    CreatePaletteWindow(app->GetObsoleteIconTable(), false);
}

void UIMDIFrame::CmToggleStatusLine() {
  // No menu item holds its state: the option does.
  UIApp* app = GetUIApp();
  // With no application to hold the option, the status line is simply shown.
  const bool show = app ? !app->IsOptionSet(OPT_STATUS_LINE) : true;
  CheckMenuCommand(CM_VIEW_STATUS_LINE, show);
  if (app)
    app->SetOption(OPT_STATUS_LINE, show);
  m_pStatusLine->Show(show);
}

void UIMDIFrame::CmTogglePageGrid() {
  UIApp* app = GetUIApp();
  // Here the menu's check mark decides the direction. Switching the grid off needs no printer, but
  // switching it on does.
  if (IsMenuCommandChecked(CM_VIEW_PAGE_GRID)) {
    CheckMenuCommand(CM_VIEW_PAGE_GRID, false);
    if (app)
      app->SetOption(OPT_PRINT_GRID, 0);
  } else if (HasDefaultPrinter()) {
    CheckMenuCommand(CM_VIEW_PAGE_GRID, true);
    if (app)
      app->SetOption(OPT_PRINT_GRID, 1);
  } else {
    // Without a default printer the check mark and the option both stay off, and the user is told
    // why. The pages are still refreshed below.
    JXArgList message(IDS_NO_DEFAULT_PRINTER);
    if (JXFaultHandlerObj* handler = GetFaultHandler())
      handler->Report(JXFAULT_SYSTEM, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, &message, nullptr, 0, __FILE__, __LINE__);
  }
  RefreshAllPageWindows();
}

void UIMDIFrame::RefreshAllPageWindows() {
  // Windows without a canvas are skipped. For the others the scroll units are updated before the
  // display is rebuilt, so the rebuild finds the new units.
  for (EditMDI* window : m_pageWindows)
    if (EditChild* canvas = window->GetCanvas()) {
      canvas->UpdateScrollUnits();
      canvas->RebuildDisplay();
    }
}

// Options ---------------------------------------------------------------------------

bool UIMDIFrame::ToggleOption(UINT commandId, uint32_t option) {
  // The option's own value decides: several toggles have no menu item.
  UIApp* app = GetUIApp();
  if (!app)
    return false;
  // The new value is worked out once and used for both the menu mark and the option, so the two
  // are set alike.
  const bool on = !app->IsOptionSet(option);
  CheckMenuCommand(commandId, on);
  app->SetOption(option, on);
  // Reading the option back tells the caller whether it really took the new value. False therefore
  // means either that there is no application or that the option did not change as asked.
  return app->IsOptionSet(option) == on;
}

void UIMDIFrame::CmToggleSmartRouting() { ToggleOption(CM_OPT_SMART_ROUTING, OPT_SMART_ROUTING); }
void UIMDIFrame::CmToggleLabelStubGotos() { ToggleOption(CM_OPT_LABEL_STUB_GOTOS, OPT_LABEL_STUB_GOTOS); }
void UIMDIFrame::CmToggleConfirmPasteDelete() { ToggleOption(CM_OPT_CONFIRM_PASTE_DELETE, OPT_CONFIRM_DELETES); }
void UIMDIFrame::CmToggleAutoName() { ToggleOption(CM_OPT_AUTO_NAME, OPT_AUTO_NAME); }
void UIMDIFrame::CmToggleSnapToGrid() { ToggleOption(CM_OPT_SNAP_TO_GRID, OPT_SNAP_TO_GRID); }
void UIMDIFrame::CmTogglePrintFrame() { ToggleOption(CM_OPT_PRINT_FRAME, OPT_PRINT_FRAME); }
void UIMDIFrame::CmToggleOldVariableTypes() {
  // The library call takes no value and just toggles, so it may run only when the option has
  // really changed; otherwise the library and the option would drift apart.
  if (ToggleOption(CM_OPT_OLD_VARIABLE_TYPES, OPT_OLD_VARIABLE_TYPES))
    vokToggleBackTypes();
}

// Fonts -----------------------------------------------------------------------------

void UIMDIFrame::ChooseNamedFont(const char* name) {
  // The name must already be in the program's fonts, as that font seeds the dialog; an unknown
  // name ends the command quietly. The chosen font is handed to the collection and not freed here,
  // and the pages are refreshed even after a cancel.
  Fonts* fonts = GetProgramFonts();
  FontObject* present = FindFont(fonts, name);
  if (!fonts || !present)
    return;
  if (FontObject* chosen = ChooseFontObject(present, this))
    fonts->Add(chosen, 1);
  RefreshAllPageWindows();
}

void UIMDIFrame::CmPowerBlockFont() {
  // The cell size is zeroed before the dialog opens, so this happens even if the user then
  // cancels.
  m_nGridCellWidth = m_nGridCellHeight = 0;
  // A canvas is optional here: with no page open the font can still be changed.
  if (EditChild* canvas = GetActiveCanvas())
    canvas->EndTextEdit();
  ChooseNamedFont("powerblock_label");
}
void UIMDIFrame::CmPaletteFont() { ChooseNamedFont("icon_label"); }
void UIMDIFrame::CmDefaultTextNoteFont() { ChooseNamedFont("default_textnotes"); }

// Pages -----------------------------------------------------------------------------

void UIMDIFrame::CmNewSuperBlock() {
  EditChild* canvas = CanvasForCommand();
  Program* program = canvas ? canvas->GetProgram() : nullptr;
  if (!program)
    return;
  // The buffer lives outside the loop, so each new round of the dialog is given the same buffer
  // again rather than an empty one.
  char name[kPageNameBufferSize] = "";
  Page* page = nullptr;
  // The loop asks again until a page gets a handle. Cancelling or running out of memory leaves the
  // command with nothing added to the program.
  for (;;) {
    TNamePageDialog ask(this, name, Page::kSuperBlockPage);
    if (ask.Execute() != IDOK)
      return;
    program->Activate();
    // The nothrow form turns a failed allocation into a null pointer, which the test below relies
    // on.
    page = new (std::nothrow) Page(program, name, Page::kSuperBlockPage, Page::kProgramPage);
    if (!page) {
      JXShowMessageBox(HWindow, FrameString(IDS_OOM_NEW_OBJECT).c_str(), kProductCaption, MB_OK | MB_ICONHAND);
      return;
    }
    if (page->GetHandle())
      break;
    // A page without a handle has not been added to the program yet, so it can be deleted here
    // directly.
    delete page;
  }
  // The page joins the program before its default blocks are made, so a failure there has to take
  // it out again. The palette and the windows are touched only after both steps succeed.
  program->AddPage(*page);
  if (!page->CreateSuperDefaultBlocks(Page::kSuperBlockPage)) {
    program->RemovePage(*page);
    return;
  }
  // The palette's SuperBlocks offer the new page.
  ChangePaletteGroups(*program, 0);
  CreateProgramWindow(program, page);
}

void UIMDIFrame::ViewPages(uint32_t pageType) {
  EditChild* canvas = CanvasForCommand();
  Program* program = canvas ? canvas->GetProgram() : nullptr;
  if (!program)
    return;
  // The modified state is noted before the dialog runs, so that merely looking at SuperBlocks does
  // not mark an unmodified program as changed. A program that was already modified keeps its mark.
  const bool wasModified = program->IsModified();
  Page* chosen = nullptr;
  TViewPagesDialog dialog(this, program, &chosen, pageType);
  if (dialog.Execute() == IDOK && chosen) {
    // A page that is already open has its window activated; a second window for it is not created.
    if (EditMDI* window = FindPageWindow(chosen))
      ActivatePageWindow(window);
    else
      CreateProgramWindow(program, chosen);
  }
  if (pageType == Page::kSuperBlockPage && !wasModified)
    program->ClearModified();
}

void UIMDIFrame::CmViewSuperBlocks() { ViewPages(Page::kSuperBlockPage); }
void UIMDIFrame::CmViewVerificationBlocks() { ViewPages(Page::kVerificationPage); }

void UIMDIFrame::DefinePages(uint32_t pageType) {
  EditChild* canvas = CanvasForCommand();
  Program* program = canvas ? canvas->GetProgram() : nullptr;
  if (!program)
    return;
  TDefinePagesDialog dialog(this, program, pageType);
  // The result is not looked at: the program is marked as modified and the palette groups are
  // rebuilt however the dialog closes.
  dialog.Execute();
  program->SetModified();
  // The palette's groups follow the pages made, renamed and deleted.
  ChangePaletteGroups(*program, 0);
  // Deleting the page of the program's last window left it none: the
  // program ends as when its last window closes, with the same question.
  if (program->GetPageWindowCount() > 0)
    return;
  // The closing question is tied to a window, so the main page gets one just to receive the close
  // command. Keep this last, since the program may be gone once the message returns.
  Page* main = program->GetMainPage();
  EditMDI* window = main ? CreateProgramWindow(program, main) : nullptr;
  if (window && window->HWindow)
    ::SendMessageA(window->HWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void UIMDIFrame::CmDefineSuperBlocks() { DefinePages(Page::kSuperBlockPage); }
void UIMDIFrame::CmDefineVerificationBlocks() { DefinePages(Page::kVerificationPage); }

void UIMDIFrame::CmSuperBlockComment() {
  EditChild* canvas = CanvasForCommand();
  // Only a result of 1 from the comment editor marks the program as modified.
  if (canvas && canvas->EditSuperBlockComment() == 1 && canvas->GetProgram())
    canvas->GetProgram()->SetModified();
}

void UIMDIFrame::CmProgramComment() {
  EditChild* canvas = CanvasForCommand();
  if (canvas && canvas->EditProgramComment() == 1 && canvas->GetProgram())
    canvas->GetProgram()->SetModified();
}

// The model library -------------------------------------------------------------------

void UIMDIFrame::CmDefineStructures() {
  EditChild* canvas = CanvasForCommand();
  if (!canvas || !canvas->GetProgram())
    return;
  // The library command reports nothing back, so the program is marked as modified whether or not
  // a definition changed.
  vokDefineStructureCommand();
  canvas->GetProgram()->SetModified();
}

void UIMDIFrame::CmDefineDllFunctions() {
  EditChild* canvas = CanvasForCommand();
  if (!canvas || !canvas->GetProgram())
    return;
  vokDefineDLLProtoCommand();
  canvas->GetProgram()->SetModified();
}

void UIMDIFrame::CmDefineCustomPowerBlock() {
  EditChild* canvas = CanvasForCommand();
  Program* program = canvas ? canvas->GetProgram() : nullptr;
  if (!program)
    return;
  vokCustomPowerBlockCommand();
  if (m_pPaletteWindow) {
    // The palette lets go of the program while its icons are rebuilt, so it cannot draw from the
    // set being replaced. Setting the program again makes it pick up the new icons; the order of
    // these three calls matters.
    m_pPaletteWindow->SetProgram(nullptr);
    program->RebuildPaletteIcons();
    m_pPaletteWindow->SetProgram(program);
  }
  program->SetModified();
}

void UIMDIFrame::CmBuildLibrary() {
  EditChild* canvas = CanvasForCommand();
  Program* program = canvas ? canvas->GetProgram() : nullptr;
  if (!program)
    return;
  const std::string error = FrameString(IDS_ERROR_CAPTION_BANG);
  // An untitled program has to be saved first, because the build works from the program's file
  // name. Any save result other than 1 stops the command.
  if (lstrcmpiA(ProgramFileTitle(program->GetFileName()).c_str(), kUntitled) == 0) {
    JXShowMessageBox(HWindow, FrameString(IDS_SAVE_BEFORE_BUILD).c_str(), error.c_str(), MB_OK | MB_ICONWARNING);
    if (SaveActiveProgram() != 1)
      return;
  }
  // The question appears only when a page other than the main one is incomplete, and the build
  // goes on only after Yes.
  if (!program->IsComplete(Program::kEveryPageButMain) &&
      JXShowMessageBox(HWindow, FrameString(IDS_BUILD_INCOMPLETE).c_str(),
                       FrameString(IDS_WARNING_CAPTION_BANG).c_str(), MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  // The sense is reversed here: a true result means there are main pages and no SuperBlock to put
  // in a library, so the build is refused.
  if (program->IsComplete(Program::kOnlyMainPages)) {
    JXShowMessageBox(HWindow, FrameString(IDS_SUPERBLOCK_BEFORE_LIBRARY).c_str(), error.c_str(),
                     MB_OK | MB_ICONWARNING);
    return;
  }
  // The file name is read again here, so a name given during the save above is the one used.
  vokBuildLibrary(program->GetFileName(), 0, nullptr, 0, 0, 0);
}
