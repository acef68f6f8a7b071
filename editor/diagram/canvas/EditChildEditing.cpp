/*
 * Turns mouse actions on the program canvas into changes of the model: moving blocks and notes,
 * dragging goto segments, adding blocks and connecting outputs. A drag is accepted first, then
 * outlined with bands, and Drop passes it to the method for the dragged class. Pointer positions
 * arrive in client pixels, become logical pixels, and turn into layout units just before the model
 * is touched. Changes to blocks, notes and gotos are then broadcast so that their views follow.
 * The file also draws the optional outline of the printed pages behind the objects.
 */
#include "BandList.h"
#include "ClassIds.h"
#include "DiagramServices.h"
#include "DisplayTexts.h"
#include "DragState.h"
#include "DrawingScopes.h"
#include "EditChild.h"
#include "JXTextUI.h"
#include "Goto.h"
#include "GotoBlock.h"
#include "LineObjects.h"
#include "ListWalk.h"
#include "ObjectChange.h"
#include "Page.h"
#include "PowerBlock.h"
#include "PowerBlockIcon.h"
#include "Program.h"
#include "Segment.h"

#include <InterfaceUtilities.h>
#include <MessageBoxSeam.h>
#include <MessageBoxes.h>
#include <conflict_ids.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>
#include <vector>

namespace {

constexpr int kAcceptsAndDrops = 2;
constexpr int kSelectingButton = 1;
constexpr int kStubButton = 2;
// Connections made by a right click are stubs; labelled ones with the option.
int32_t StubFlag() {
  return GetDiagramServices().IsOptionSet(DiagramServices::kLabelStubGotosOption) ? Goto::kFlagLabelStub
                                                                                  : Goto::kFlagStub;
}

// The class id is tested before the cast, so a caller may pass any drag, even null, and gets null
// unless a segment was pressed.
Segment* DraggedSegment(DragState* drag) {
  DisplayObject* pressed = drag ? drag->Pressed() : nullptr;
  if (!pressed || !pressed->GetObject() || pressed->GetObject()->ClassId() != kClassSegment)
    return nullptr;
  return static_cast<Segment*>(pressed->GetObject());
}

// The cast is unchecked: it relies on a segment being owned by a goto.
Goto* OwnerGoto(Segment& segment) { return static_cast<Goto*>(segment.GetOwner()); }

} // namespace

// Taking off the press offset keeps the object where it was grabbed: a pointer at logical (130,
// 90) with offset (10, 5) gives (120, 85). Snapping comes last, so the anchor and not the pointer
// lands on the grid.
TPoint EditChild::AnchorPoint(DragState* drag, int x, int y) {
  TPoint point(x, y);
  ClientToLogical(point);
  const TPoint offset = drag->Offset();
  int32_t px = point.x - offset.x;
  int32_t py = point.y - offset.y;
  if (GetDiagramServices().IsOptionSet(DiagramServices::kSnapToGridOption))
    SnapPixels(px, py);
  return TPoint(px, py);
}

int EditChild::AcceptsDrag(DragState* drag, int, int) {
  switch (drag ? drag->DraggedClass() : 0) {
  case kClassPowerBlock:
  case kClassPowerBlockIcon:
  case kClassTextNote:
    return kAcceptsAndDrops;
  // A segment can be dragged only on its own page, and not when its goto is a stub. Blocks and
  // notes of another page are accepted here; MoveSelection turns them down with a message.
  case kClassSegment: {
    Segment* segment = DraggedSegment(drag);
    Goto* gotoLine = segment ? OwnerGoto(*segment) : nullptr;
    return gotoLine && segment->GetPage() == m_page && !gotoLine->IsStub() ? kAcceptsAndDrops : 0;
  }
  default:
    return 0;
  }
}

