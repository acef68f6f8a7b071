/*
 * Holds the fixed table of the palette and page windows with their panes, and turns its entries
 * into rectangles. Offsets and sizes are taken from the parent's recorded size, so the same
 * entries can be placed again after each resize. Windows and panes follow different rules: a
 * window's negative offset or non-positive size counts from the far edge in every case, a pane's
 * only when its flag bit says so.
 */
#include "WindowLayout.h"

namespace {

// Fills the slots past a group's entryCount, so searches stop before reaching it.
constexpr ChildLayout kNoPane = {0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0}, nullptr, 0, 0, 0};

} // namespace

const WindowLayoutTable kWindowLayoutTable = {
    kLayoutGroupCount,
    {
        {kLayoutPaletteWindow,
         0,
         0,
         200,
         0,
         1,
         4,
         {
             {kLayoutGroupPane, 0, 0, 0, 0, 150, 0x10, {-16, 4, 96, 38, 38, 20}, "icon_label", 0, 0, 0},
             {kLayoutBlockPane, 0, 0, 151, -12, 0, 0x18, {-16, 6, 96, 38, 38, 20}, "icon_label", 0, 0, 0},
             {kLayoutVerticalScrollBar, kLayoutBlockPane, -12, 150, 12, 0, 0x0A, {0, 0, 0, 0, 0, 0}, nullptr, 0, 0, 0},
             {kLayoutDivider, 0, 0, 150, -12, 1, 0x10, {0, 0, 0, 0, 0, 0}, nullptr, 0, 0, 0},
             kNoPane,
         }},
        {kLayoutPageWindow,
         200,
         0,
         0,
         0,
         0,
         3,
         {
             {kLayoutProgramCanvas, 0, 0, 0, -14, -14, 0x18, {4, 2, 53, 29, 256, 10}, "powerblock_label", 24, 4, 0},
             {kLayoutVerticalScrollBar,
              kLayoutProgramCanvas,
              -14,
              0,
              14,
              -14,
              0x0A,
              {0, 0, 0, 0, 0, 0},
              nullptr,
              0,
              0,
              0},
             {kLayoutHorizontalScrollBar,
              kLayoutProgramCanvas,
              0,
              -14,
              -14,
              14,
              0x14,
              {0, 0, 0, 0, 0, 0},
              nullptr,
              0,
              0,
              0},
             kNoPane,
             kNoPane,
         }},
    },
};

const ChildLayoutGroup& PaletteWindowLayout() { return kWindowLayoutTable.groups[0]; }

const ChildLayoutGroup& PageWindowLayout() { return kWindowLayoutTable.groups[1]; }

// Some types occur in both groups: asking for kLayoutVerticalScrollBar answers the palette's,
// since its group comes first.
const ChildLayout* FindChildLayout(int layoutType) {
  for (int g = 0; g < kWindowLayoutTable.groupCount; ++g) {
    const ChildLayoutGroup& group = kWindowLayoutTable.groups[g];
    for (int e = 0; e < group.entryCount && e < kLayoutEntriesPerGroup; ++e)
      if (group.entries[e].layoutType == layoutType)
        return &group.entries[e];
  }
  return nullptr;
}

LayoutRect GetChildLayoutRect(const owl::TWindowAttr& parent, const ChildLayout& entry) {
  int w = parent.W;
  int h = parent.H;
  // A top-level parent records its outer size: estimate its client area.
  if ((parent.Style & WS_CHILD) == 0) {
    w -= 2 * GetSystemMetrics(SM_CXFRAME);
    h -= GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER);
  }
  const int flags = entry.flags & kPaneFlagMask;
  LayoutRect r{entry.x, entry.y, entry.width, entry.height};
  // Left and top must be settled before width and height, which subtract them. The palette's
  // scroll bar (x -12, width 12, flags 0x0A) in a child parent 200 wide gets left 188 and keeps
  // width 12; with parent height 500, its top of 150 and height of 0 give height 350.
  if (entry.x < 0 && (flags & kPaneXFromRight))
    r.left += w;
  if (entry.y < 0 && (flags & kPaneYFromBottom))
    r.top += h;
  if (entry.width <= 0 && (flags & kPaneWidthToRight))
    r.width = entry.width + w - r.left;
  if (entry.height <= 0 && (flags & kPaneHeightToBottom))
    r.height = entry.height + h - r.top;
  return r;
}

void LayoutChildWindow(owl::TWindowAttr& pane, const owl::TWindowAttr& parent, const ChildLayout& entry) {
  const LayoutRect r = GetChildLayoutRect(parent, entry);
  pane.X = r.left;
  pane.Y = r.top;
  pane.W = r.width;
  pane.H = r.height;
}

LayoutRect ResolveChildRect(const owl::TWindowAttr& parent, const ChildLayoutGroup& group) {
  const int w = parent.W;
  const int h = parent.H;
  LayoutRect r;
  // The page group has x 200 and width 0, so a parent 800 wide gives left 200 and width 800 + 0 -
  // 200 = 600. No frame is subtracted here, whatever the parent's style.
  r.left = group.x < 0 ? w + group.x : group.x;
  r.top = group.y < 0 ? h + group.y : group.y;
  r.width = group.width > 0 ? group.width : w + group.width - r.left;
  r.height = group.height > 0 ? group.height : h + group.height - r.top;
  return r;
}
