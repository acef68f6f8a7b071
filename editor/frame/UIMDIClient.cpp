#include "UIMDIClient.h"

#include "FrameMessages.h"
#include "UIMDIFrame.h"

#include <frame_ids.h>

DEFINE_RESPONSE_TABLE1(UIMDIClient, TMDIClient)
EV_WM_MOUSEMOVE, EV_COMMAND(CM_FRAME_TILECHILDREN, CmTileChildren),
    EV_COMMAND(CM_FRAME_CASCADECHILDREN, CmCascadeChildren),
    EV_COMMAND(CM_RESET_WINDOW_LAYOUT, CmResetWindowLayout), END_RESPONSE_TABLE;

void UIMDIClient::SetupWindow() {
  TMDIClient::SetupWindow();
  // Without children the scroll bars are hidden by the client's own scroll
  // calculation, but only once the message loop runs; until then every
  // repaint of the frame draws them, and drawn with the theme they are slow.
  // The calculation shows them again as soon as children reach beyond.
  if (HWindow && !::GetWindow(HWindow, GW_CHILD))
    ::ShowScrollBar(HWindow, SB_BOTH, FALSE);
}

void UIMDIClient::CmTileChildren() {
  if (Parent)
    Parent->SendMessage(WM_UI_ARRANGE, kArrangeTile);
}

void UIMDIClient::CmCascadeChildren() {
  if (Parent)
    Parent->SendMessage(WM_UI_ARRANGE, kArrangeCascade);
}

void UIMDIClient::CmResetWindowLayout() {
  if (!Parent)
    return;
  // The block palette window of the diagram is not there: do what View Palette does.
  Parent->SendMessage(WM_COMMAND, CM_VIEW_PALETTE);
  Parent->SendMessage(WM_UI_ARRANGE, kArrangeReset);
}

void UIMDIClient::EvMouseMove(unsigned, TPoint&) {
  if (auto* frame = dynamic_cast<UIMDIFrame*>(Parent))
    frame->SetStatusText(nullptr, FALSE);
  DefaultProcessing();
}