void EditChild::BeginDrag(DragState* drag) {
  if (Segment* segment = DraggedSegment(drag)) {
    // The whole goto is redrawn, not just the pressed segment, and UpdateWindow paints it at once
    // instead of waiting for the next paint message.
    ObjectChanged(OwnerGoto(*segment), kChangeRedraw, 0);
    UpdateWindow();
  }
}

void EditChild::EndDrag(DragState* drag, bool cancelled) {
  // Only a cancelled drag needs the redraw here; the moves made by Drop broadcast their own view
  // changes.
  if (!cancelled || !drag || !drag->Pressed() || !drag->Pressed()->GetObject())
    return;
  UIObject* owner = drag->Pressed()->GetObject();
  if (Segment* segment = DraggedSegment(drag))
    owner = OwnerGoto(*segment);
  ObjectChanged(owner, kChangeRedraw, 0);
  UpdateWindow();
}

void EditChild::Drop(DragState* drag, int x, int y) {
  DebugTrace("Dropping at %d %d\n", x, y);
  switch (drag ? drag->DraggedClass() : 0) {
  case kClassPowerBlock:
  case kClassTextNote:
    MoveSelection(drag, AnchorPoint(drag, x, y));
    break;
  case kClassSegment: {
    // A segment follows the bare pointer: neither the press offset nor snapping is applied, which
    // matches the bands Outline draws for it.
    TPoint point(x, y);
    ClientToLogical(point);
    MoveSegmentTo(drag, point);
    break;
  }
  case kClassPowerBlockIcon:
    AddBlockFromDrag(drag, AnchorPoint(drag, x, y));
    break;
  default:
    JXMessageBeep(MB_ICONWARNING);
    break;
  }
}

void EditChild::Outline(DragState* drag, BandList* bands, int x, int y) {
  DebugTrace("Outlining at %d %d\n", x, y);
  const classType dragged = drag ? drag->DraggedClass() : 0;
  if (!bands || !drag || !drag->Pressed()) {
    JXMessageBeep(MB_ICONWARNING);
    return;
  }
  const int side = Metrics().iconSize;
  switch (dragged) {
  case kClassPowerBlock:
  case kClassTextNote: {
    const TPoint p = AnchorPoint(drag, x, y);
    // The rectangles are built once, when the bands arrive on this canvas; after that they only
    // move as a group.
    if (bands->Canvas() == this) {
      bands->MoveTo(p.x, p.y);
      break;
    }
    bands->Begin(this, p.x, p.y);
    const RECT anchor = drag->Pressed()->AnchorRect();
    // The shift of the pressed object's anchor serves for every dragged object: an anchor at 100
    // drawn at 130 moves each rectangle by 30, so the spacing of the group is kept.
    const int dx = p.x - anchor.left, dy = p.y - anchor.top;
    if (Container* objects = drag->Dragged())
      for (UIObject* object : ElementsOf<UIObject>(*objects)) {
        if (object->ClassId() == kClassTextNote) {
          RECT note = static_cast<JXTextUI*>(object)->GetRect();
          int32_t left = note.left, top = note.top, right = note.right, bottom = note.bottom;
          UnitsToPixels(left, top);
          UnitsToPixels(right, bottom);
          bands->AddRect(RECT{left + dx, top + dy, right + dx, bottom + dy});
          continue;
        }
        if (object->ClassId() != kClassPowerBlock)
          continue;
        auto* block = static_cast<PowerBlock*>(object);
        int32_t bx = block->GetX(), by = block->GetY();
        UnitsToPixels(bx, by);
        // A block is outlined by its icon square alone, because its position is the icon's top
        // left corner.
        bands->AddRect(RECT{bx + dx, by + dy, bx + dx + side, by + dy + side});
      }
    bands->Show(true);
    break;
  }
  case kClassPowerBlockIcon: {
    const TPoint p = AnchorPoint(drag, x, y);
    if (bands->Canvas() == this) {
      bands->MoveTo(p.x, p.y);
      break;
    }
    bands->Begin(this, p.x, p.y);
    bands->AddRect(RECT{p.x, p.y, p.x + side, p.y + side});
    bands->Show(true);
    break;
  }
  case kClassSegment: {
    Segment* segment = DraggedSegment(drag);
    TPoint p(x, y);
    ClientToLogical(p);
    // The shape itself depends on the pointer, so the bands are built again on every move.
    bands->Reset();
    bands->Begin(this, p.x, p.y);
    int32_t x1 = segment->x1, y1 = segment->y1, x2 = segment->x2, y2 = segment->y2;
    UnitsToPixels(x1, y1);
    UnitsToPixels(x2, y2);
    // The segment's two ends stay put and the part between them moves sideways. A vertical one
    // from (100, 50) to (100, 90) with the pointer at x 130 gives lines from 100 to 130 at y 50,
    // down to 90 at x 130, and back to 100.
    if (x1 == x2) {
      bands->AddLine(x1, y1, p.x, y1);
      bands->AddLine(p.x, y1, p.x, y2);
      bands->AddLine(p.x, y2, x2, y2);
    } else {
      bands->AddLine(x1, y1, x1, p.y);
      bands->AddLine(x1, p.y, x2, p.y);
      bands->AddLine(x2, p.y, x2, y2);
    }
    bands->Show(true);
    break;
  }
  default:
    JXMessageBeep(MB_ICONWARNING);
    break;
  }
}

