/*
 * Builds the display objects for blocks, outputs, branches and gotos, and answers the routing's
 * questions about where they are. The model holds layout units while views and the grid work in
 * pixels, so geometry is converted on the way in and on the way out. Block views have to exist
 * before gotos are routed, because the output anchors are read back from the views on this canvas.
 * Methods that add views return false when memory runs out, and the views added up to then stay on
 * the canvas.
 */
#include "BranchObject.h"
#include "DisplayTexts.h"
#include "DrawingScopes.h"
#include "EditChild.h"
#include "Goto.h"
#include "GotoBlock.h"
#include "GotoBlockObject.h"
#include "LineObjects.h"
#include "ListWalk.h"
#include "PowerBlock.h"
#include "PowerBlockObject.h"
#include "Segment.h"

#include <FontObject.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <new>
#include <utility>
#include <vector>

namespace {

// Outputs past this many sit one and a half offsets away from the icon.
constexpr int kManyOutputs = 4;
// A type with fewer outputs than this draws its single box as a square.
constexpr int kBoxedOutputs = 2;
// Fonts up to this height draw lines two pixels thick on each side.
constexpr int kThinFontHeight = 7;
// Equals what the divisor gives just above the limit, 8 / 4 = 2, so a line never gets thinner than
// two pixels on each side.
constexpr int kThinLineHalf = 2;
constexpr int kLineHalfDivisor = 4;
constexpr int kLocalOutputs = 8;

// Rounds down for odd heights: 10 to 25 gives 17.
int VerticalMiddle(const RECT& r) { return (r.bottom - r.top) / 2 + r.top; }

} // namespace

void EditChild::AddView(DisplayObject* view, bool redraw) {
  AddDisplayObject(view);
  if (redraw)
    InvalidateObject(view);
}

// The round trip drops the part of a pixel position that layout units can't express. Segment ends
// come from layout units, so branch ends treated this way can meet them exactly.
void EditChild::OnUnitLattice(int32_t& x, int32_t& y) const {
  PixelsToUnits(x, y);
  UnitsToPixels(x, y);
}

// The block's position is the icon's top left corner; the area adds a text row above and below and
// centres the icon in the block width. With iconSize 32, blockWidth 80, nameHeight 12 and lineGap
// 2, a block at (100, 100) gets left 76, top 86, right 156 and bottom 146.
RECT EditChild::BlockArea(const PowerBlock& block) const {
  const CanvasMetrics& m = Metrics();
  int32_t x = block.GetX();
  int32_t y = block.GetY();
  UnitsToPixels(x, y);
  RECT area;
  area.left = x - (m.blockWidth - m.iconSize) / 2;
  area.top = y - (m.nameHeight + m.lineGap);
  area.right = area.left + m.blockWidth;
  area.bottom = area.top + 2 * m.nameHeight + m.iconSize + 2 * m.lineGap;
  return area;
}

bool EditChild::AddBlockViews(PowerBlock& block, bool redraw) {
  auto* view = new (std::nothrow) PowerBlockObject(this, &block, BlockArea(block));
  if (!view)
    return false;
  const RECT icon = view->IconRect();
  AddView(view, redraw);
  return AddOutputViews(block, icon, redraw);
}

