/*
 * Shows one program page and keeps its views in step with the program. RebuildDisplay makes all
 * views anew: notes and blocks first, then the lines that have a route, and last the lines still
 * waiting for one. Later changes arrive in ObjectChanged, which passes them to the base class and
 * carries a block's change on to its gotos when the flags ask for it. The pending-route mark links
 * these paths: deleting a goto's views sets it, and RebuildDisplay and RerouteGotos act on it.
 */
#include "EditChild.h"

#include "ClassIds.h"
#include "DiagramServices.h"
#include "Goto.h"
#include "GotoAutoRouter.h"
#include "JXTextUI.h"
#include "ListWalk.h"
#include "ObjectChange.h"
#include "Page.h"
#include "PowerBlock.h"
#include "Program.h"
#include "ScrollBar.h"
#include "WindowLayout.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <vector>

namespace {

// The entry's metrics of a block's drawing: the gaps, the icon cell, the
// block area and the output offset.
constexpr int kTextMarginMetric = 0;
constexpr int kLineGapMetric = 1;
constexpr int kIconSizeMetric = 2;
constexpr int kIconCellHeightMetric = 3;
constexpr int kBlockWidthMetric = 4;
constexpr int kNameHeightMetric = 5;

void ShowCursorShape(LPCSTR shape) { SetCursor(LoadCursorA(nullptr, shape)); }

} // namespace

EditChild::EditChild(TWindow* parent, const ChildLayout* entry, Program* program, Page* page)
    : ObjectChild(parent, entry), m_program(program), m_page(page) {
  // A virtual call made while ObjectChild is being constructed cannot reach this class's override,
  // so the block metrics are worked out here.
  UpdateScrollUnits();
}

int EditChild::GetLayoutType() { return kLayoutProgramCanvas; }

void EditChild::SetupWindow() {
  ObjectChild::SetupWindow();
  SetZoom(kInitialZoom, kInitialZoomStep);
}

void EditChild::UpdateScrollUnits() {
  ObjectChild::UpdateScrollUnits();
  const ChildLayout* entry = GetLayoutEntry();
  if (!entry)
    return;
  // UnitsToPixels converts a pair in place, x as a horizontal and y as a vertical measure, so
  // results must be read back before the next pair is loaded.
  CanvasMetrics metrics;
  int32_t x = entry->metrics[kTextMarginMetric];
  int32_t y = entry->metrics[kLineGapMetric];
  UnitsToPixels(x, y);
  metrics.textMargin = x;
  metrics.lineGap = y;
  x = entry->metrics[kIconSizeMetric];
  y = entry->metrics[kIconCellHeightMetric];
  UnitsToPixels(x, y);
  metrics.iconSize = x;
  x = entry->metrics[kBlockWidthMetric];
  y = entry->metrics[kNameHeightMetric];
  UnitsToPixels(x, y);
  metrics.blockWidth = x;
  metrics.nameHeight = y;
  x = entry->metric7;
  y = entry->metric8;
  UnitsToPixels(x, y);
  metrics.outputOffset = x;
  SetMetrics(metrics);
}

void EditChild::RebuildDisplay() {
  if (!m_page) {
    MessageBoxById(IDS_NO_PAGE_CONTENTS, MB_OK | MB_ICONWARNING);
    return;
  }
  // Every line of the page is routed again, and each one changes the
  // program: the frame hears of it once, when the page is built.
  const Program::QuietModified quiet(m_page->GetProgram());
  UpdatePageGrid();
  m_pageSizeRequest = 0;
  ClearDisplay();
  ShowCursorShape(IDC_WAIT);
  bool built = true;
  const std::vector<PowerBlock*> blocks = ElementsOf<PowerBlock>(m_page->PowerBlocks());
  ReservePageViews(blocks);
  // These lines wait until the blocks have their views and, on screen, the page has been painted,
  // so the page appears before routing starts.
  std::vector<Goto*> rerouted;
  {
    HeldCanvasDC measuring(*this);
    for (JXTextUI* note : ElementsOf<JXTextUI>(m_page->TextNotes()))
      if (!(built = CreateNoteView(note, false) != 0))
        break;
    for (PowerBlock* block : blocks)
      if (!built || !(built = AddBlockViews(*block, false)))
        break;
    for (PowerBlock* block : blocks) {
      // A break in the inner loop leaves only that loop; the flag carries the failure out and
      // stops the later passes.
      if (!built)
        break;
      // Must come before the test below, which reads the pending marks.
      m_page->MarkGotosForReroute(*block);
      for (Goto* gotoLine : ElementsOf<Goto>(block->Gotos())) {
        if (gotoLine->IsRoutePending())
          rerouted.push_back(gotoLine);
        else if (!(built = AddGotoViews(*gotoLine, false)))
          break;
      }
    }
  }
  SetScrollRange(GetVerticalBar(), kScrollUnit, kScrollPositions);
  SetScrollRange(GetHorizontalBar(), kScrollUnit, kScrollPositions);
  SetPageExtent(kScrollUnit * kScrollPositions + kPageExtraWidth, kScrollUnit * kScrollPositions + kPageExtraHeight);
  ShowCursorShape(IDC_ARROW);
  if (!IsPrinting()) {
    Invalidate(true);
    UpdateWindow();
  }
  {
    GotoRouteBatch batch;
    HeldCanvasDC measuring(*this);
    for (Goto* gotoLine : rerouted) {
      if (!built)
        break;
      // Passes true where the earlier passes gave false: those were covered by the repaint of the
      // whole window, and none follows here.
      built = AddGotoViews(*gotoLine, true);
    }
  }
  // Reported once for the whole build; views made before the failure stay.
  if (!built)
    MessageBoxById(IDS_OOM_DISPLAY_OBJECT, MB_OK | MB_ICONWARNING);
}