bool EditChild::Select(UIObject* object, bool exclusive, int button) {
  if (!object)
    return false;
  UIObject* first = FirstSelected();
  // Only the first selected object decides whether the click connects; ConnectSelectedOutputs
  // skips anything in the selection that is not an output box. False tells the caller that the
  // clicked block was not selected.
  if (object->ClassId() == kClassPowerBlock && first && first->ClassId() == kClassGotoBlock) {
    ConnectSelectedOutputs(*static_cast<PowerBlock*>(object), button);
    ClearSelection();
    SelectionChanged();
    return false;
  }
  // Selection is held per goto, so that all its segments count as selected together; the handles
  // are made by asking whether the goto is selected.
  if (object->ClassId() == kClassSegment)
    if (Goto* gotoLine = OwnerGoto(*static_cast<Segment*>(object)))
      object = gotoLine;
  const bool selected = ObjectChild::Select(object, exclusive, button);
  SelectionChanged();
  return selected;
}

void EditChild::ConnectSelectedOutputs(PowerBlock& target, int button) {
  // The broadcasts redraw the selection; take the boxes first.
  std::vector<GotoBlock*> boxes;
  for (UIObject* object : ElementsOf<UIObject>(Selection()))
    if (object->ClassId() == kClassGotoBlock)
      boxes.push_back(static_cast<GotoBlock*>(object));
  for (GotoBlock* box : boxes) {
    auto* source = static_cast<PowerBlock*>(box->GetOwner());
    if (!source)
      continue;
    const std::string output = box->GetName();
    if (Goto* gotoLine = source->FindGoto(output.c_str())) {
      // A goto still flagged as new is left as it is, and its output is not connected again.
      if (gotoLine->TestFlags(Goto::kFlagNew))
        continue;
      // The output already leads to this block, so the goto is kept and only its style changes.
      // Both stub flags are cleared first: a plain click turns a stub back into a full line, and
      // the stub button sets the flag that the option asks for now.
      if (gotoLine->GetTarget() == &target) {
        gotoLine->MarkForReroute();
        gotoLine->ClearFlags(Goto::kFlagStub | Goto::kFlagLabelStub);
        if (button == kStubButton)
          gotoLine->SetFlags(StubFlag());
        BroadcastObjectChange(gotoLine, kChangeRecreateViews, 0);
        continue;
      }
      // The views go while the goto still exists; after RemoveGoto it must not be used.
      BroadcastObjectChange(gotoLine, kChangeDeleteViews, 0);
      source->RemoveGoto(*gotoLine);
    }
    if (Goto* made = source->ConnectOutput(&target, output.c_str(), false)) {
      // The flags are set before the broadcast, so the first views already have the stub form.
      if (button == kStubButton)
        made->SetFlags(StubFlag());
      BroadcastObjectChange(made, kChangeCreateViews, 0);
    }
  }
}