bool EditChild::AddOutputViews(PowerBlock& block, const RECT& icon, bool redraw) {
  // Most blocks have a few outputs: their boxes, branch ends and the list
  // of them stay off the heap.
  GotoBlock* localShown[kLocalOutputs];
  std::vector<GotoBlock*> heapShown;
  // Sized for all outputs, while n counts just the active ones, so the later arrays may fit on the
  // stack even when this list does not.
  const size_t outputs = block.GotoBlocks().size();
  if (outputs > kLocalOutputs)
    heapShown.resize(outputs);
  GotoBlock** shown = outputs > kLocalOutputs ? heapShown.data() : localShown;
  int n = 0;
  for (const auto& box : block.GotoBlocks())
    if (box && block.IsOutputActive(box->GetName()))
      shown[n++] = box.get();

  // The branch leaves the icon at the middle of its right side.
  int32_t ax = icon.right;
  int32_t ay = VerticalMiddle(icon);
  OnUnitLattice(ax, ay);
  RECT localBoxes[kLocalOutputs];
  POINT localEnds[kLocalOutputs];
  std::vector<RECT> heapBoxes;
  std::vector<POINT> heapEnds;
  if (n > kLocalOutputs) {
    heapBoxes.resize(static_cast<size_t>(n));
    heapEnds.resize(static_cast<size_t>(n));
  }
  RECT* boxes = n > kLocalOutputs ? heapBoxes.data() : localBoxes;
  POINT* ends = n > kLocalOutputs ? heapEnds.data() : localEnds;
  if (n > 0) {
    FontObject* font = GetFont();
    const int charHeight = font ? font->GetCharHeight() : 0;
    const int lineHeight = font ? charHeight + font->GetInternalLeading() : 0;
    const CanvasMetrics& m = Metrics();
    int offset = m.outputOffset;
    // With an outputOffset of 20, one box sits 10 away from the icon, two to four sit 20 away, and
    // five or more sit 30 away.
    if (n == 1)
      offset /= 2;
    else if (n > kManyOutputs)
      offset += offset / 2;
    const int middle = (n - 1) / 2;
    // Centres the column of boxes on ay. With ay 100 and lineHeight 10, three boxes start at 85,
    // 95 and 105, the middle one lying across ay; four start at 80, 90, 100 and 110, two on each
    // side.
    const int firstTop = (n % 2 == 1 ? ay - lineHeight / 2 : ay - lineHeight) - middle * lineHeight;
    const PowerBlockInfo* info = block.GetInfo();
    if (info && info->numOutputs < kBoxedOutputs) {
      // The side is made odd so that the square has a middle row to lie on ay: a charHeight of 16
      // gives 8, then 9, from ay - 4 to ay + 5.
      const int side = charHeight / 2 + ((charHeight / 2) % 2 == 0 ? 1 : 0);
      boxes[0] = RECT{ax + offset, ay - side / 2, ax + offset + side, ay - side / 2 + side};
      // The block can have more active outputs than its type declares; the extra boxes are squares
      // stacked by line height.
      for (int i = 1; i < n; ++i)
        boxes[i] = RECT{ax + offset, firstTop + i * lineHeight, ax + offset + side, firstTop + i * lineHeight + side};
    } else {
      // All boxes take the width of the longest name plus a margin on both sides, so their edges
      // line up.
      const int width = OutputNamesWidth(shown, n) + 2 * m.textMargin;
      for (int i = 0; i < n; ++i) {
        const int top = firstTop + i * lineHeight;
        boxes[i] = RECT{ax + offset, top, ax + offset + width, top + lineHeight};
      }
    }
    for (int i = 0; i < n; ++i) {
      auto* view = new (std::nothrow) GotoBlockObject(this, shown[i], boxes[i], &block);
      if (!view)
        return false;
      AddView(view, redraw);
    }
  }

  RECT bus{};
  if (n > 0) {
    // Covers the gap between the icon and the boxes, from the top of the first box to the bottom
    // of the last.
    bus = RECT{icon.right, boxes[0].top, boxes[0].left, boxes[n - 1].bottom};
    for (int i = 0; i < n; ++i) {
      int32_t x = boxes[i].left;
      int32_t y = VerticalMiddle(boxes[i]);
      OnUnitLattice(x, y);
      ends[i] = POINT{x, y};
    }
    // The middle branch of an odd count runs straight.
    if (n % 2 == 1)
      ends[(n - 1) / 2].y = ay;
  }
  // Made even without outputs, then with an empty rectangle. The ends pointer leads into local
  // storage, which is gone once this method returns.
  auto* branch = new (std::nothrow) BranchObject(this, &block, bus, POINT{ax, ay}, ends, n);
  if (!branch)
    return false;
  AddView(branch, redraw);
  return true;
}

