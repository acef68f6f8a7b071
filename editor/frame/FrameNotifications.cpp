/*
 * Answers the frame's private window messages by turning their raw parameters into calls on the
 * program windows, the status line, the palette and the MDI client. Model notifications go through
 * one handler that switches on the code twice: first for codes that need no program windows, then
 * for those that need both m_pWindows and a non-zero data value. Requests to open a page or a
 * program also go through m_pWindows and do nothing while it is null.
 */
#include "UIMDIFrame.h"

#include "FrameMessages.h"
#include "ProgramWindowLink.h"
#include "StatusLineChild.h"

#include <InterfaceUtilities.h>
#include <JXAssert.h>
#include <PaletteMDI.h>
#include <vok/VokRecords.h>

namespace {

constexpr int kBusy = 1;
constexpr int kIdle = 0;
constexpr const char* kMainPage = "Main";

} // namespace

// The method is noexcept, so an exception that escaped would end the process; it is caught here
// and handed to SuspendThrow.
TResult UIMDIFrame::EvModelNotify(TParam1 code, TParam2 data) noexcept {
  try {
    HandleModelNotify(static_cast<int32_t>(code), data);
  } catch (...) {
    owl::detail::SuspendThrow();
  }
  return 0;
}

void UIMDIFrame::HandleModelNotify(int32_t code, TParam2 data) {
  switch (code) {
  case vok::kNotifyBusy:
    // IDC_WAIT is a small resource number in the shape of a pointer, so the cast to int loses
    // nothing.
    SetBusyCursor(kBusy, 0, static_cast<int>(reinterpret_cast<UINT_PTR>(IDC_WAIT)));
    return;
  case vok::kNotifyIdle:
    SetBusyCursor(kIdle, 0, 0);
    return;
  case vok::kNotifyStatusText:
    if (m_pStatusLine)
      m_pStatusLine->SetText(kStatusPriorityNormal, reinterpret_cast<const char*>(data), true);
    return;
  default:
    break;
  }
  // The remaining cases treat data as a record's address or a handle, so zero is turned away
  // before they use it. Busy, idle and status text stay above this test because they must work
  // without program windows.
  if (!m_pWindows || data == 0)
    return;
  switch (code) {
  case vok::kNotifyBlockOutputs: {
    const auto* block = reinterpret_cast<const vokBlockNotifyData*>(data);
    m_pWindows->BlockOutputsChanged(block->program, block->block);
    break;
  }
  case vok::kNotifyBlockDefinition: {
    const auto* block = reinterpret_cast<const vokBlockNotifyData*>(data);
    m_pWindows->BlockDefinitionChanged(block->program, block->block);
    break;
  }
  case vok::kNotifyPaletteGroups: {
    const auto* palette = reinterpret_cast<const vokPaletteNotifyData*>(data);
    m_pWindows->PaletteGroupsChanged(palette->program, palette->value);
    break;
  }
  case vok::kNotifyRepaint:
    // Here data is the program's handle itself, not the address of a record that holds one.
    m_pWindows->RepaintProgram(reinterpret_cast<vokHandleType>(data));
    break;
  case vok::kNotifyShowMainPage:
    m_pWindows->ShowPage(reinterpret_cast<vokHandleType>(data), kMainPage);
    break;
  case vok::kNotifyShowPage: {
    const auto* page = reinterpret_cast<const vokPageNotifyData*>(data);
    char name[vokPageNotifyData::kPageNameSize];
    // Copies at most kPageNameSize - 1 characters and adds the terminator, so ShowPage gets an
    // ended string even if the record's name has no end within that size.
    lstrcpynA(name, page->pageName, sizeof name);
    m_pWindows->ShowPage(page->program, name);
    break;
  }
  case vok::kNotifyLibraries:
    m_pWindows->LibrariesChanged(reinterpret_cast<const vokProgramNotifyData*>(data)->program);
    break;
  default:
    break;
  }
}

TResult UIMDIFrame::EvKind(TParam1, TParam2) { return kFrameWindowKind; }

TResult UIMDIFrame::EvOpenPage(TParam1 forget, TParam2 request) {
  // Going through INT_PTR keeps the sign: a parameter with all bits set arrives as -1, also in a
  // 32-bit build.
  if (m_pWindows)
    m_pWindows->OpenPageRequest(static_cast<long long>(static_cast<INT_PTR>(forget)),
                                reinterpret_cast<const void*>(request));
  return 0;
}

TResult UIMDIFrame::EvOpenProgram(TParam1, TParam2 path) {
  if (m_pWindows && path)
    m_pWindows->OpenProgramRequest(reinterpret_cast<const char*>(path));
  return 0;
}

TResult UIMDIFrame::EvBlocksRemoved(TParam1, TParam2) { return 0; }

TResult UIMDIFrame::EvArrange(TParam1 how, TParam2) {
  TMDIClient* client = GetClientWindow();
  if (!client || !client->HWindow)
    return 0;
  if (how == kArrangeTile)
    ::SendMessageA(client->HWindow, WM_MDITILE, MDITILE_HORIZONTAL | MDITILE_SKIPDISABLED, 0);
  // The reset request lays the windows out again as they were first opened: cascaded.
  else if (how == kArrangeCascade || how == kArrangeReset)
    ::SendMessageA(client->HWindow, WM_MDICASCADE, MDITILE_SKIPDISABLED, 0);
  return 0;
}

TResult UIMDIFrame::EvSelectGroup(TParam1, TParam2 group) {
  JX_ASSERT(group != 0);
  if (group && m_pPaletteWindow)
    m_pPaletteWindow->SelectGroup(reinterpret_cast<GroupIcon*>(group));
  return 0;
}

TResult UIMDIFrame::EvGetCanvas(TParam1, TParam2) {
  // The canvas travels back as a plain pointer, so it only means something inside this process; 0
  // stands for no active canvas.
  return m_pWindows ? reinterpret_cast<TResult>(m_pWindows->GetActiveCanvas()) : 0;
}
