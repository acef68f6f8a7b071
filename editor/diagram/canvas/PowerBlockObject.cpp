/*
 * Draws one block's view, hit-tests it and turns double clicks and commands into editing or
 * opening the block. Layout derives the name, icon and type boxes from the current area and writes
 * the fitted area back; drawing, hit tests and the drag anchor read those boxes. Opening falls
 * back to editing, and editing may replace the view itself, so neither path touches members after
 * its broadcasts.
 */
#include "PowerBlockObject.h"

#include "ClassIds.h"
#include "DiagramServices.h"
#include "DisplayTexts.h"
#include "DrawingScopes.h"
#include "ObjectChange.h"
#include "ObjectChild.h"
#include "Page.h"
#include "PowerBlock.h"
#include "PowerBlockIcon.h"
#include "Program.h"

#include <DrawDib.h>
#include <diagram_ids.h>
#include <InterfaceUtilities.h>
#include <vok/VokApi.h>

#include <algorithm>

namespace {

constexpr int kTextPadding = 2;
constexpr size_t kMaxHoverHint = 127;
constexpr int32_t kCustomBlockType = -100;
constexpr int32_t kSuperBlockReference = -101;

struct BlockLook {
  COLORREF current;
  COLORREF breakpoint;
};

// Looked up when the first block view is built, kept for the process.
const BlockLook& Look() {
  static const BlockLook look{NamedBrushColour("powerblock_current"), NamedBrushColour("powerblock_breakpoint")};
  return look;
}

// Gives an empty text instead of null, so measuring, drawing and page lookup need no check of
// their own.
const char* TypeNameOf(const PowerBlock& block) {
  const PowerBlockInfo* info = block.GetInfo();
  return info && info->typeName ? info->typeName : "";
}

void DrawText(HDC dc, int x, int y, const char* text) {
  ExtTextOutA(dc, x, y, ETO_CLIPPED, nullptr, text, lstrlenA(text), nullptr);
}

bool Overlaps(const RECT& a, const RECT& b) {
  RECT overlap;
  return IntersectRect(&overlap, &a, &b) != FALSE;
}

} // namespace

PowerBlockObject::PowerBlockObject(ObjectChild* canvas, PowerBlock* block, const RECT& rect)
    : DisplayObject(canvas, block, rect) {
  Look();
  Layout();
}

PowerBlock* PowerBlockObject::GetBlock() const { return static_cast<PowerBlock*>(GetObject()); }

// Only the top of the area and its horizontal centre matter as input: the width is worked out anew
// from the three boxes, while the bottom is passed on unchanged. Without a block or canvas the old
// boxes stay.
void PowerBlockObject::Layout() {
  PowerBlock* block = GetBlock();
  ObjectChild* canvas = GetCanvas();
  if (!block || !canvas)
    return;
  const CanvasMetrics& metrics = canvas->Metrics();
  ObjectChild::CanvasDC dc(*canvas);
  ObjectChild::MeasuringFont font(*canvas, dc);
  RECT bounds = m_rect;

  m_nameRect = bounds;
  m_nameRect.bottom = m_nameRect.top + metrics.nameHeight;
  CentreRect(&m_nameRect, canvas->CanvasTextWidth(dc, block->GetName()) + kTextPadding, 0, &m_nameRect);

  m_iconRect = bounds;
  m_iconRect.top = m_nameRect.bottom + metrics.lineGap;
  m_iconRect.bottom = m_iconRect.top + metrics.iconSize;
  CentreRect(&m_iconRect, metrics.iconSize, 0, &m_iconRect);

  // The output boxes begin the output offset right of the icon; a long name
  // reaches further left instead of running over the first output's name.
  LONG shifted = 0;
  if (!block->GotoBlocks().empty()) {
    const LONG outputsLeft = m_iconRect.right + metrics.outputOffset;
    if (m_nameRect.right > outputsLeft)
      shifted = m_nameRect.right - outputsLeft;
  }

  m_typeRect = bounds;
  m_typeRect.top = m_iconRect.bottom + metrics.lineGap;
  m_typeRect.bottom = m_typeRect.top + metrics.nameHeight;
  CentreRect(&m_typeRect, canvas->SharedTextWidth(TypeNameOf(*block)) + kTextPadding, 0, &m_typeRect);

  // The three boxes share one centre, so the one that reaches furthest left is also the widest and
  // supplies both edges.
  const RECT* widest = &m_nameRect;
  for (const RECT* box : {&m_iconRect, &m_typeRect})
    if (box->left < widest->left)
      widest = box;
  bounds.left = widest->left;
  bounds.right = widest->right;
  // The area stays centred on the icon, which the next layout centres in it;
  // a shifted name only widens it to the left and, as much, to the right.
  if (shifted > 0) {
    OffsetRect(&m_nameRect, -shifted, 0);
    bounds.left = std::min(bounds.left, m_nameRect.left);
    // Mirrors the left edge about the icon's centre. With an icon from 100 to 132, outputs
    // starting at 140 and a name from 82 to 150, the name shifts by 10 to 72..140; the right edge
    // becomes 100 + 132 - 72 = 160, and the centre stays at 116.
    bounds.right = m_iconRect.left + m_iconRect.right - bounds.left;
  }
  SetRect(bounds);
}