void EditChild::ReservePageViews(const std::vector<PowerBlock*>& blocks) {
  std::size_t more[DisplayList::kLayerCount] = {};
  for (PowerBlock* block : blocks) {
    // A block and its branch.
    more[DisplayObject::kDefaultLayer] += 2;
    // Counts inactive outputs too, and the segments as stored before routing, so the totals are
    // estimates that only size the layers.
    more[GotoBlockObject::kLayer] += block->GotoBlocks().size();
    ForEachOf<Goto>(block->Gotos(), [&](Goto& gotoLine) {
      const auto segments = static_cast<std::size_t>(std::max(gotoLine.SegmentCount(), 0));
      more[LineSegmentObject::kLayer] += segments;
    });
  }
  // The sums are kept in size_t and capped at the largest int, which is what ReserveViews is
  // handed.
  for (int layer = 0; layer < DisplayList::kLayerCount; ++layer)
    ReserveViews(layer, static_cast<int>(std::min<std::size_t>(more[layer], std::numeric_limits<int>::max())));
}

int EditChild::OutputNamesWidth(GotoBlock* const* shown, int count) {
  int width = 0;
  for (int i = 0; i < count; ++i)
    width = std::max(width, SharedTextWidth(shown[i]->GetName()));
  return width;
}

bool EditChild::AddGotoViews(Goto& gotoLine, bool redraw) {
  FontObject* font = GetFont();
  const int fontHeight = font ? font->GetCharHeight() : 0;
  // Half the line's thickness: a font height of 16 gives 4, so the line is 8 pixels thick; a
  // height of 7 gives 2.
  const int t = fontHeight > kThinFontHeight ? fontHeight / kLineHalfDivisor : kThinLineHalf;
  // Fetching the segments hands this canvas to the goto as its routing canvas, so the views of the
  // blocks at both ends should be in place by now.
  const InsertArray& segments = gotoLine.GetSegments(*this);
  const bool edited = IsSelected(&gotoLine);
  RECT last{};
  bool any = false;
  for (int i = 0; i < segments.getItemsInContainer(); ++i) {
    auto* segment = static_cast<Segment*>(&segments[i]);
    int32_t x1 = segment->x1, y1 = segment->y1, x2 = segment->x2, y2 = segment->y2;
    UnitsToPixels(x1, y1);
    UnitsToPixels(x2, y2);
    const bool horizontal = y1 == y2;
    // A segment may run in either direction, so its ends are sorted to give a proper rectangle;
    // the thickness is added only across the line.
    RECT line = horizontal ? RECT{std::min(x1, x2), y1 - t, std::max(x1, x2), y1 + t}
                           : RECT{x1 - t, std::min(y1, y2), x1 + t, std::max(y1, y2)};
    auto* view = new (std::nothrow) LineSegmentObject(this, segment, line, horizontal);
    if (!view)
      return false;
    AddView(view, redraw);
    last = line;
    any = true;

    if (edited && !AddSegmentHandle(*view, redraw))
      return false;
  }
  // The label starts at the right edge of the last segment and is centred on its height. Without
  // any segment there is no place for it.
  if (any && gotoLine.TestFlags(Goto::kFlagLabelStub)) {
    PowerBlock* target = gotoLine.GetTarget();
    CanvasDC dc(*this);
    // The text must be measured in the font used for display, or the label's rectangle would not
    // fit it.
    MeasuringFont use(*this, dc);
    SIZE extent{};
    const char* text = target ? target->GetName() : "";
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
    const int top = VerticalMiddle(last) - extent.cy / 2;
    auto* label = new (std::nothrow)
        LineLabelObject(this, &gotoLine, RECT{last.right, top, last.right + extent.cx, top + extent.cy});
    if (!label)
      return false;
    AddView(label, redraw);
  }
  return true;
}

bool EditChild::AddSegmentHandle(LineSegmentObject& line, bool redraw) {
  Segment* segment = line.GetSegment();
  // A line without a segment needs no handle, which counts as success.
  if (!segment)
    return true;
  const RECT& r = line.GetRect();
  // Half the line's thickness, so the handle is a square centred on the segment's end. A line from
  // top 96 to bottom 104 that runs right to 200 has h = 4 and a handle from 196 to 204.
  const int h = line.IsHorizontal() ? (r.bottom - r.top) / 2 : (r.right - r.left) / 2;
  RECT handle = r;
  // The line's rectangle has sorted edges and no longer tells where the segment ends; the
  // direction does.
  switch (segment->Direction()) {
  case Segment::kRight:
    handle = RECT{r.right - h, r.top, r.right + h, r.bottom};
    break;
  case Segment::kDown:
    handle = RECT{r.left, r.bottom - h, r.right, r.bottom + h};
    break;
  case Segment::kLeft:
    handle = RECT{r.left - h, r.top, r.left + h, r.bottom};
    break;
  case Segment::kUp:
    handle = RECT{r.left, r.top - h, r.right, r.top + h};
    break;
  default:
    break;
  }
  auto* view = new (std::nothrow) LineBlockObject(this, segment, handle);
  if (!view)
    return false;
  AddView(view, redraw);
  return true;
}

