/*
 * Measures and paints a palette icon within the rectangle it was given. The first draw runs the
 * layout, which fixes the caption text, its split into lines and the two rectangles; later draws
 * reuse them. Hit testing reads the same rectangles, which are empty until that first draw, so no
 * point hits the icon before then.
 */
#include "IconObject.h"

#include "DisplayTexts.h"
#include "DrawingScopes.h"
#include "Icon.h"
#include "ObjectChild.h"

#include <DrawDib.h>
#include <InterfaceUtilities.h>

#include <algorithm>

namespace {

constexpr int kCaptionLines = 2;
constexpr int kCaptionPadding = 2;
constexpr int kNoMinimumPart = 0;

SIZE Extent(HDC dc, const char* text, int length) {
  SIZE extent{};
  // An empty piece of text keeps the zero size and is not measured.
  if (length > 0)
    GetTextExtentPoint32A(dc, text, length, &extent);
  return extent;
}

} // namespace

IconObject::IconObject(ObjectChild* canvas, Icon* icon, const RECT& rect, int bitmapWidth, int bitmapHeight)
    : DisplayObject(canvas, icon, rect), m_bitmapWidth(bitmapWidth), m_bitmapHeight(bitmapHeight) {}

Icon* IconObject::GetIcon() const { return static_cast<Icon*>(GetObject()); }

void IconObject::Layout(HDC dc) {
  Icon* icon = GetIcon();
  m_caption = icon && icon->GetName() ? icon->GetName() : "";
  const size_t dot = m_caption.find('.');
  // Only the first dot becomes a space: "One.Two.Three" is shown as "One Two.Three".
  if (dot != std::string::npos)
    m_caption[dot] = ' ';

  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // Room for two lines is reserved even if one is enough, so bitmaps of equal size line up across
  // icons in a row. A text height of 13 with an internal leading of 2 gives 2 * 15 = 30.
  const int captionHeight = kCaptionLines * (metrics.tmHeight + metrics.tmInternalLeading);
  m_captionRect = m_rect;
  m_captionRect.top = m_captionRect.bottom - captionHeight;

  const int length = static_cast<int>(m_caption.size());
  // Starts with the whole caption on the first line and an empty second one; a short caption, or
  // one for which no split is found, stays that way.
  m_firstLineLength = length;
  m_secondLineStart = length;
  if (length >= kSplitLength) {
    if (const char* split = SplitCaption(m_caption.c_str(), kNoMinimumPart)) {
      m_firstLineLength = static_cast<int>(split - m_caption.c_str());
      // A space at the split belongs to neither line: "Play Prompt" split at index 4 has a first
      // line of 4 characters and a second that starts at 5.
      m_secondLineStart = m_firstLineLength + (m_caption[m_firstLineLength] == ' ' ? 1 : 0);
    }
  }
  const int w1 = Extent(dc, m_caption.c_str(), m_firstLineLength).cx;
  const int w2 = Extent(dc, m_caption.c_str() + m_secondLineStart, length - m_secondLineStart).cx;
  // The wider line sets the width and each line is centred in it: widths of 40 and 24 give 42,
  // with indents of 1 and 9.
  const int width = std::max(w1, w2) + kCaptionPadding;
  m_firstIndent = (width - w1) / 2;
  m_secondIndent = (width - w2) / 2;
  CentreRect(&m_captionRect, width, 0, &m_captionRect);

  m_bitmapRect = m_rect;
  m_bitmapRect.bottom = m_rect.bottom - captionHeight - 1;
  m_bitmapRect.top = m_bitmapRect.bottom - m_bitmapHeight;
  CentreRect(&m_bitmapRect, m_bitmapWidth, m_bitmapHeight, &m_bitmapRect);
  m_laidOut = true;
}

void IconObject::Draw(HDC dc, const RECT&, const RECT*) {
  // The font must be in place before Layout, which measures with whatever font the device context
  // holds.
  UseFont font(dc, CanvasFont(GetCanvas()));
  if (!m_laidOut)
    Layout(dc);
  const bool selected = IsSelectedOnCanvas(GetIcon());
  {
    // A selected caption gets an opaque background in the active title bar's colours; otherwise
    // what lies behind the text shows through.
    TextLook look(dc, selected ? OPAQUE : TRANSPARENT, GetSysColor(selected ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT),
                  selected ? GetSysColor(COLOR_ACTIVECAPTION) : GetBkColor(dc));
    const char* text = m_caption.c_str();
    const int firstHeight = Extent(dc, text, m_firstLineLength).cy;
    ExtTextOutA(dc, m_captionRect.left + m_firstIndent, m_captionRect.top, ETO_CLIPPED, &m_captionRect, text,
                m_firstLineLength, nullptr);
    const int secondLength = static_cast<int>(m_caption.size()) - m_secondLineStart;
    if (secondLength > 0)
      ExtTextOutA(dc, m_captionRect.left + m_secondIndent, m_captionRect.top + firstHeight, ETO_CLIPPED, &m_captionRect,
                  text + m_secondLineStart, secondLength, nullptr);
  }
  DrawDib(dc, GetIcon(), &m_bitmapRect);
}

bool IconObject::ContainsPoint(int x, int y) const {
  const POINT p{x, y};
  // The gap between bitmap and caption, and the unused sides of the icon's rectangle, do not count
  // as a hit.
  return PtInRect(&m_bitmapRect, p) || PtInRect(&m_captionRect, p);
}
