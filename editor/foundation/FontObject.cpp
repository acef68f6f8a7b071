/*
 * Creates a GDI font and records the measures that layout needs. Both constructors go through
 * Make, which creates the handle and lets Measure read it on the caller's DC or a temporary screen
 * DC. The object owns the handle; if creation fails, it stays null and the measures stay zero.
 */
#include "FontObject.h"

#include "GdiScopes.h"

namespace {

constexpr int kSmallestHeight = -8;
constexpr int kTooSmallFrom = -7;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLetterCount = 52;

} // namespace

FontObject::FontObject(const char* name, const char* face, int height, int weight, int italic, HDC hdc)
    : m_name(name ? name : "") {
  Make(face, height, weight, italic, hdc);
}

FontObject::FontObject(const char* name, const FontObject* pOther) : m_name(name ? name : "") {
  LOGFONTA logFont{};
  // The settings are read back and a second font is made, so that each object deletes its own
  // handle.
  if (pOther && pOther->m_hFont && GetObjectA(pOther->m_hFont, sizeof logFont, &logFont)) {
    Make(logFont.lfFaceName, logFont.lfHeight, logFont.lfWeight, logFont.lfItalic, nullptr);
    m_nRequestedHeight = pOther->m_nRequestedHeight;
    m_bItalic = pOther->m_bItalic;
  }
}

FontObject::~FontObject() {
  if (m_hFont)
    DeleteObject(m_hFont);
}

void FontObject::Make(const char* face, int height, int weight, int italic, HDC hdc) {
  m_face = face ? face : "";
  // Negative heights count character pixels, so sizes grow downwards: -11 stays, while -7 and 12
  // become -8.
  if (height >= kTooSmallFrom)
    height = kSmallestHeight;
  m_nRequestedHeight = height;
  m_bItalic = italic ? 1 : 0;
  m_hFont = CreateFontA(height, 0, 0, 0, weight, m_bItalic, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 0, m_face.c_str());
  if (!m_hFont)
    return;
  if (hdc) {
    Measure(hdc);
  } else {
    ScreenDC screen;
    Measure(screen);
  }
}

void FontObject::Measure(HDC hdc) {
  HGDIOBJ previous = SelectObject(hdc, m_hFont);
  TEXTMETRICA metrics{};
  GetTextMetricsA(hdc, &metrics);
  SIZE extent{};
  GetTextExtentPoint32A(hdc, kLetters, kLetterCount, &extent);
  SelectObject(hdc, previous);
  m_nCharHeight = metrics.tmHeight - metrics.tmInternalLeading;
  // Letters 330 pixels wide in all give 330 / 52 = 6; the fraction is dropped.
  m_nAveCharWidth = LOWORD(extent.cx) / kLetterCount;
  m_nInternalLeading = metrics.tmInternalLeading;
  // This is the weight of the font GDI selected, which can differ from the one requested.
  m_nWeight = metrics.tmWeight;
}
