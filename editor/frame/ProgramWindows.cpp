/*
 * Turns model notifications and frame requests into work on open page windows. A notification
 * carries handles, which are resolved anew on each call to the programs on show and then to their
 * blocks; a handle that matches nothing is ignored. Changes to a block's outputs delete the
 * affected views, update the block and then create the views again, in that order. Page requests
 * go to the active program instead and may move the one current block, whose pointer is the only
 * state kept between calls here.
 */
#include "ProgramWindows.h"

#include "FrameMessages.h"
#include "UIMDIFrame.h"

#include <ClipboardProgram.h>
#include <EditChild.h>
#include <EditMDI.h>
#include <ObjectChange.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kMainPage = "Main";
constexpr char kPageSeparator = '$';

// Check mode of SyncGotos, and the sync that brings the gotos in line.
constexpr bool kCheckOnly = true;
constexpr bool kExpand = true;
constexpr bool kMarkNew = false;

void Repaint(EditMDI& window) {
  if (window.HWindow)
    ::RedrawWindow(window.HWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

} // namespace

std::vector<Program*> ProgramWindows::ProgramsOf(vokHandleType handle) const {
  std::vector<Program*> programs;
  for (EditMDI* window : m_frame.GetPageWindows()) {
    Program* program = window->GetProgram();
    // Several windows can show pages of one program; without the search its blocks would be
    // updated once per window.
    if (program && program->GetHandle() == handle &&
        std::find(programs.begin(), programs.end(), program) == programs.end())
      programs.push_back(program);
  }
  return programs;
}

void ProgramWindows::BlockOutputsChanged(vokHandleType program, vokHandleType handle) {
  for (Program* shown : ProgramsOf(program)) {
    PowerBlock* block = shown->FindPowerBlockByHandle(handle);
    if (!block)
      continue;
    const bool outputs = block->OutputsChanged();
    // The check-only sync runs when no output changed, to learn whether the gotos are still out of
    // line; if neither holds, the views are left alone.
    if (!outputs && !block->SyncGotos(kCheckOnly, kExpand, kMarkNew))
      continue;
    // The views go before the gotos are rebuilt, so none is left showing a goto that the rebuild
    // replaces.
    m_frame.BroadcastObjectChange(block, kChangeDeleteViews, kChangeOutgoingGotos);
    if (outputs) {
      block->RebuildGotoBlocks();
      block->ResetOutputFlags();
    }
    // The same sync with the check mode off, so this time it makes the changes.
    block->SyncGotos(!kCheckOnly, kExpand, kMarkNew);
    block->DecideComplete();
    m_frame.BroadcastObjectChange(block, kChangeCreateViews, kChangeOutgoingGotos);
  }
}

void ProgramWindows::BlockDefinitionChanged(vokHandleType program, vokHandleType handle) {
  for (Program* shown : ProgramsOf(program)) {
    PowerBlock* block = shown->FindPowerBlockByHandle(handle);
    if (!block)
      continue;
    m_frame.BroadcastObjectChange(block, kChangeDeleteViews, kChangeOutgoingGotos);
    // Must precede the output test, which is meant to see the block as the model now defines it.
    block->UpdateFromModel(false);
    if (block->OutputsChanged())
      block->RebuildGotoBlocks();
    block->SyncGotos(!kCheckOnly, kExpand, kMarkNew);
    block->DecideComplete();
    m_frame.BroadcastObjectChange(block, kChangeCreateViews, kChangeOutgoingGotos);
  }
}

// The clipboard program when the model names it; it has no window.
Program* ProgramWindows::ClipboardOf(vokHandleType handle) const {
  ClipboardProgram* clipboard = m_frame.ExistingClipboard();
  // A zero handle never matches, so a clipboard program whose own handle is 0 is not picked by
  // mistake.
  return clipboard && handle && clipboard->GetHandle() == handle ? clipboard : nullptr;
}

void ProgramWindows::PaletteGroupsChanged(vokHandleType program, int16_t value) {
  for (Program* shown : ProgramsOf(program))
    m_frame.ChangePaletteGroups(*shown, value);
  // The clipboard has no page window, so ProgramsOf cannot find it and it is told separately.
  if (Program* clipboard = ClipboardOf(program))
    clipboard->PaletteIconChanged(value);
}

void ProgramWindows::RepaintProgram(vokHandleType program) {
  for (EditMDI* window : m_frame.GetPageWindows())
    if (window->GetProgram() && window->GetProgram()->GetHandle() == program)
      Repaint(*window);
}

void ProgramWindows::ShowPage(vokHandleType program, const char* pageName) {
  std::vector<Program*> programs = ProgramsOf(program);
  if (programs.empty())
    return;
  // Only the first match is used, and it becomes the active program even when the page name is
  // unknown.
  Program& shown = *programs.front();
  m_frame.SetActiveProgram(&shown);
  if (Page* page = shown.FindPage(pageName))
    ShowPageWindow(shown, *page, true);
}

void ProgramWindows::LibrariesChanged(vokHandleType program) {
  // Once for every window of the program, as the model library expects.
  const std::vector<EditMDI*> windows = m_frame.GetPageWindows();
  for (EditMDI* window : windows)
    if (m_frame.HoldsPageWindow(window) && window->GetProgram() && window->GetProgram()->GetHandle() == program)
      window->GetProgram()->ReloadLibraryIcons();
  if (Program* clipboard = ClipboardOf(program))
    clipboard->ReloadLibraryIcons();
}

EditMDI* ProgramWindows::ShowPageWindow(Program& program, Page& page, bool activate) {
  if (EditMDI* window = m_frame.FindPageWindow(&page)) {
    // The flag matters only for a window that already exists; a page without one gets a new window
    // either way.
    if (activate)
      m_frame.ActivatePageWindow(window);
    return window;
  }
  return m_frame.CreateProgramWindow(&program, &page);
}

void ProgramWindows::BlockDestroyed(const PowerBlock& block) {
  // Compares addresses only, so nothing is read from a block that is being torn down.
  if (m_currentBlock == &block)
    m_currentBlock = nullptr;
}

void ProgramWindows::ForgetCurrentBlock() {
  if (!m_currentBlock)
    return;
  PowerBlock* block = m_currentBlock;
  // Cleared before the broadcast, so code that runs during it no longer finds a current block.
  m_currentBlock = nullptr;
  block->SetFlags(block->GetFlags() & ~PowerBlock::kFlagCurrent);
  m_frame.BroadcastObjectChange(block, kChangeRedraw, 0);
}

void ProgramWindows::OpenPageRequest(long long forgetBlock, const void* data) {
  if (forgetBlock == -1) {
    // The block is being destroyed: nothing may reach it any more.
    m_currentBlock = nullptr;
    return;
  }
  Program* program = m_frame.GetActiveProgram();
  if (!data || !program)
    return;
  const auto* request = static_cast<const PageRequest*>(data);
  // The length is bounded because the text may fill its array without a terminator.
  const std::string text(request->text, strnlen(request->text, PageRequest::kTextSize));
  // "Page2$Block5" means block "Block5" on page "Page2"; a plain "Block5" is sought on page
  // "Main".
  const size_t separator = text.find(kPageSeparator);
  const std::string pageName = separator == std::string::npos ? kMainPage : text.substr(0, separator);
  const std::string blockName = separator == std::string::npos ? text : text.substr(separator + 1);

  Page* page = program->FindPage(pageName.c_str());
  if (!page)
    return;
  const int32_t action = request->action;
  const bool marking =
      action == kPageRequestToggleMark || action == kPageRequestSetMark || action == kPageRequestClearMark;
  // Marking leaves the active window as it is, though it still opens a window for a page that has
  // none.
  EditMDI* window = ShowPageWindow(*program, *page, !marking);
  PowerBlock* block = page->FindPowerBlock(blockName.c_str());
  if (!block)
    return;
  const int32_t flags = block->GetFlags();
  switch (action) {
  case kPageRequestToggleMark:
    block->SetFlags(flags ^ PowerBlock::kFlagMarked);
    break;
  case kPageRequestSetMark:
    block->SetFlags(flags | PowerBlock::kFlagMarked);
    break;
  case kPageRequestClearMark:
    block->SetFlags(flags & ~PowerBlock::kFlagMarked);
    break;
  case kPageRequestMakeCurrent:
    ForgetCurrentBlock();
    m_currentBlock = block;
    // Reads the flags afresh, since ForgetCurrentBlock may just have changed them on this same
    // block.
    block->SetFlags(block->GetFlags() | PowerBlock::kFlagCurrent);
    if (window)
      window->ScrollIntoView(block, false);
    break;
  case kPageRequestForgetCurrent:
    ForgetCurrentBlock();
    // Returns without the broadcast below, because ForgetCurrentBlock has already sent one for the
    // block that lost the flag.
    return;
  default:
    // Any other action only brings the block into view and changes no flag, so no redraw is
    // broadcast.
    if (window)
      window->ScrollIntoView(block, true);
    return;
  }
  m_frame.BroadcastObjectChange(block, kChangeRedraw, 0);
}

void ProgramWindows::OpenProgramRequest(const char* path) { m_frame.OpenProgramFile(path); }

void* ProgramWindows::GetActiveCanvas() {
  EditChild* canvas = m_frame.GetActiveCanvas();
  if (!canvas)
    return nullptr;
  // Ends a text edit in progress before the caller gets the canvas.
  canvas->EndTextEdit();
  // The cast fixes which base address the untyped pointer holds; a caller must cast it back to
  // ObjectChild and not to EditChild.
  return static_cast<ObjectChild*>(canvas);
}

bool ProgramWindows::HasActivePageWindow() { return m_frame.GetActivePageWindow() != nullptr; }

bool ProgramWindows::HasActiveProgram() { return m_frame.GetActiveProgram() != nullptr; }

void ProgramWindows::FillGroupTabs() { m_frame.FillPaletteGroupTabs(); }
