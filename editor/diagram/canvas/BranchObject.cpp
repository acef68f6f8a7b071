#include "BranchObject.h"

#include "DrawingScopes.h"
#include "PowerBlock.h"

#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <new>

namespace {

std::unique_ptr<POINT[]> CopyPoints(const POINT* points, int n) {
  std::unique_ptr<POINT[]> copy(new (std::nothrow) POINT[n > 0 ? n : 1]);
  if (!copy) {
    MessageBoxById(IDS_OOM_BRANCHES, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  for (int i = 0; i < n; ++i)
    copy[i] = points[i];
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
  m_ends = CopyPoints(ends, n);
  if (m_ends)
    m_count = n;
}

void BranchObject::Draw(HDC dc, const RECT& placement, const RECT*) {
  if (m_count == 0)
    return;
  std::unique_ptr<POINT[]> ends = CopyPoints(m_ends.get(), m_count);
  if (!ends)
    return;
  // A printed page moves the bus with its placement.
  const int dx = placement.right / 2 - placement.left;
  const int dy = placement.bottom / 2 - placement.top;
  const bool placed = placement.left || placement.top || placement.right || placement.bottom;
  POINT start = m_start;
  if (placed) {
    for (int i = 0; i < m_count; ++i) {
      ends[i].x += dx;
      ends[i].y += dy;
    }
    start.x += dx;
    start.y += dy;
  }
  const int sx = start.x + 1;
  const int sy = start.y;
  const int m = m_rect.left + (m_rect.right - m_rect.left) / 2;
  const int y0 = ends[0].y;
  const int yn = ends[m_count - 1].y;

  OwnedPen face(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE)));
  OwnedPen highlight(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
  OwnedPen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
  {
    UsePen pen(dc, shadow);
    Line(dc, sx, sy + 1, m - 1, sy + 1);
    Line(dc, m + 1, y0 + 1, m + 1, yn - 1);
    for (int i = 0; i < m_count; ++i)
      Line(dc, m + 1, ends[i].y + 1, ends[i].x + 1, ends[i].y + 1);
  }
  {
    UsePen pen(dc, highlight);
    Line(dc, sx, sy - 1, m - 1, sy - 1);
    Line(dc, m - 1, y0 - 2, m - 1, yn + 2);
    for (int i = 0; i < m_count; ++i)
      Line(dc, m + 1, ends[i].y - 1, ends[i].x + 1, ends[i].y - 1);
  }
  {
    UsePen pen(dc, face);
    Line(dc, sx, sy - 2, m - 1, sy - 2);
    Line(dc, m - 2, y0 - 2, m - 2, yn + 2);
    Line(dc, m - 2, y0 - 2, m + 1, y0 - 2);
    for (int i = 0; i < m_count; ++i)
      Line(dc, m + 1, ends[i].y - 2, ends[i].x + 1, ends[i].y - 2);
    Line(dc, sx, sy, m - 2, sy);
    Line(dc, m, y0, m, yn);
    for (int i = 0; i < m_count; ++i)
      Line(dc, m, ends[i].y, ends[i].x, ends[i].y);
  }
  {
    UsePen pen(dc, shadow);
    Line(dc, m - 2, yn + 1, m + 1, yn + 1);
  }
}
