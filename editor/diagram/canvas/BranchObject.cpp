/*
 * Draws a block's output bus as raised lines four pixels thick in the system button colours: a
 * stem from the start point, a vertical trunk and an arm to each end point. The constructor keeps
 * the ends in the object or on the heap, and Draw reads them through Ends() either way. A count of
 * zero means nothing is drawn, which also covers ends that could not be stored.
 */
#include "BranchObject.h"

#include "DrawingScopes.h"
#include "PowerBlock.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <algorithm>
#include <new>

namespace {

std::unique_ptr<POINT[]> CopyPoints(const POINT* points, int n) {
  std::unique_ptr<POINT[]> copy(new (std::nothrow) POINT[n > 0 ? n : 1]);
  if (!copy) {
    MessageBoxById(IDS_OOM_BRANCHES, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  std::copy(points, points + n, copy.get());
  return copy;
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

} // namespace

BranchObject::BranchObject(ObjectChild* canvas, PowerBlock* block, const RECT& rect, const POINT& start,
                           const POINT* ends, int n)
    : DisplayObject(canvas, block, rect), m_start(start) {
  if (n <= 0 || !ends)
    return;
  // Four ends still fit in m_few; with a fifth, all of them go to the heap. The count is set only
  // once the points are in place, so a failed copy leaves an empty bus.
  if (n <= kFewEnds) {
    std::copy(ends, ends + n, m_few);
    m_count = n;
    return;
  }
  m_ends = CopyPoints(ends, n);
  if (m_ends)
    m_count = n;
}

void BranchObject::Draw(HDC dc, const RECT& placement, const RECT*) {
  if (m_count == 0)
    return;
  // A printed page moves the bus with its placement.
  const int dx = placement.right / 2 - placement.left;
  const int dy = placement.bottom / 2 - placement.top;
  const bool placed = placement.left || placement.top || placement.right || placement.bottom;
  const int ox = placed ? dx : 0;
  const int oy = placed ? dy : 0;
  const POINT* stored = Ends();
  // The ends as drawn, moved with the placement.
  auto endX = [&](int i) { return stored[i].x + ox; };
  auto endY = [&](int i) { return stored[i].y + oy; };
  const int sx = m_start.x + ox + 1;
  const int sy = m_start.y + oy;
  const int m = m_rect.left + (m_rect.right - m_rect.left) / 2;
  // The trunk runs from the first end to the last, so the ends must come in vertical order,
  // topmost first.
  const int y0 = endY(0);
  const int yn = endY(m_count - 1);

  OwnedPen face(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE)));
  OwnedPen highlight(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
  OwnedPen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
  {
    UsePen pen(dc, shadow);
    Line(dc, sx, sy + 1, m - 1, sy + 1);
    Line(dc, m + 1, y0 + 1, m + 1, yn - 1);
    for (int i = 0; i < m_count; ++i)
      Line(dc, m + 1, endY(i) + 1, endX(i) + 1, endY(i) + 1);
  }
  {
    // This pass and the face pass follow the shadow so that the arms paint over the trunk's dark
    // edge at m + 1 and join it without a gap.
    UsePen pen(dc, highlight);
    Line(dc, sx, sy - 1, m - 1, sy - 1);
    Line(dc, m - 1, y0 - 2, m - 1, yn + 2);
    for (int i = 0; i < m_count; ++i)
      Line(dc, m + 1, endY(i) - 1, endX(i) + 1, endY(i) - 1);
  }
  {
    UsePen pen(dc, face);
    Line(dc, sx, sy - 2, m - 1, sy - 2);
    Line(dc, m - 2, y0 - 2, m - 2, yn + 2);
    Line(dc, m - 2, y0 - 2, m + 1, y0 - 2);
    for (int i = 0; i < m_count; ++i)
      Line(dc, m + 1, endY(i) - 2, endX(i) + 1, endY(i) - 2);
    Line(dc, sx, sy, m - 2, sy);
    Line(dc, m, y0, m, yn);
    for (int i = 0; i < m_count; ++i)
      Line(dc, m, endY(i), endX(i), endY(i));
  }
  {
    UsePen pen(dc, shadow);
    // Comes last because the lines at m - 2 and m - 1 reach down to yn + 1, and this one closes
    // the trunk's foot over them.
    Line(dc, m - 2, yn + 1, m + 1, yn + 1);
  }
}