bool EditChild::FollowSelectionWithHandles(Goto& gotoLine) {
  std::vector<LineSegmentObject*> lines;
  std::vector<DisplayObject*> handles;
  // The views are gathered first, because adding or removing handles changes the list of views
  // being walked. Those on other canvases are left alone, as each canvas has its own selection.
  gotoLine.ForEachView([&](DisplayObject& view) {
    if (view.GetCanvas() != this)
      return;
    if (view.ClassId() == kViewLineSegment)
      lines.push_back(static_cast<LineSegmentObject*>(&view));
    else if (view.ClassId() == kViewLineBlock)
      handles.push_back(&view);
  });
  if (!IsSelected(&gotoLine)) {
    for (DisplayObject* handle : handles)
      RemoveDisplayObject(handle, true);
    return true;
  }
  // Handles that are already there are kept, so repeated calls don't stack a second set.
  if (!handles.empty())
    return true;
  for (LineSegmentObject* line : lines)
    if (!AddSegmentHandle(*line, true))
      return false;
  return true;
}

// One object can have views on several canvases and of several classes, so the canvas, the object
// and the class must all match.
DisplayObject* EditChild::ViewHere(UIObject* object, classType viewClass) const {
  if (!object)
    return nullptr;
  for (DisplayObject* view = object->FirstView(); view; view = view->NextViewOf(object))
    if (view->GetCanvas() == this && view->GetObject() == object && view->ClassId() == viewClass)
      return view;
  return nullptr;
}

void EditChild::OutputAnchor(PowerBlock& block, const char* outputName, int32_t& x, int32_t& y, int32_t& halfWidth) {
  x = y = halfWidth = 0;
  // Without a view on this canvas the anchor stays at zero.
  DisplayObject* view = ViewHere(block.FindGotoBlock(outputName), kViewGotoBlock);
  if (!view)
    return;
  const RECT& r = view->GetRect();
  x = (r.left + r.right) / 2;
  y = (r.top + r.bottom) / 2;
  PixelsToUnits(x, y);
  int32_t unused = 0;
  // The conversion works on a pair of coordinates; a width needs only the first, so a dummy takes
  // the second.
  halfWidth = (r.right - r.left) / 2;
  PixelsToUnits(halfWidth, unused);
}

void EditChild::BlockEntryAnchor(PowerBlock& block, int32_t& x, int32_t& y, int32_t& nameOverhang,
                                 int32_t& typeOverhang) {
  auto* view = static_cast<PowerBlockObject*>(ViewHere(&block, kViewPowerBlock));
  if (!view) {
    x = y = 0;
    return;
  }
  const RECT& icon = view->IconRect();
  x = icon.left;
  y = VerticalMiddle(icon);
  PixelsToUnits(x, y);
  int32_t unused = 0;
  // Measures how far the name reaches past the icon's left side: an icon at 100 and a name at 80
  // give 20 pixels. A name narrower than the icon gives a negative value, which becomes 0 below.
  nameOverhang = icon.left - view->NameRect().left;
  PixelsToUnits(nameOverhang, unused);
  if (nameOverhang < 1)
    nameOverhang = 0;
  typeOverhang = icon.left - view->TypeRect().left;
  PixelsToUnits(typeOverhang, unused);
  if (typeOverhang < 1)
    typeOverhang = 0;
}

RECT EditChild::BlockRect(PowerBlock& block) {
  DisplayObject* view = ViewHere(&block, kViewPowerBlock);
  // A block that has no view here yet still gets a rectangle, worked out from its position.
  RECT area = view ? view->GetRect() : BlockArea(block);
  PixelsToUnits(area);
  return area;
}

