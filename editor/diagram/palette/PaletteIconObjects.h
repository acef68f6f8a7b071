#pragma once

#include "IconObject.h"

class GroupIcon;
class PowerBlockIcon;

constexpr classType kViewGroupIcon = 306;
constexpr classType kViewPowerBlockIcon = 307;

// A block type's icon in the block pane of a palette window.
class PowerBlockIconObject : public IconObject {
public:
  PowerBlockIconObject(ObjectChild* canvas, PowerBlockIcon* icon, const RECT& rect, int iconWidth, int iconHeight);

  classType ClassId() const override { return kViewPowerBlockIcon; }
  Hint HoverHint() const override;
  Hint DragHint() const override;
  Hint SelectHint() const override;
};

// A group's icon in the group pane of a palette window.
class PowerBlockGroupIconObject : public IconObject {
public:
  PowerBlockGroupIconObject(ObjectChild* canvas, GroupIcon* group, const RECT& rect, int iconWidth, int iconHeight);

  classType ClassId() const override { return kViewGroupIcon; }
  Hint HoverHint() const override;
  Hint SelectHint() const override;
};
