/*
 * Keeps the list of page windows, the active page and the active program in step with what the MDI
 * client shows. CreateProgramWindow adds a window to m_pageWindows and PageWindowClosed takes it
 * out; lookups, captions and broadcasts walk that list. SetActivePage raises the page's window and
 * then hands its program to SetActiveProgram, which rebinds the palette and refreshes the Find
 * window. Raising a window also fits the palette's images to the zoom of the active canvas.
 */
#include "UIMDIFrame.h"

#include "FrameStrings.h"
#include "ProgramWindows.h"
#include "TFindPBDialog.h"

#include <EditChild.h>
#include <EditMDI.h>
#include <JXInTabWnd.h>
#include <JXBitmapColor.h>
#include <JXImageList.h>
#include <JXMainFrame.h>
#include <JXPaletteManager.h>
#include <MessageBoxSeam.h>
#include <Page.h>
#include <Program.h>
#include <WindowLayout.h>
#include <frame_ids.h>

#include <algorithm>

namespace {

constexpr const char* kModifiedMark = " *";
// The palette's drag images are this share of the canvas's zoom, in pixels.
constexpr int kPaletteImagePercent = 40;
constexpr int kPercent = 100;

} // namespace

void UIMDIFrame::BlockDestroyed(PowerBlock& block) {
  if (m_pWindows)
    m_pWindows->BlockDestroyed(block);
}

PowerBlock* UIMDIFrame::GetCurrentBlock() const { return m_pOwnWindows ? m_pOwnWindows->GetCurrentBlock() : nullptr; }

// A null link puts the frame's own windows object back. The link is held without ownership, so it
// has to be replaced here before it is destroyed.
void UIMDIFrame::SetProgramWindowLink(ProgramWindowLink* link) { m_pWindows = link ? link : m_pOwnWindows.get(); }

bool UIMDIFrame::HoldsPageWindow(const EditMDI* window) const {
  return std::find(m_pageWindows.begin(), m_pageWindows.end(), window) != m_pageWindows.end();
}

// Matches the client's active child against the list by handle, so an active child that is not a
// page window gives null, just as no child does.
EditMDI* UIMDIFrame::GetActivePageWindow() {
  TMDIClient* client = GetClientWindow();
  if (!client || !client->HWindow)
    return nullptr;
  HWND active = reinterpret_cast<HWND>(::SendMessageA(client->HWindow, WM_MDIGETACTIVE, 0, 0));
  if (!active)
    return nullptr;
  for (EditMDI* window : m_pageWindows)
    if (window->HWindow == active)
      return window;
  return nullptr;
}

EditChild* UIMDIFrame::GetActiveCanvas() {
  EditMDI* window = GetActivePageWindow();
  return window ? window->GetCanvas() : nullptr;
}

void UIMDIFrame::BroadcastObjectChange(UIObject* object, int kind, int flags) {
  // A window may close while it hears the change.
  const std::vector<EditMDI*> windows = m_pageWindows;
  // The loop runs over the copy but looks each window up in the live list first. A window closed
  // by an earlier ObjectChanged is thus skipped by comparing its pointer, without touching the
  // object.
  for (EditMDI* window : windows)
    if (HoldsPageWindow(window))
      window->ObjectChanged(object, kind, flags);
}

void UIMDIFrame::UpdateWindowCaptions() {
  for (EditMDI* window : m_pageWindows) {
    Program* program = window->GetProgram();
    if (!program || !window->HWindow)
      continue;
    std::string caption = ProgramFileTitle(program->GetFileName());
    if (program->IsModified())
      caption += kModifiedMark;
    // The present text is read back so that an unchanged caption is not set again. A title "demo"
    // with unsaved changes is compared as "demo *".
    char present[MAX_PATH] = "";
    ::GetWindowTextA(window->HWindow, present, sizeof present);
    if (caption != present)
      window->SetCaption(caption.c_str());
  }
}

void UIMDIFrame::SetActiveProgram(Program* program) {
  // Rebinding rebuilds the palette's panes, so it is done only for a different program; the Find
  // window is refreshed even when the program stays the same.
  if (program != m_pActiveProgram) {
    m_pActiveProgram = program;
    BindPaletteWindow(program);
  }
  // An open Find window shows what the active program holds.
  RefreshFindDialog();
}

// A page without a window still becomes the active page, as only the raising is skipped. A null
// page also clears the active program.
void UIMDIFrame::SetActivePage(Page* page) {
  if (page == m_pActivePage)
    return;
  if (page)
    if (EditMDI* window = FindPageWindow(page))
      if (window != GetActivePageWindow())
        ActivatePageWindow(window);
  m_pActivePage = page;
  SetActiveProgram(page ? page->GetProgram() : nullptr);
}