void EditChild::CreateViews(UIObject* object, bool) {
  if (!object || !object->IsProgramObject())
    return;
  auto* programObject = static_cast<ProgramObject*>(object);
  // An object of another page is passed over silently.
  if (!m_page || programObject->GetPage() != m_page)
    return;
  bool built = true;
  switch (object->ClassId()) {
  case kClassPowerBlock:
    built = AddBlockViews(*static_cast<PowerBlock*>(object), true);
    UpdateWindow();
    break;
  case kClassGoto:
    built = AddGotoViews(*static_cast<Goto*>(object), true);
    break;
  case kClassTextNote:
    built = CreateNoteView(static_cast<JXTextUI*>(object), true) != 0;
    UpdateWindow();
    break;
  default:
    break;
  }
  if (!built)
    MessageBoxById(IDS_OOM_DISPLAY_OBJECT, MB_OK | MB_ICONWARNING);
}

void EditChild::ObjectChanged(UIObject* object, int kind, int flags) {
  if (!object)
    return;
  const classType kindOfObject = object->ClassId();
  // A deletion with exactly these two flags also goes on to the block's gotos at the end of this
  // method. Clearing their new mark first keeps the test below from returning early and leaving
  // their views in place.
  if (kind == kChangeDeleteViews && kindOfObject == kClassPowerBlock &&
      flags == (kChangeIncomingGotos | kChangeOutgoingGotos)) {
    for (Goto* gotoLine : ElementsOf<Goto>(static_cast<PowerBlock*>(object)->Gotos()))
      gotoLine->ClearFlags(Goto::kFlagNew);
  }
  if (kind == kChangeDeleteViews && kindOfObject == kClassGoto) {
    auto* gotoLine = static_cast<Goto*>(object);
    // Made from a model connection and not yet taken over: its views stay.
    if (gotoLine->GetSource() && gotoLine->TestFlags(Goto::kFlagNew))
      return;
  }

  ObjectChild::ObjectChanged(object, kind, flags);

  if (kindOfObject == kClassGoto) {
    auto* gotoLine = static_cast<Goto*>(object);
    // A later rebuild then finds the line pending and puts it with those to be routed, instead of
    // showing its old path.
    if (kind == kChangeDeleteViews)
      gotoLine->MarkForReroute();
    // A goto that joins or leaves the selection is redrawn: its handles follow.
    if (kind == kChangeRedraw && !FollowSelectionWithHandles(*gotoLine))
      MessageBoxById(IDS_OOM_DISPLAY_OBJECT, MB_OK | MB_ICONWARNING);
    // Calls the base class directly and without flags, so the redraw stays with the source block
    // and does not spread to its other gotos.
    if (kind == kChangeDeleteViews || kind == kChangeCreateViews || kind == kChangeDeleteQuietly)
      if (PowerBlock* source = gotoLine->GetSource())
        ObjectChild::ObjectChanged(source, kChangeRedraw, 0);
    return;
  }
  if (kindOfObject != kClassPowerBlock || !m_page)
    return;
  auto* block = static_cast<PowerBlock*>(object);
  // Each goto is passed on with flags of 0 and returns in the goto branch above, so the recursion
  // goes one level deep.
  if (flags & kChangeIncomingGotos)
    for (Goto* gotoLine : PowerBlock::IncomingGotoList(block->IncomingGotos()))
      ObjectChanged(gotoLine, kind, 0);
  if (flags & kChangeOutgoingGotos)
    for (Goto* gotoLine : ElementsOf<Goto>(block->Gotos()))
      ObjectChanged(gotoLine, kind, 0);
}

void EditChild::RerouteGotos() {
  if (!m_page)
    return;
  // Every line routed again changes the program: the frame hears of it once.
  const Program::QuietModified quiet(m_page->GetProgram());
  for (PowerBlock* block : ElementsOf<PowerBlock>(m_page->PowerBlocks())) {
    const std::vector<Goto*> gotos = ElementsOf<Goto>(block->Gotos());
    // Within each block the stubs go before the other lines. The pending mark is read just before
    // each broadcast, so a line settled by an earlier one is not routed twice.
    for (bool stubs : {true, false})
      for (Goto* gotoLine : gotos)
        if (gotoLine->IsRoutePending() && gotoLine->IsStub() == stubs)
          BroadcastObjectChange(gotoLine, kChangeRecreateViews, 0);
  }
}