// Moves all dragged blocks and notes by one common shift, px - ax and py - ay in layout units, so
// their arrangement is kept.
void EditChild::MoveSelection(DragState* drag, const TPoint& p) {
  DisplayObject* pressed = drag ? drag->Pressed() : nullptr;
  UIObject* pressedObject = pressed ? pressed->GetObject() : nullptr;
  if (!pressedObject || !pressedObject->IsProgramObject())
    return;
  const classType dragged = pressedObject->ClassId();
  if ((dragged == kClassPowerBlock || dragged == kClassTextNote) &&
      static_cast<ProgramObject*>(pressedObject)->GetPage() != m_page) {
    MessageBoxById(IDS_CANT_MOVE_BETWEEN_PAGES, MB_OK | MB_ICONWARNING);
    return;
  }
  int32_t px = p.x, py = p.y;
  PixelsToUnits(px, py);
  const RECT anchor = pressed->AnchorRect();
  int32_t ax = anchor.left, ay = anchor.top;
  PixelsToUnits(ax, ay);

  std::vector<PowerBlock*> blocks;
  std::vector<JXTextUI*> notes;
  if (Container* objects = drag->Dragged())
    for (UIObject* object : ElementsOf<UIObject>(*objects))
      if (object->ClassId() == kClassPowerBlock)
        blocks.push_back(static_cast<PowerBlock*>(object));
      else if (object->ClassId() == kClassTextNote)
        notes.push_back(static_cast<JXTextUI*>(object));
  int32_t smallestX = INT_MAX, smallestY = INT_MAX;
  bool leavesLeft = false, leavesTop = false;
  auto measure = [&](int32_t x, int32_t y) {
    smallestX = std::min(smallestX, x);
    smallestY = std::min(smallestY, y);
    // A coordinate that would end below 1 counts as leaving the page.
    leavesLeft = leavesLeft || x + px - ax < 1;
    leavesTop = leavesTop || y + py - ay < 1;
  };
  for (PowerBlock* block : blocks)
    measure(block->GetX(), block->GetY());
  for (JXTextUI* note : notes) {
    const RECT r = note->GetRect();
    measure(r.left, r.top);
  }
  // Choosing a new ax changes the shift for the whole group. With smallestX 50, px 10 and ax 100
  // the leftmost object would land at -40; ax becomes 10 + 50 - 20 = 40, the shift is -30, and it
  // lands at 20, the margin. With nothing to move the flags stay false and the INT_MAX start
  // values are not used.
  if (leavesLeft)
    ax = px + smallestX - kPageEdgeMargin;
  if (leavesTop)
    ay = py + smallestY - kPageEdgeMargin;

  // Every moved block and every line routed again changes the program: the
  // frame hears of it once, not once for each of them.
  const Program::QuietModified quiet(m_page ? m_page->GetProgram() : nullptr);
  for (PowerBlock* block : blocks) {
    block->MoveTo(block->GetX() + px - ax, block->GetY() + py - ay);
    BroadcastObjectChange(block, kChangeRecreateViews, 0);
  }
  for (JXTextUI* note : notes) {
    const RECT r = note->GetRect();
    const int32_t dx = px - ax, dy = py - ay;
    note->SetRect(r.left + dx, r.right + dx, r.top + dy, r.bottom + dy);
    BroadcastObjectChange(note, kChangeRecreateViews, 0);
  }
  // Routing waits until every object has its new position; routed inside the loops, a line could
  // be laid around a block that had yet to move.
  RerouteGotos();
  for (PowerBlock* block : blocks)
    RerouteCrossedGotos(*block);
}

