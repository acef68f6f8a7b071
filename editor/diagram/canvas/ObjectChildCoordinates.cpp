/*
 * Decides which device context a canvas measures and draws on, and converts points between client
 * pixels, logical pixels and layout units. Client and logical points go through the DC's mapping
 * mode, set from the zoom and the origin. Logical pixels and units convert by arithmetic, with two
 * scales that UpdateScrollUnits takes from the font and that must be set first. Text widths are
 * kept in a table for each hold and in a map for each font and zoom.
 */
#include "ObjectChild.h"

#include "DisplayTexts.h"
#include "DrawingScopes.h"
#include "FontObject.h"
#include "GridSnap.h"

namespace {

// Rounded to the nearest, halves away from zero as the scales are positive.
constexpr int64_t kHalfScale = ObjectChild::kScaleFactor * ObjectChild::kUnitsPerCharacter / 2;
constexpr int64_t kFullScale = ObjectChild::kScaleFactor * ObjectChild::kUnitsPerCharacter;

// The 64-bit product keeps large coordinates from overflowing. A character 7 pixels wide gives a
// scale of 7168, so 10 units become (71680 + 4096) / 8192, which is 9 pixels.
int32_t ToPixels(int32_t value, int32_t scale) {
  return static_cast<int32_t>((static_cast<int64_t>(value) * scale + kHalfScale) / kFullScale);
}

// The inverse: 9 pixels at scale 7168 give (73728 + 3584) / 7168, which is 10 units again. The
// scales start at 0, and until they are set the value comes back unchanged instead of being
// divided by zero.
int32_t ToUnits(int32_t value, int32_t scale) {
  if (scale <= 0)
    return value;
  return static_cast<int32_t>((static_cast<int64_t>(value) * kFullScale + scale / 2) / scale);
}

} // namespace

ObjectChild::CanvasDC::CanvasDC(ObjectChild& canvas) {
  // A borrowed DC, held or the printer's, leaves m_window and m_memory unset, so the destructor
  // neither releases nor deletes it.
  if (canvas.m_heldDC) {
    m_dc = canvas.m_heldDC;
    return;
  }
  if (canvas.IsPrinting()) {
    m_dc = canvas.PrinterDC();
    if (m_dc)
      return;
  }
  if (canvas.HWindow) {
    m_window = canvas.HWindow;
    m_dc = ::GetDC(m_window);
    if (m_dc)
      return;
    m_window = nullptr;
  }
  m_dc = CreateCompatibleDC(nullptr);
  m_memory = m_dc != nullptr;
  if (m_dc)
    canvas.ApplyMapping(m_dc);
}

ObjectChild::CanvasDC::~CanvasDC() {
  if (m_memory)
    DeleteDC(m_dc);
  else if (m_window)
    ::ReleaseDC(m_window, m_dc);
}

// The member m_dc is made before m_heldDC is set, so an outer hold obtains a DC of its own, while
// a nested one borrows the outer DC, leaves m_holds false and restores nothing.
ObjectChild::HeldCanvasDC::HeldCanvasDC(ObjectChild& canvas) : m_canvas(canvas), m_dc(canvas) {
  if (canvas.m_heldDC || !m_dc)
    return;
  canvas.m_heldDC = m_dc;
  m_holds = true;
  if (const HFONT font = CanvasFont(&canvas)) {
    m_previousFont = SelectObject(m_dc, font);
    if (m_previousFont)
      canvas.m_heldFont = font;
  }
}

ObjectChild::HeldCanvasDC::~HeldCanvasDC() {
  if (!m_holds)
    return;
  // The font must go back here, as m_dc is destroyed after this body and may release the DC. The
  // width table belonged to this font, so the next hold reads it afresh.
  if (m_previousFont)
    SelectObject(m_dc, m_previousFont);
  m_canvas.m_heldFont = nullptr;
  m_canvas.m_heldDC = nullptr;
  m_canvas.m_heldWidthsState = HeldWidths::kUnread;
}

ObjectChild::MeasuringFont::MeasuringFont(ObjectChild& canvas, HDC dc) : m_dc(dc) {
  const HFONT font = CanvasFont(&canvas);
  if (!font || !dc || (dc == canvas.m_heldDC && font == canvas.m_heldFont))
    return;
  m_previous = SelectObject(dc, font);
}

ObjectChild::MeasuringFont::~MeasuringFont() {
  if (m_previous)
    SelectObject(m_dc, m_previous);
}

int ObjectChild::CanvasTextWidth(HDC dc, const char* text) {
  if (!text || !*text)
    return 0;
  // A font other than the held one may have been selected for the text.
  if (!dc || dc != m_heldDC || !m_heldFont || CanvasFont(this) != m_heldFont)
    return TextWidth(dc, text);
  if (m_heldWidthsState == HeldWidths::kUnread) {
    // Only where a logical unit is a device unit are the rounded widths of
    // the characters exactly the parts of a text's measured width.
    SIZE window{}, viewport{};
    const bool oneToOne = GetWindowExtEx(dc, &window) && GetViewportExtEx(dc, &viewport) && window.cx == viewport.cx &&
                          window.cy == viewport.cy;
    const bool plain = GetTextCharacterExtra(dc) == 0;
    // kNone is remembered too, so a DC that fails the test is not asked again during this hold.
    // Under ApplyMapping, zoom 100 makes both extents 100 and passes; zoom 50 does not.
    m_heldWidthsState = oneToOne && plain && GetCharWidth32A(dc, kFirstTableChar, kLastTableChar, m_heldWidths)
                            ? HeldWidths::kRead
                            : HeldWidths::kNone;
  }
  if (m_heldWidthsState != HeldWidths::kRead)
    return TextWidth(dc, text);
  int width = 0;
  for (auto* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    // One character outside the table, such as an accented letter, discards the sum and has the
    // whole text measured.
    if (*c < kFirstTableChar || *c > kLastTableChar)
      return TextWidth(dc, text);
    width += m_heldWidths[*c - kFirstTableChar];
  }
  return width;
}

