/*
 * Adds hint texts to the drawing and layout that both kinds of palette icon share. Hover hints
 * come from the icon's own label. For dragging and selecting, a block icon loads texts that are
 * the same for every block type, while a group answers its label again when selected.
 */
#include "PaletteIconObjects.h"

#include "DisplayTexts.h"
#include "GroupIcon.h"
#include "PowerBlockIcon.h"

#include <diagram_ids.h>

namespace {

DisplayObject::Hint LabelOf(const IconObject& view) {
  const Icon* icon = view.GetIcon();
  // A missing icon or label gives no hint at all, which is not the same as a hint with an empty
  // text.
  if (!icon || !icon->GetLabel())
    return std::nullopt;
  // The label is copied, so the hint does not depend on the icon's text afterwards.
  return std::string(icon->GetLabel());
}

} // namespace

PowerBlockIconObject::PowerBlockIconObject(ObjectChild* canvas, PowerBlockIcon* icon, const RECT& rect, int iconWidth,
                                           int iconHeight)
    : IconObject(canvas, icon, rect, iconWidth, iconHeight) {}

DisplayObject::Hint PowerBlockIconObject::HoverHint() const { return LabelOf(*this); }

DisplayObject::Hint PowerBlockIconObject::DragHint() const { return LoadDiagramText(IDS_HINT_DRAG_NEW_BLOCK); }

DisplayObject::Hint PowerBlockIconObject::SelectHint() const { return LoadDiagramText(IDS_HINT_PLACE_NEW_BLOCK); }

PowerBlockGroupIconObject::PowerBlockGroupIconObject(ObjectChild* canvas, GroupIcon* group, const RECT& rect,
                                                     int iconWidth, int iconHeight)
    : IconObject(canvas, group, rect, iconWidth, iconHeight) {}

DisplayObject::Hint PowerBlockGroupIconObject::HoverHint() const { return LabelOf(*this); }

DisplayObject::Hint PowerBlockGroupIconObject::SelectHint() const { return LabelOf(*this); }
