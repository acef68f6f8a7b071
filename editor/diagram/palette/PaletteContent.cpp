/*
 * Reaches the palette manager's content window in steps that each accept a null frame, so a caller
 * can pass on the result of Frame without testing it.
 */
#include "PaletteContent.h"

#include <JXAppServices.h>
#include <JXAssert.h>
#include <JXMainFrame.h>
#include <JXPaletteManager.h>
#include <PaletteMessages.h>

namespace PaletteContent {

JXMainFrame* Frame() {
  JXMainFrame* pMainFrame = JXGetAppServices().GetFrameWindow();
  JX_ASSERT(pMainFrame != 0);
  return pMainFrame;
}

bool IsShown(JXMainFrame* frame) { return frame && frame->m_pPaletteManager && frame->m_pPaletteManager->IsShown(); }

JXWnd* Window(JXMainFrame* frame) {
  JXWnd* pInWnd = frame ? frame->GetPaletteWnd() : nullptr;
  JX_ASSERT(pInWnd != 0);
  if (!pInWnd)
    return nullptr;
  JX_ASSERT(::IsWindow(pInWnd->m_hWnd));
  // A window object whose handle is not an existing window counts as none.
  return ::IsWindow(pInWnd->m_hWnd) ? pInWnd : nullptr;
}

void SelectGroupInFrame(JXMainFrame* frame, LPARAM group) {
  // SendMessage returns after the frame has handled the selection; a frame without a window handle
  // is skipped.
  if (frame && frame->m_hWnd)
    frame->SendMessage(WM_UI_SELECTGROUP, 0, group);
}

} // namespace PaletteContent