void EditChild::FindObstacles(const RECT& rect, std::vector<RouteObstacle>& found) {
  found.clear();
  int32_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  UnitsToPixels(left, top);
  UnitsToPixels(right, bottom);
  const RECT area = {left, top, right, bottom};
  Grid& grid = GetGrid();
  // The grid is searched in pixels, hence the conversion of both corners above.
  while (DisplayObject* view = grid.NextDistinctInRect(area, true)) {
    switch (view->ClassId()) {
    case kViewPowerBlock:
    case kViewGotoBlock:
    case kViewBranch:
      // Icons, output boxes and branches are all reported alike as blocks, without a goto or
      // segment.
      found.push_back({RouteObstacle::kBlock, nullptr, nullptr});
      break;
    case kViewLineLabel:
      if (Goto* gotoLine = static_cast<LineLabelObject*>(view)->GetGoto())
        found.push_back({RouteObstacle::kLabel, gotoLine, nullptr});
      break;
    case kViewLineSegment: {
      auto* line = static_cast<LineSegmentObject*>(view);
      if (line->GetGoto() != nullptr && line->GetSegment() != nullptr)
        found.push_back({RouteObstacle::kSegment, line->GetGoto(), line->GetSegment()});
      break;
    }
    default:
      break;
    }
  }
}

// Gives one box per block, in layout units, that encloses those of its icon, outputs and branch
// views found in the area. A part outside the area adds nothing.
void EditChild::FindBlockBoxes(const RECT& rect, std::vector<RECT>& boxes) {
  boxes.clear();
  int32_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  UnitsToPixels(left, top);
  UnitsToPixels(right, bottom);
  const RECT area = {left, top, right, bottom};
  // Most areas hold a few blocks: a short list is searched before a map is
  // made, since the router asks this for every line it routes.
  constexpr std::size_t kFewBlocks = 16;
  std::pair<const void*, std::size_t> few[kFewBlocks];
  std::size_t fewCount = 0;
  std::unordered_map<const void*, std::size_t> many;
  // The index of the block's box, and whether it is new.
  auto boxOf = [&](const void* block) -> std::pair<std::size_t, bool> {
    // An empty map means the short list is still in use. The 17th distinct block copies all 16
    // entries into the map, and every later lookup goes there.
    if (many.empty()) {
      for (std::size_t i = 0; i < fewCount; ++i)
        if (few[i].first == block)
          return {few[i].second, false};
      if (fewCount < kFewBlocks) {
        few[fewCount++] = {block, boxes.size()};
        return {boxes.size(), true};
      }
      many.insert(few, few + fewCount);
    }
    // emplace leaves an existing entry untouched, so a known block returns its first index with
    // added false.
    const auto [it, added] = many.emplace(block, boxes.size());
    return {it->second, added};
  };
  Grid& grid = GetGrid();
  while (DisplayObject* view = grid.NextDistinctInRect(area)) {
    const void* block = nullptr;
    switch (view->ClassId()) {
    case kViewPowerBlock:
    case kViewBranch:
      // Icon and branch views carry the block as their object, while an output box has to be asked
      // for it.
      block = view->GetObject();
      break;
    case kViewGotoBlock:
      block = static_cast<GotoBlockObject*>(view)->GetBlock();
      break;
    default:
      continue;
    }
    RECT box = view->GetRect();
    PixelsToUnits(box);
    const auto [index, added] = boxOf(block);
    if (added) {
      // boxOf recorded boxes.size() as the index, so this push must come before the next lookup.
      boxes.push_back(box);
      continue;
    }
    RECT& all = boxes[index];
    all = RECT{std::min(all.left, box.left), std::min(all.top, box.top), std::max(all.right, box.right),
               std::max(all.bottom, box.bottom)};
  }
}

RECT EditChild::BlocksExtent() {
  RECT extent = Extent();
  // Left beyond right marks an empty extent, which is returned as an all-zero rectangle instead of
  // being converted.
  if (extent.left > extent.right)
    return RECT{};
  PixelsToUnits(extent);
  return extent;
}
