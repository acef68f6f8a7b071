/*
 * Pastes the clipboard at a point the user clicks. BeginPastePlacement waits for the click,
 * PastePlacementClick finds the canvas under it, and PasteAt does the work. The clicked canvas may
 * differ from the one holding the capture and the mode, so PasteAt runs on the holder but pastes
 * into the active page window. Cancelling goes through PasteAt too, which ends the placement in
 * either case.
 */
#include "BlockSettings.h"
#include "DiagramServices.h"
#include "EditChild.h"
#include "EditMDI.h"
#include "ObjectChild.h"
#include "Page.h"
#include "Program.h"

#include "DisplayTexts.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>

namespace {

// Holds back view creation for as long as it lives, so the hold is lifted however the scope is
// left. The canvas must outlive it.
class ViewCreationHold {
public:
  explicit ViewCreationHold(ObjectChild& canvas) : m_canvas(canvas) { m_canvas.HoldViewCreation(true); }
  ~ViewCreationHold() { m_canvas.HoldViewCreation(false); }
  ViewCreationHold(const ViewCreationHold&) = delete;
  ViewCreationHold& operator=(const ViewCreationHold&) = delete;

private:
  ObjectChild& m_canvas;
};

// Above the hints, which would otherwise replace it at the next menu or hover.
constexpr int kPlacementPriority = 2;

void ClearPlacementText() {
  if (DiagramFrameServices* frame = GetDiagramServices().GetMainFrame())
    frame->ClearStatusLine();
}

} // namespace

void ObjectChild::BeginPastePlacement() {
  CaptureMouse();
  GetDiagramServices().SetCrossCursor();
  m_mode = kModePastePoint;
  if (DiagramFrameServices* frame = GetDiagramServices().GetMainFrame())
    frame->SetStatusLineText(kPlacementPriority, LoadDiagramText(IDS_HINT_PASTE_PLACEMENT).c_str(), true);
}

void ObjectChild::PastePlacementClick(const TPoint& clientPoint) {
  DiagramFrameServices* frame = GetDiagramServices().GetMainFrame();
  const TPoint screen = ScreenPointOf(clientPoint);
  const POINT at{screen.x, screen.y};
  // A null target covers a missing frame, a click outside the canvases and a click on some other
  // kind of window; each cancels the paste.
  auto* target = dynamic_cast<EditChild*>(frame ? frame->WindowAtPoint(at) : nullptr);
  if (!target || !target->HWindow) {
    PasteAt(0, 0, kPasteCancel);
    return;
  }
  POINT client = at;
  ::ScreenToClient(target->HWindow, &client);
  // PasteAt pastes into the active page window, so the clicked page must be activated first.
  if (auto* window = dynamic_cast<EditMDI*>(target->Parent))
    frame->ActivatePageWindow(window);
  Page* page = target->GetPage();
  DiagramClipboardServices* clipboard = GetDiagramServices().GetProgramClipboard();
  // An end block is refused on the main page and on a verification page: the user is told why and
  // the whole paste is cancelled.
  const bool endBlock = clipboard && clipboard->HoldsEndBlock();
  if (page && endBlock && page->GetType() == Page::kMainPage) {
    MessageBoxById(IDS_CLIPBOARD_END_BLOCK_MAIN, MB_OK | MB_ICONWARNING);
    PasteAt(0, 0, kPasteCancel);
    return;
  }
  if (page && endBlock && page->GetType() == Page::kVerificationPage) {
    MessageBoxById(IDS_CLIPBOARD_END_BLOCK_VERIFICATION, MB_OK | MB_ICONWARNING);
    PasteAt(0, 0, kPasteCancel);
    return;
  }
  TPoint point(client.x, client.y);
  // The target's own mapping is used, since each canvas has its own zoom and scroll offset.
  target->ClientToLogical(point);
  // This canvas holds the capture and the placement mode.
  PasteAt(point.x, point.y, kPaste);
}

// Returns 0 when cancelled or without a page window, 1 when there is no canvas or the conflicts
// were not resolved, and otherwise the clipboard's result.
int ObjectChild::PasteAt(int32_t x, int32_t y, int kind) {
  DiagramServices& services = GetDiagramServices();
  DiagramFrameServices* frame = services.GetMainFrame();
  EditMDI* window = frame ? frame->GetActivePageWindow() : nullptr;
  ReleaseMouse();
  const bool placing = m_mode == kModePastePoint;
  m_mode = kModeIdle;
  // Cleared only after a placement, so a paste started without one leaves the status line alone.
  if (placing)
    ClearPlacementText();
  if (kind != kPaste || !window) {
    services.SetArrowCursor();
    return 0;
  }
  EditChild* canvas = window->GetCanvas();
  if (!canvas) {
    services.SetArrowCursor();
    return 1;
  }
  // Snapping works in pixels and so has to come before the conversion to units.
  if (services.IsOptionSet(DiagramServices::kSnapToGridOption))
    canvas->SnapPixels(x, y);
  canvas->PixelsToUnits(x, y);

  services.SetWaitCursor();
  // The pasted blocks read and write their settings, and the rebuilt page
  // decides each of them: each definition is parsed once.
  BlockSettingsRun run;
  Program* program = window->GetProgram();
  if (frame->ResolvePasteConflicts(program) != 1) {
    services.SetArrowCursor();
    return 1;
  }
  if (DiagramSessionServices* session = services.GetSessionController()) {
    session->PasteVoiceItems();
    session->PasteFaxItems();
    session->PasteImports();
    session->PasteResPermLists();
  }
  int result = 0;
  if (DiagramClipboardServices* clipboard = services.GetProgramClipboard()) {
    // The page is built again below: its new lines are routed there, once.
    const ViewCreationHold hold(*canvas);
    result = clipboard->Paste(canvas->GetPage(), canvas, x, y);
    // The notes follow only when pasting the blocks returned 0; another result is kept and
    // returned.
    if (result == 0)
      result = clipboard->PasteTextNotes(canvas->GetPage(), canvas, x, y);
  }
  services.SetArrowCursor();

  // The hold ended with the block above, so this rebuild can create views. It runs whatever the
  // paste returned.
  window->RebuildPanes();
  if (frame->HasPaletteWindow()) {
    // The palette is detached while the program's icons are rebuilt and then given the program
    // again, so it does not show icons that are being replaced.
    frame->SetPaletteProgram(nullptr);
    if (program)
      program->RebuildPaletteIcons();
    frame->SetPaletteProgram(program);
  }
  return result;
}
