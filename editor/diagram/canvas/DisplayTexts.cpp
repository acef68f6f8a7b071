/*
 * Looks up texts, pens, brushes and fonts by id, name or canvas, and answers a failed lookup with
 * an empty text, null or black.
 */
#include "DisplayTexts.h"

#include "ObjectChild.h"

#include <Brushes.h>
#include <FontObject.h>
#include <JXAppServices.h>
#include <Pens.h>

namespace {
// Includes the closing zero, so a longer text is cut after 511 characters.
constexpr int kTextBufferSize = 512;
} // namespace

std::string LoadDiagramText(UINT id) {
  char buffer[kTextBufferSize];
  const int length = LoadStringA(JXGetAppServices().GetProgramInstance(), id, buffer, kTextBufferSize);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

HPEN NamedPen(const char* name) {
  PenObject* pen = FindPen(GetProgramPens(), name);
  return pen ? pen->GetPen() : nullptr;
}

HBRUSH NamedBrush(const char* name) {
  BrushObject* brush = FindBrush(GetProgramBrushes(), name);
  return brush ? brush->GetBrush() : nullptr;
}

COLORREF NamedBrushColour(const char* name) {
  BrushObject* brush = FindBrush(GetProgramBrushes(), name);
  return brush ? brush->GetColour() : RGB(0, 0, 0);
}

HFONT CanvasFont(ObjectChild* canvas) {
  FontObject* font = canvas ? canvas->GetFont() : nullptr;
  return font ? font->GetFont() : nullptr;
}

int TextWidth(HDC dc, const char* text) {
  // Zeroed first, so that a failed measurement gives a width of 0.
  SIZE extent{};
  if (!dc || !text || !*text)
    return 0;
  GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
  return extent.cx;
}