// Finds the gotos through their line views on this canvas, so the block must already stand at its
// new position.
void EditChild::RerouteCrossedGotos(PowerBlock& block) {
  if (!GetDiagramServices().IsOptionSet(DiagramServices::kSmartRoutingOption))
    return;
  const RECT area = BlockArea(block);
  std::vector<Goto*> crossed;
  while (DisplayObject* view = GetGrid().NextInRect(area)) {
    if (view->ClassId() != kViewLineSegment)
      continue;
    Goto* gotoLine = static_cast<LineSegmentObject*>(view)->GetGoto();
    // The block's own gotos touch its area by nature and are no obstacle to it.
    if (!gotoLine || gotoLine->GetSource() == &block || gotoLine->GetTarget() == &block)
      continue;
    gotoLine->MarkForReroute();
    // A route laid by hand loses that mark too, since it now runs across the block.
    gotoLine->ClearFlags(Goto::kFlagHandEdited);
    // Several segments of one goto may cross the area; the list holds it once. The broadcasts wait
    // until the search is over, because recreating views changes the grid being searched.
    if (std::find(crossed.begin(), crossed.end(), gotoLine) == crossed.end())
      crossed.push_back(gotoLine);
  }
  for (Goto* gotoLine : crossed)
    BroadcastObjectChange(gotoLine, kChangeRecreateViews, 0);
}

PowerBlock* EditChild::AddBlockFromPaletteIcon(PowerBlockIcon* icon, const TPoint& p) {
  return AddBlock(icon, p, GetDiagramServices().IsOptionSet(DiagramServices::kAutoNameOption));
}

// A block dropped from the palette is named in the dialog, whatever the automatic naming option
// says.
PowerBlock* EditChild::AddBlockFromDrag(DragState* drag, const TPoint& p) {
  DisplayObject* pressed = drag ? drag->Pressed() : nullptr;
  if (!pressed || !pressed->GetObject() || pressed->GetObject()->ClassId() != kClassPowerBlockIcon)
    return nullptr;
  return AddBlock(static_cast<PowerBlockIcon*>(pressed->GetObject()), p, false);
}

PowerBlock* EditChild::AddBlock(PowerBlockIcon* icon, const TPoint& p, bool autoName) {
  if (!icon || !m_page)
    return nullptr;
  int32_t x = p.x, y = p.y;
  PixelsToUnits(x, y);
  // snprintf cuts a caption that is too long for the buffer.
  char caption[kNameBufferSize * 2] = "";
  std::snprintf(caption, sizeof caption, LoadDiagramText(IDS_ADD_BLOCK_CAPTION).c_str(), icon->GetName());
  char name[kNameBufferSize] = "";
  // The block goes to the model's active page.
  m_page->Activate();
  int refusals = 0;
  PowerBlock* block = nullptr;
  // Ends with a block the model accepted, or returns null on cancel or lack of memory. With
  // automatic naming, refusals 0, 1 and 2 try default names; from 3 on the dialog opens, with the
  // last default name still in the buffer.
  for (;;) {
    // A default name the model refuses comes back the same; after a few
    // refusals the user names the block.
    if (autoName && refusals < kMaxAutoNameRefusals) {
      icon->MakeDefaultName(name);
    } else {
      DiagramFrameServices* frame = GetDiagramServices().GetMainFrame();
      const int answer = frame ? frame->RunNameBlockDialog(this, name, sizeof name, caption, 0) : IDCANCEL;
      if (answer == DiagramFrameServices::kDialogNotCreated) {
        MessageBoxById(IDS_OOM_DIALOG, MB_OK | MB_ICONWARNING);
        return nullptr;
      }
      if (answer != IDOK)
        return nullptr;
    }
    int32_t refused = 0;
    block = new (std::nothrow) PowerBlock(m_page, name, icon->GetInfo(), icon, x, y, &refused);
    if (!block) {
      MessageBoxById(IDS_OOM_NEW_POWERBLOCK, MB_OK | MB_ICONWARNING);
      return nullptr;
    }
    if (refused == 0)
      break;
    // The refused block must go before the next try makes another.
    delete block;
    block = nullptr;
    // A name the person typed is asked for again only once they know why.
    if (!autoName || refusals >= kMaxAutoNameRefusals)
      MessageBoxById(IDS_BLOCK_NAME_IN_USE, MB_OK | MB_ICONWARNING);
    ++refusals;
  }
  // A block without a handle is dropped before the page or any view knows it.
  if (!block->GetHandle()) {
    delete block;
    return nullptr;
  }
  // A reference's outputs are the exits of its page, which its twin knows.
  if (block->GetBlockType() == vok::kBlockSuperBlockReference) {
    block->UpdateFromModel(true);
    block->RebuildGotoBlocks();
  }
  m_page->AddPowerBlock(*block);
  BroadcastObjectChange(block, kChangeCreateViews, 0);
  // The new block has its views by now; lines that ran through its place are routed again before
  // its own gotos are handled.
  RerouteCrossedGotos(*block);
  // The views of the outgoing gotos are taken down before SyncGotos works on those gotos and made
  // again afterwards, so none is left showing an outdated goto.
  BroadcastObjectChange(block, kChangeDeleteViews, kChangeOutgoingGotos);
  block->SyncGotos(false, false, true);
  BroadcastObjectChange(block, kChangeCreateViews, kChangeOutgoingGotos);
  return block;
}