int ObjectChild::SharedTextWidth(const char* text) {
  if (!text || !*text)
    return 0;
  const HFONT font = CanvasFont(this);
  if (font != m_sharedWidthsFont || m_zoom != m_sharedWidthsZoom) {
    ForgetSharedWidths();
    m_sharedWidthsFont = font;
    m_sharedWidthsZoom = m_zoom;
  }
  for (const auto& [known, width] : m_recentWidths)
    if (known && *known == text)
      return width;
  std::string key(text);
  auto found = m_sharedWidths.find(key);
  if (found == m_sharedWidths.end()) {
    CanvasDC dc(*this);
    MeasuringFont use(*this, dc);
    found = m_sharedWidths.emplace(std::move(key), TextWidth(dc, text)).first;
  }
  // An unordered_map does not move its elements when it grows, so the pointer to the key stays
  // valid until the map is cleared. The four slots are overwritten in turn.
  m_recentWidths[m_nextRecentWidth] = {&found->first, found->second};
  m_nextRecentWidth = (m_nextRecentWidth + 1) % kRecentWidths;
  return found->second;
}

void ObjectChild::ApplyMapping(HDC dc) const {
  if (!dc)
    return;
  // The extents take effect only in a mapping mode that lets them be set, so the mode comes first.
  // At zoom 50 and origin 200, logical x 300 maps to (300 - 200) * 50 / 100, client pixel 50.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, kWindowExtent, kWindowExtent, nullptr);
  SetViewportExtEx(dc, m_zoom, m_zoom, nullptr);
  SetWindowOrgEx(dc, m_originX, m_originY, nullptr);
}

void ObjectChild::ApplyMappingToOwnDC() {
  if (!HWindow)
    return;
  HDC dc = ::GetDC(HWindow);
  ApplyMapping(dc);
  ::ReleaseDC(HWindow, dc);
}

void ObjectChild::SetOrigin(int x, int y) {
  m_originX = x;
  m_originY = y;
  ApplyMappingToOwnDC();
}

void ObjectChild::PaintInto(HDC dc, const RECT& clientRect) {
  if (!dc)
    return;
  const int saved = SaveDC(dc);
  ApplyMapping(dc);
  TRect damaged(clientRect);
  DPtoLP(dc, reinterpret_cast<POINT*>(&damaged), 2);
  TDC target(dc);
  Paint(target, false, damaged);
  RestoreDC(dc, saved);
}

TSize ObjectChild::ClientSize() const {
  if (HWindow) {
    const TRect client = GetClientRect();
    return TSize(client.Width(), client.Height());
  }
  return TSize(Attr.W, Attr.H);
}

void ObjectChild::ClientToLogical(TPoint& point) {
  CanvasDC dc(*this);
  DPtoLP(dc, &point, 1);
}

void ObjectChild::ClientToLogical(TRect& rect) {
  CanvasDC dc(*this);
  DPtoLP(dc, reinterpret_cast<POINT*>(&rect), 2);
}

void ObjectChild::LogicalToClient(TPoint& point) {
  CanvasDC dc(*this);
  LPtoDP(dc, &point, 1);
}

void ObjectChild::ForgetSharedWidths() {
  for (auto& recent : m_recentWidths)
    recent = {};
  m_sharedWidths.clear();
}

void ObjectChild::UpdateScrollUnits() {
  ForgetSharedWidths();
  FontObject* font = GetFont();
  // A character 16 pixels high makes m_scaleY 16384, so that 8 units span 16 pixels.
  const bool measured = font && font->GetCharHeight() > 0 && font->GetAveCharWidth() > 0;
  // Without a font a layout unit is one pixel.
  m_scaleY = measured ? font->GetCharHeight() * kScaleFactor : kFullScale;
  m_scaleX = measured ? font->GetAveCharWidth() * kScaleFactor : kFullScale;
}

void ObjectChild::UnitsToPixels(int32_t& x, int32_t& y) const {
  x = ToPixels(x, m_scaleX);
  y = ToPixels(y, m_scaleY);
}

void ObjectChild::PixelsToUnits(int32_t& x, int32_t& y) const {
  x = ToUnits(x, m_scaleX);
  y = ToUnits(y, m_scaleY);
}

void ObjectChild::PixelsToUnits(RECT& rect) const {
  rect.left = ToUnits(rect.left, m_scaleX);
  rect.right = ToUnits(rect.right, m_scaleX);
  rect.top = ToUnits(rect.top, m_scaleY);
  rect.bottom = ToUnits(rect.bottom, m_scaleY);
}

void ObjectChild::SnapPixels(int32_t& x, int32_t& y) const {
  PixelsToUnits(x, y);
  SnapToGrid(x, y);
  UnitsToPixels(x, y);
}
