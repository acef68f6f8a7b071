/*
 * Draws rubber bands over a canvas by inverting pixels, so drawing the same bands again erases
 * them. The list therefore tracks whether its bands are on screen, and Show, MoveTo and Reset keep
 * that flag in step with the pixels. The list owns its bands and deletes them.
 */
#include "BandList.h"

#include "ObjectChild.h"
#include <diagram_ids.h>

#include <MessageBoxes.h>

#include <new>

namespace {

// Draws with a solid black pen of width 1 and R2_NOTXORPEN, restoring both.
class XorPenScope {
public:
  explicit XorPenScope(HDC dc)
      : m_dc(dc), m_pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0))), m_oldPen(SelectObject(dc, m_pen)),
        m_oldRop(SetROP2(dc, R2_NOTXORPEN)) {}
  ~XorPenScope() {
    SetROP2(m_dc, m_oldRop);
    // The pen must be deselected before it can be deleted.
    SelectObject(m_dc, m_oldPen);
    DeleteObject(m_pen);
  }
  XorPenScope(const XorPenScope&) = delete;
  XorPenScope& operator=(const XorPenScope&) = delete;

private:
  HDC m_dc;
  HPEN m_pen;
  HGDIOBJ m_oldPen;
  int m_oldRop;
};

} // namespace

void RectBandObject::Draw(HDC dc) const {
  XorPenScope pen(dc);
  // LineTo leaves out its end point, so each corner is inverted once; a second pass would erase
  // it.
  MoveToEx(dc, m_rect.left, m_rect.top, nullptr);
  LineTo(dc, m_rect.right, m_rect.top);
  LineTo(dc, m_rect.right, m_rect.bottom);
  LineTo(dc, m_rect.left, m_rect.bottom);
  LineTo(dc, m_rect.left, m_rect.top);
}

void LineBandObject::Draw(HDC dc) const {
  XorPenScope pen(dc);
  MoveToEx(dc, m_from.x, m_from.y, nullptr);
  LineTo(dc, m_to.x, m_to.y);
}

void LineBandObject::Offset(int dx, int dy) {
  m_from.x += dx;
  m_from.y += dy;
  m_to.x += dx;
  m_to.y += dy;
}

BandList::~BandList() { m_bands.flush(Container::Delete); }

void BandList::Begin(ObjectChild* canvas, int x, int y) {
  if (canvas != nullptr && canvas == m_canvas)
    return;
  Reset();
  m_canvas = canvas;
  m_originX = x;
  m_originY = y;
}

void BandList::Add(BandObject* band) {
  if (!band) {
    MessageBoxById(IDS_OOM_BAND, MB_OK | MB_ICONWARNING);
    return;
  }
  m_bands.add(*band);
  // Bands already on screen get the new one at once, so that the next DrawAll erases them all
  // alike.
  if (m_shown)
    DrawOne(*band);
}

void BandList::AddRect(const RECT& rect) { Add(new (std::nothrow) RectBandObject(rect)); }

void BandList::AddLine(int x1, int y1, int x2, int y2) { Add(new (std::nothrow) LineBandObject(x1, y1, x2, y2)); }

void BandList::DrawOne(const BandObject& band) {
  if (!m_canvas)
    return;
  ObjectChild::CanvasDC dc(*m_canvas);
  band.Draw(dc);
}

void BandList::DrawAll() {
  if (!m_canvas)
    return;
  ObjectChild::CanvasDC dc(*m_canvas);
  for (auto it = m_bands.initIterator(); *it; (*it)++)
    static_cast<const BandObject&>(it->current()).Draw(dc);
}

void BandList::Show(bool show) {
  if (show == m_shown)
    return;
  DrawAll();
  m_shown = show;
}

// Bands shift by the distance from the last origin: from (10, 10) to (15, 8) each moves by 5 and
// -2. They are erased at the old place first.
void BandList::MoveTo(int x, int y) {
  const bool wasShown = m_shown;
  Show(false);
  const int dx = x - m_originX;
  const int dy = y - m_originY;
  for (auto it = m_bands.initIterator(); *it; (*it)++)
    static_cast<BandObject&>(it->current()).Offset(dx, dy);
  m_originX += dx;
  m_originY += dy;
  if (wasShown)
    Show(true);
}

void BandList::Reset() {
  // Erasing needs both the canvas and the bands, so it comes first.
  Show(false);
  m_bands.flush(Container::Delete);
  m_canvas = nullptr;
  m_shown = false;
}

void BandList::ForgetCanvas(ObjectChild* canvas) {
  if (canvas != m_canvas || !canvas)
    return;
  // Unlike Reset, this drops the bands without drawing on the canvas.
  m_bands.flush(Container::Delete);
  m_canvas = nullptr;
  m_shown = false;
}

BandList& GetBandList() {
  static BandList bands;
  return bands;
}