void UIMDIFrame::ActivatePageWindow(EditMDI* window) {
  if (!window || !window->HWindow)
    return;
  HWND hWnd = window->HWindow;
  // SW_RESTORE would take a maximized window back to its normal size, so it is kept for the
  // others, where it also brings back a minimized one.
  if (!::IsZoomed(hWnd))
    ::ShowWindow(hWnd, SW_RESTORE);
  ::BringWindowToTop(hWnd);
  ::SetFocus(hWnd);
  if (TMDIClient* client = GetClientWindow())
    if (client->HWindow)
      ::SendMessageA(client->HWindow, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
  // The client is asked again because the activation may not have taken effect; the zoom has to
  // come from the window that is really in front.
  EditMDI* active = GetActivePageWindow();
  if (!active) {
    SetStatusTextById(IDS_SELECT_PROGRAM_WINDOW, true);
    JXMessageBeep(MB_ICONEXCLAMATION);
  } else if (EditChild* canvas = active->GetCanvas()) {
    ResizePaletteImages(canvas->GetZoom());
  } else {
    ReportMissingCanvas();
  }
}

void UIMDIFrame::ReportMissingCanvas() {
  JXShowMessageBox(HWindow, FrameString(IDS_EDIT_CHILD_NOT_FOUND).c_str(), FrameString(IDS_CAPTION_ERROR_BANG).c_str(),
                   MB_OK | MB_ICONWARNING);
}

void UIMDIFrame::ResizePaletteImages(int zoom) {
  JXImageListEx* base = JXImageListEx::m_pBaseIconIL;
  if (!base || !m_pPaletteManager)
    return;
  auto* tabs = dynamic_cast<JXInTabWnd*>(m_pPaletteManager->GetInnerWnd());
  if (!tabs || !tabs->m_hWnd)
    return;
  tabs->BeginUpdate();
  // A zoom of 80 gives 80 * 40 / 100 = 32 pixels a side. The division drops the fraction, so 81
  // gives 32 as well.
  const int side = zoom * kPaletteImagePercent / kPercent;
  const SIZE size{side, side};
  // The new list is finished before the old one is deleted, so a failed CreateFrom leaves the
  // palette with its previous images.
  auto* resized = new JXImageListEx;
  if (resized->CreateFrom(base, JXILX_STRETCH_HALFTONE, &size, JXBitmapColor::kNoColour, JXBitmapColor::kNoColour)) {
    delete JXImageListEx::m_pResizedIconIL;
    JXImageListEx::m_pResizedIconIL = resized;
  } else {
    delete resized;
  }
  tabs->EndUpdate();
  RefreshPaletteTabs(tabs->GetCurSel());
}

EditMDI* UIMDIFrame::FindPageWindow(Page* page) {
  for (EditMDI* window : m_pageWindows)
    if (window->GetPage() == page)
      return window;
  return nullptr;
}

EditMDI* UIMDIFrame::CreateProgramWindow(Program* program, Page* page) {
  TMDIClient* client = GetClientWindow();
  if (!client || !client->HWindow || !program)
    return nullptr;
  // This first title carries no mark for unsaved changes; UpdateWindowCaptions adds it once the
  // window exists.
  auto* window =
      new EditMDI(*client, &PageWindowLayout(), program, page, ProgramFileTitle(program->GetFileName()).c_str());
  window->Attr.X = window->Attr.Y = window->Attr.W = window->Attr.H = CW_USEDEFAULT;
  window->Attr.Style |= WS_MAXIMIZE;
  // Counted before it exists, so that a window that cannot be made gives the
  // count back as it goes.
  program->PageWindowOpened();
  m_pageWindows.push_back(window);
  // The program stays the caller's when its window cannot be made.
  if (!window->Create()) {
    window->ReleaseProgram();
    delete window;
    return nullptr;
  }
  window->Show(SW_SHOWMAXIMIZED);
  window->RebuildPanes();
  window->Invalidate(true);
  UpdateWindowCaptions();
  return window;
}

// The window object must still be alive, because its page, program and number are read after it
// has left the list. Removing it first keeps it from being told of its own closing.
void UIMDIFrame::PageWindowClosed(EditMDI* window) {
  m_pageWindows.erase(std::remove(m_pageWindows.begin(), m_pageWindows.end(), window), m_pageWindows.end());
  if (m_pActivePage == window->GetPage())
    m_pActivePage = nullptr;
  for (EditMDI* other : m_pageWindows)
    if (other->GetProgram() == window->GetProgram())
      other->SiblingClosed(window->GetWindowNumber());
  UpdateWindowCaptions();
}
