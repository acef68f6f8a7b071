/*
 * Lays out the shown icons of a pane as a grid of equal cells, filled by rows or by columns, and
 * derives the scroll ranges from the same pass. The old views are cleared first and each shown
 * icon gets a new one.
 */
#include "DisplayObject.h"
#include "Icon.h"
#include "ListWalk.h"
#include "ObjectChild.h"
#include "ScrollBar.h"
#include "WindowLayout.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <algorithm>

namespace {

// Metrics of an icon pane's entry.
constexpr int kSpacingX = 0;
constexpr int kSpacingY = 1;
constexpr int kCellWidth = 2;
constexpr int kCellHeight = 3;

} // namespace

void ObjectChild::ArrangeIcons() {
  ClearDisplay();
  const List* icons = GetIconList();
  const ChildLayout* entry = GetLayoutEntry();
  if (!icons || !entry) {
    Invalidate(true);
    return;
  }
  int32_t w = entry->metrics[kCellWidth];
  int32_t h = entry->metrics[kCellHeight];
  UnitsToPixels(w, h);
  int32_t sx = entry->metrics[kSpacingX];
  int32_t sy = entry->metrics[kSpacingY];
  UnitsToPixels(sx, sy);
  const TSize pane = ClientSize();
  const bool byColumns = (entry->flags & kPaneFillByColumns) != 0;
  int x = std::max(sx, 0);
  int y = std::max(sy, 0);
  int rows = 0;
  int columns = 0;
  bool wrapped = false;
  for (Icon* icon : ElementsOf<Icon>(*icons)) {
    if (!icon->IsShown())
      continue;
    const RECT cell{x, y, x + w, y + h};
    DisplayObject* view = CreateIconView(icon, cell);
    if (!view) {
      MessageBoxById(IDS_OOM_DISPLAY_OBJECT, MB_OK | MB_ICONWARNING);
      // Views made so far stay, and the scroll ranges below cover just those.
      break;
    }
    AddDisplayObject(view);
    if (byColumns) {
      if (!wrapped)
        ++rows;
      y += h + sy;
      // The test is on the next cell, so the first one is placed even in a pane too small for it.
      // With h 40, sy 5 and a pane 100 high, y runs 5, 50, 95; 95 + 40 exceeds 100, so the column
      // wraps after two rows.
      if (pane.cy < y + h + std::min(sy, 0)) {
        x += w + sx;
        ++columns;
        wrapped = true;
        y = std::max(sy, 0);
      }
    } else {
      x += w + sx;
      if (!wrapped)
        ++columns;
      if (pane.cx < x + w + std::min(sx, 0)) {
        x = std::max(sx, 0);
        ++rows;
        wrapped = true;
        y += h + sy;
      }
    }
  }
  if (GetVerticalBar())
    SetScrollRange(GetVerticalBar(), h + sy, rows);
  if (GetHorizontalBar())
    SetScrollRange(GetHorizontalBar(), w + sx, columns);
  Invalidate(true);
}
