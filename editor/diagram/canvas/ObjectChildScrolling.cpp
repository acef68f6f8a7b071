/*
 * Keeps the canvas's scroll origin, its scroll bars and its zoom in step. A bar counts in whole
 * units, while the origin is that position times the unit, so with a unit of 40 position 3 gives
 * an origin of 120. SetScrollRange stores the unit and therefore has to run before ScrollTo can
 * move anything.
 */
#include "DisplayObject.h"
#include "ObjectChild.h"
#include "ScrollBar.h"

namespace {

struct ZoomLevel {
  int zoom;
  int step; // the distance to the next lower level
};

// SnapZoom needs these in descending order, each step being the gap to the next entry: 100 - 11 =
// 89, 89 - 10 = 79.
constexpr ZoomLevel kZoomLevels[] = {{100, 11}, {89, 10}, {79, 9}, {70, 8}, {62, 7}, {55, 6},
                                     {49, 5},   {44, 4},  {40, 3}, {37, 2}, {35, 1}};
constexpr int kZoomLevelCount = sizeof(kZoomLevels) / sizeof(kZoomLevels[0]);
constexpr int kSmallestZoomStep = 1;

} // namespace

void ObjectChild::SetScrollBar(ScrollBar* bar, bool horizontal) {
  if (horizontal)
    m_hBar = bar;
  else
    m_vBar = bar;
}

// A page is the number of whole units that fit: 250 pixels with a unit of 60 give 4. A unit of
// zero or less gives a page of 0 instead of a division by zero. Without a control the unit is not
// stored either.
void ObjectChild::SetScrollRange(ScrollBar* bar, int unit, int count) {
  if (!bar || !bar->Control())
    return;
  const TSize size = ClientSize();
  int page = 0;
  if (bar->IsHorizontal()) {
    m_hUnit = unit;
    page = unit > 0 ? size.cx / unit : 0;
  } else {
    m_vUnit = unit;
    page = unit > 0 ? size.cy / unit : 0;
  }
  TScrollBar* control = bar->Control();
  control->SetRange(0, count);
  control->LineMagnitude = 1;
  control->PageMagnitude = page;
}

void ObjectChild::ScrollTo(int position, bool horizontal) {
  // The edit must end before the origin moves, because the editor's rectangle is converted back
  // with the present scroll offset.
  if (m_mode == kModeNoteEdit)
    EndTextEdit();
  if (horizontal)
    SetOrigin(position * m_hUnit, m_originY);
  else
    SetOrigin(m_originX, position * m_vUnit);
  if (ScrollBar* bar = horizontal ? m_hBar : m_vBar)
    bar->NotePosition(position);
  Invalidate(true);
}

void ObjectChild::ScrollStep(int bar, int direction, int amount) {
  ScrollBar* pane = bar == kHorizontalBar ? m_hBar : m_vBar;
  TScrollBar* control = pane ? pane->Control() : nullptr;
  if (!control)
    return;
  const int sign = direction == kStepBack ? -1 : 1;
  int low = 0, high = 0;
  control->GetRange(low, high);
  switch (amount) {
  case kStepLine:
    control->DeltaPos(sign * control->LineMagnitude);
    break;
  case kStepPage:
    control->DeltaPos(sign * control->PageMagnitude);
    break;
  case kStepToStart:
    control->SetPosition(low);
    break;
  case kStepToEnd:
    control->SetPosition(high);
    break;
  default:
    break;
  }
}

int ObjectChild::VScrollPos() const { return m_vBar ? m_vBar->Position() : 0; }

int ObjectChild::HScrollPos() const { return m_hBar ? m_hBar->Position() : 0; }

// A step of 0 leaves the step open, and SnapZoom then looks it up.
void ObjectChild::SetZoom(int percent, int step) {
  // A zero or negative extent would leave the mapping undefined.
  m_zoom = percent > 0 ? percent : kMinZoom;
  m_zoomStep = step;
  ApplyMappingToOwnDC();
  Invalidate(true);
}

// Returns the step to the next lower level. Zooms outside the limits are clamped, and a known step
// is returned as it is; only with a step of 0 is the zoom moved to the nearest level.
int ObjectChild::SnapZoom() {
  if (m_zoom > kMaxZoom) {
    m_zoom = kMaxZoom;
    m_zoomStep = kInitialZoomStep;
    return m_zoomStep;
  }
  if (m_zoom <= kMinZoom) {
    m_zoom = kMinZoom;
    m_zoomStep = kSmallestZoomStep;
    return m_zoomStep;
  }
  if (m_zoomStep != 0)
    return m_zoomStep;
  for (int i = 0; i < kZoomLevelCount; ++i) {
    const ZoomLevel& level = kZoomLevels[i];
    if (level.zoom == m_zoom) {
      m_zoomStep = level.step;
      return m_zoomStep;
    }
    if (level.zoom < m_zoom) {
      // Between this level and the one above it.
      const ZoomLevel& higher = kZoomLevels[i - 1];
      // The gap up to the higher level is one more than this level's step. For a zoom of 85 the
      // level is 79 and the gap 10: 85 reaches 79 + 5, so 89 is chosen, while 83 would go to 79.
      const int gap = level.step + 1;
      const ZoomLevel& chosen = m_zoom >= level.zoom + gap / 2 ? higher : level;
      m_zoom = chosen.zoom;
      m_zoomStep = chosen.step;
      return m_zoomStep;
    }
  }
  return m_zoomStep;
}

void ObjectChild::ScrollIntoView(UIObject* object, bool select) {
  DisplayObject* view = FindView(object, kViewPowerBlock);
  if (!view)
    return;
  // The visible area in logical units, as the DC maps the client area: the
  // zoom and the scroll offset are both in it.
  const TSize client = ClientSize();
  TRect visible(0, 0, client.cx, client.cy);
  ClientToLogical(visible);
  const RECT& r = view->GetRect();
  const POINT topLeft{r.left, r.top};
  const POINT bottomRight{r.right, r.bottom};
  // PtInRect leaves out the right and bottom edges, so a view reaching exactly to them counts as
  // not fully visible.
  if (PtInRect(&visible, topLeft) && PtInRect(&visible, bottomRight)) {
    if (select)
      Select(object, true, 1);
    return;
  }
  const int width = visible.Width();
  const int height = visible.Height();
  // Centres the view: with 400 visible and a view from 900 to 1000, the origin is 900 - 150 = 750.
  // Near the page's start this can turn negative and is then set to 0.
  int originX = r.left - (width - (r.right - r.left)) / 2;
  int originY = r.top - (height - (r.bottom - r.top)) / 2;
  if (originX < 0)
    originX = 0;
  if (originY < 0)
    originY = 0;
  SetOrigin(originX, originY);
  // A missing bar, or one without its unit yet, leaves only the origin moved.
  if (m_hBar && m_hUnit > 0)
    m_hBar->ShowPosition(originX / m_hUnit);
  if (m_vBar && m_vUnit > 0)
    m_vBar->ShowPosition(originY / m_vUnit);
  if (select)
    Select(object, true, 1);
  Invalidate(true);
}
