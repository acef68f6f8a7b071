#pragma once

#include "ChildWindow.h"

// A thin bordered strip between two panes; it does not react to the mouse.
class Divider : public ChildWindow {
public:
  Divider(TWindow* parent, const ChildLayout* entry);

  int GetLayoutType() override;
};
