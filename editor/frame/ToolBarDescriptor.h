#pragma once

#include <cstdint>

// The tool bar's layout: a header of five words and its entries.
constexpr int16_t kToolEntryButton = 266;
constexpr int16_t kToolEntrySeparator = 267;

struct ToolBarEntry {
  int16_t kind;
  int16_t commandId;   // 0 for a separator
  const char* caption; // empty for a button, null for a separator
  int16_t width;
  int16_t height;
  uint16_t reserved1;
  uint16_t reserved2;
  const char* bitmapName; // null for a separator
  uint16_t reserved3;
};

struct ToolBarDescriptor {
  int16_t unused;     // 40
  int16_t bandHeight; // 31
  int16_t spacing;    // x of the first entry and the spacing after each
  int16_t buttonTop;  // y of every button
  int16_t entryCount;
  const ToolBarEntry* entries;
};

// The frame's tool bar: 15 buttons in six groups.
extern const ToolBarDescriptor kFrameToolBar;