void EditChild::MoveSegmentTo(DragState* drag, const TPoint& p) {
  Segment* segment = DraggedSegment(drag);
  Goto* gotoLine = segment ? OwnerGoto(*segment) : nullptr;
  if (!gotoLine)
    return;
  int32_t x = p.x, y = p.y;
  // Segments keep their coordinates in layout units, so the pointer position is converted before
  // the goto moves one.
  PixelsToUnits(x, y);
  gotoLine->MoveSegment(*segment, x, y);
  BroadcastObjectChange(gotoLine, kChangeRecreateViews, 0);
}

void EditChild::UpdatePageGrid() {
  // Zeroed first, so that each early return leaves the grid switched off.
  m_gridStepX = m_gridStepY = 0;
  if (!GetDiagramServices().IsOptionSet(DiagramServices::kPrintGridOption))
    return;
  int32_t width = 0, height = 0;
  if (DiagramFrameServices* frame = GetDiagramServices().GetMainFrame())
    frame->GetCachedPageSize(width, height);
  // Printing fills the cache; until it has, there is no page to outline.
  if (width == 0 || height == 0)
    return;
  UnitsToPixels(width, height);
  m_gridStepX = width;
  m_gridStepY = height;
}

void EditChild::DrawPageGrid(HDC dc) {
  const int width = GetPageWidth(), height = GetPageHeight();
  HPEN pen = NamedPen("page_grid");
  UsePen use(dc, pen ? pen : static_cast<HPEN>(GetStockObject(BLACK_PEN)));
  // Both steps must be above zero or these loops would not end; Paint checks that. Lines start one
  // step in: a step of 800 on a width of 2000 draws at 800 and 1600.
  for (int x = m_gridStepX; x < width; x += m_gridStepX) {
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, x, height);
  }
  for (int y = m_gridStepY; y < height; y += m_gridStepY) {
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, width, y);
  }
}

void EditChild::Paint(TDC& dc, bool erase, TRect& damaged) {
  // The page outline is drawn first, so the objects painted next lie over it.
  if (GetDiagramServices().IsOptionSet(DiagramServices::kPrintGridOption) && m_gridStepX > 0 && m_gridStepY > 0)
    DrawPageGrid(dc);
  ObjectChild::Paint(dc, erase, damaged);
}
