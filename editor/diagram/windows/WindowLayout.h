#pragma once

#include <owl/window.h>

#include <cstdint>

// Layout types of windows and panes.
constexpr int16_t kLayoutPaletteWindow = 256;
constexpr int16_t kLayoutPageWindow = 257;
constexpr int16_t kLayoutGroupPane = 258;
constexpr int16_t kLayoutBlockPane = 259;
constexpr int16_t kLayoutProgramCanvas = 260;
constexpr int16_t kLayoutHorizontalScrollBar = 261;
constexpr int16_t kLayoutVerticalScrollBar = 262;
constexpr int16_t kLayoutDivider = 263;

// Flags of a pane's entry; only the low byte counts.
constexpr int16_t kPaneBorder = 0x01;
constexpr int16_t kPaneXFromRight = 0x02;
constexpr int16_t kPaneYFromBottom = 0x04;
constexpr int16_t kPaneHeightToBottom = 0x08;
constexpr int16_t kPaneWidthToRight = 0x10;
constexpr int16_t kPaneFillByColumns = 0x20;
constexpr int16_t kPaneFlagMask = 0xFF;

constexpr int kLayoutMetricCount = 6;
constexpr int kLayoutEntriesPerGroup = 5;
constexpr int kLayoutGroupCount = 2;

// One pane of a window; metrics in layout units.
struct ChildLayout {
  int16_t layoutType;
  int16_t relatedType; // a scroll bar's: the layout type of the pane it scrolls
  int16_t x;
  int16_t y;
  int16_t width;
  int16_t height;
  int16_t flags;
  // Icon panes: horizontal gap, vertical gap, cell width, cell height; the
  // program canvas: the sizes and margins of a block's drawing.
  int16_t metrics[kLayoutMetricCount];
  const char* labelFont; // a named font; null for panes without labels
  int16_t metric7;
  int16_t metric8;
  int16_t reserved;
};

// One kind of window and its panes.
struct ChildLayoutGroup {
  int16_t layoutType;
  int16_t x;
  int16_t y;
  int16_t width;
  int16_t height;
  int16_t flagWord;
  int16_t entryCount;
  ChildLayout entries[kLayoutEntriesPerGroup];
};

struct WindowLayoutTable {
  int16_t groupCount;
  ChildLayoutGroup groups[kLayoutGroupCount];
};

// Read-only for the life of the program: panes keep pointers to its entries.
extern const WindowLayoutTable kWindowLayoutTable;

const ChildLayoutGroup& PaletteWindowLayout();
const ChildLayoutGroup& PageWindowLayout();

struct LayoutRect {
  int left;
  int top;
  int width;
  int height;
  bool operator==(const LayoutRect& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
  bool operator!=(const LayoutRect& other) const { return !(*this == other); }
};

// The first entry of that layout type, groups in table order; null when none.
const ChildLayout* FindChildLayout(int layoutType);
// A pane's place by the placement rule for panes, against the parent's
// recorded style and size.
LayoutRect GetChildLayoutRect(const owl::TWindowAttr& parent, const ChildLayout& entry);
void LayoutChildWindow(owl::TWindowAttr& pane, const owl::TWindowAttr& parent, const ChildLayout& entry);
// A window's place by the placement rule for windows.
LayoutRect ResolveChildRect(const owl::TWindowAttr& parent, const ChildLayoutGroup& group);