void PowerBlockObject::Draw(HDC dc, const RECT&, const RECT*) {
  PowerBlock* block = GetBlock();
  ObjectChild* canvas = GetCanvas();
  if (!block || !canvas)
    return;
  UseFont font(dc, CanvasFont(canvas));
  Layout();

  // The first state that applies wins: a current block that is also marked or selected shows the
  // current colour alone. In the plain case the mode is TRANSPARENT, so the background colour is
  // not painted.
  int bkMode = TRANSPARENT;
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  COLORREF background = GetBkColor(dc);
  if (block->TestFlags(PowerBlock::kFlagCurrent)) {
    bkMode = OPAQUE;
    background = Look().current;
    text = GetSysColor(COLOR_CAPTIONTEXT);
  } else if (block->TestFlags(PowerBlock::kFlagMarked)) {
    bkMode = OPAQUE;
    background = Look().breakpoint;
    text = GetSysColor(COLOR_CAPTIONTEXT);
  } else if (IsSelectedOnCanvas(block)) {
    bkMode = OPAQUE;
    background = GetSysColor(COLOR_ACTIVECAPTION);
    text = GetSysColor(COLOR_CAPTIONTEXT);
  }
  {
    TextLook look(dc, bkMode, text, background);
    DrawText(dc, m_nameRect.left + 1, m_nameRect.top, block->GetName());
    DrawText(dc, m_typeRect.left + 1, m_typeRect.top, TypeNameOf(*block));
  }

  DrawDib(dc, block->GetIcon(), &m_iconRect);

  // A pink frame tells an incomplete block from a complete one. The lines run along the icon box's
  // right and bottom edges, which PtInRect counts as outside, so a click exactly on those two
  // lines does not hit the icon.
  UsePen pen(dc, NamedPen(block->IsComplete() ? "gray_frame" : "pink_frame"));
  MoveToEx(dc, m_iconRect.right, m_iconRect.top, nullptr);
  LineTo(dc, m_iconRect.left, m_iconRect.top);
  LineTo(dc, m_iconRect.left, m_iconRect.bottom);
  LineTo(dc, m_iconRect.right, m_iconRect.bottom);
  LineTo(dc, m_iconRect.right, m_iconRect.top);
}

bool PowerBlockObject::ContainsPoint(int x, int y) const {
  const POINT p{x, y};
  return PtInRect(&m_iconRect, p) || PtInRect(&m_nameRect, p) || PtInRect(&m_typeRect, p);
}

// The whole area is tested first to turn away distant rectangles cheaply. A rectangle that lies
// only in the blank space beside the icon does not count, and neither does one that merely touches
// an edge.
bool PowerBlockObject::Intersects(const RECT& rect) const {
  return Overlaps(rect, m_rect) &&
         (Overlaps(rect, m_iconRect) || Overlaps(rect, m_nameRect) || Overlaps(rect, m_typeRect));
}

int PowerBlockObject::DoAction(int, int, int kind) {
  switch (kind) {
  case kEdit:
    return EditBlock();
  case kOpen:
    return OpenBlock();
  // Answers 1 without doing anything, while an unknown kind answers 0.
  case kRightDoubleClick:
    return 1;
  default:
    return 0;
  }
}

// May destroy this view: the broadcasts build the block's views anew.
int PowerBlockObject::EditBlock() {
  // Kept in a local, because members must not be read once the first broadcast has gone out.
  PowerBlock* block = GetBlock();
  bool changed = false;
  block->EditProperties(changed);
  if (changed) {
    // The views go before SyncGotos changes the gotos and come back after it, so none of them is
    // left showing a goto that has been replaced.
    BroadcastObjectChange(block, kChangeDeleteViews, kChangeOutgoingGotos);
    block->SyncGotos(false, true, false);
    BroadcastObjectChange(block, kChangeCreateViews, kChangeOutgoingGotos);
  } else {
    BroadcastObjectChange(block, kChangeRedraw, 0);
  }
  return 1;
}

// A reference opens the page it names, in the window that already shows it if there is one. When
// the program, page or frame is not found, and for block types without a case here, the block is
// edited instead, so the warning about this view's lifetime holds here too.
int PowerBlockObject::OpenBlock() {
  PowerBlock* block = GetBlock();
  const char* typeName = TypeNameOf(*block);
  if (block->GetBlockType() == kSuperBlockReference) {
    Program* program = block->GetProgram();
    Page* page = program ? program->FindPage(typeName) : nullptr;
    DiagramFrameServices* frame = GetDiagramServices().GetMainFrame();
    if (page && frame) {
      if (EditMDI* window = frame->FindPageWindow(page)) {
        frame->SetActivePage(page);
        frame->ActivatePageWindow(window);
      } else {
        frame->CreateProgramWindow(program, page);
      }
      return 1;
    }
  } else if (block->GetBlockType() == kCustomBlockType) {
    return vokOpenCustomPB(typeName);
  }
  return EditBlock();
}

DisplayObject::Hint PowerBlockObject::HoverHint() const {
  ObjectChild* canvas = GetCanvas();
  UIObject* first = canvas ? canvas->FirstSelected() : nullptr;
  if (first && first->ClassId() == kClassGotoBlock)
    return LoadDiagramText(IDS_HINT_CONNECT_SELECTED_OUTPUT);
  const char* description = GetBlock()->GetDescription();
  std::string hint = description ? description : "";
  // Keeps the first line, cut to 127 characters. For "ab\rcd" find gives 2 and the hint is "ab";
  // without a carriage return find gives npos, so the limit applies, and substr stops at the end
  // of a shorter text.
  hint = hint.substr(0, std::min(hint.find('\r'), kMaxHoverHint));
  return hint;
}

DisplayObject::Hint PowerBlockObject::DragHint() const { return LoadDiagramText(IDS_HINT_MOVING); }

DisplayObject::Hint PowerBlockObject::SelectHint() const { return LoadDiagramText(IDS_HINT_DRAG_BLOCK); }
